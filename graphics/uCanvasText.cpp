// Text effects on a painter built from single lines and the multi-line caption drawing.
#include "uCanvasText.h"

#include <QFontInfo>
#include <QPainter>

namespace {

// Color with its lightness moved by 64 towards the middle of the scale.
TColor ShadowOf(TColor Color)
{
    THLSColor HLS = RGBToHLS(ColorToRGB(Color));
    HLS.L = HLS.L >= 128 ? HLS.L - 64 : HLS.L + 64;
    return HLSToRGB(HLS);
}

} // namespace

int FontPointSize(const QFont& Font)
{
    return Font.pointSize() > 0 ? Font.pointSize() : QFontInfo(Font).pointSize();
}

void ShadowText(QPainter& Canvas, int X, int Y, const QString& Text, TColor Color,
                TColor BackColor)
{
    TColor Shadow;
    if (BackColor == clNone) {
        Canvas.setBackgroundMode(Qt::TransparentMode);
        Shadow = ShadowOf(Color);
    } else {
        Canvas.setBackgroundMode(Qt::OpaqueMode);
        Canvas.setBackground(ColorToQColor(BackColor));
        Shadow = MixColors(Color, BackColor);
    }
    const int Offset = FontPointSize(Canvas.font()) / 16 + 1;
    Canvas.setPen(ColorToQColor(Shadow));
    TextOut(Canvas, X + Offset, Y + Offset, Text);
    Canvas.setBackgroundMode(Qt::TransparentMode);
    Canvas.setPen(ColorToQColor(Color));
    TextOut(Canvas, X, Y, Text);
}

void OutlinedText(QPainter& Canvas, const TRect& Rect, const QString& Text, TColor DarkColor,
                  TColor LightColor, TColor FaceColor, TAlignment Alignment, TTextLayout Layout)
{
    TTextOptions Options;
    Options.Alignment = Alignment;
    Options.Layout = Layout;
    Options.WordWrap = true;
    // These are titles, not captions with an accelerator: an "&" in them is shown.
    Options.ShowAccelChar = false;
    struct TPass {
        int DX, DY;
        TColor Color;
    };
    const TColor Mixed = MixColors(DarkColor, LightColor);
    const TPass Passes[] = {
        {1, -1, Mixed}, {-1, 1, Mixed}, {1, 1, DarkColor}, {-1, -1, LightColor}, {0, 0, FaceColor}};
    for (const TPass& Pass : Passes) {
        Canvas.setPen(ColorToQColor(Pass.Color));
        const TRect Moved{Rect.Left + Pass.DX, Rect.Top + Pass.DY, Rect.Right + Pass.DX,
                          Rect.Bottom + Pass.DY};
        DrawMultiLineText(Canvas, Text, Moved, Options);
    }
}
