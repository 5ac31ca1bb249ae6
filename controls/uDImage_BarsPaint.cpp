// Painting of the image view's own scroll bars into the back buffer, at the end of each fill.
#include "uDImage.h"

namespace {

// Thumb gradients, and the grip colour.
constexpr TColor ThumbFirst = 0xFFE6D6;
constexpr TColor ThumbSecond = 0xF1C3AE;
constexpr TColor ThumbHotFirst = 0xFFFFFD;
constexpr TColor ThumbHotSecond = 0xFBDAB9;
constexpr TColor GripColor = 0xFEF4EE;

// The strips of the back buffer that the bars cover; empty for a bar that is not painted.
QRect HorzBarRect(const TScrollBars& B)
{
    if (B.ScrollBarHWidth <= 0)
        return {};
    return {0, B.View.Height - B.View.ScrollBarHHeight, B.ScrollBarHWidth, B.View.ScrollBarHHeight};
}

QRect VertBarRect(const TScrollBars& B)
{
    if (B.ScrollBarVHeight <= 0)
        return {};
    return {B.View.Width - B.View.ScrollBarVWidth, 0, B.View.ScrollBarVWidth, B.ScrollBarVHeight};
}

}  // namespace

void TDImage::PaintScrollBars()
{
    FBars = PlaceScrollBars(FLayout, Metrics(), {FOfsX, FOfsY});
    SaveUnderBar(FUnderHorzBar, HorzBarRect(FBars));
    SaveUnderBar(FUnderVertBar, VertBarRect(FBars));
    PaintBars();
}

void TDImage::PaintBars()
{
    if (FBars.ScrollBarHWidth > 0)
        PaintHorzBar();
    if (FBars.ScrollBarVHeight > 0)
        PaintVertBar();
}

// A bar part that lights up or is pressed changes only the bars: they are painted again over
// the content kept from the last fill, and the owner's picture is not filled again.
void TDImage::RepaintScrollBars()
{
    if (NeedFill())
        return;  // the coming fill paints the bars anyway
    RestoreUnderBar(FUnderHorzBar);
    RestoreUnderBar(FUnderVertBar);
    PaintBars();
    update(QRegion(FUnderHorzBar.Rect) + FUnderVertBar.Rect);
}

// The bars blend with the picture under them, so that picture is kept for painting them again.
void TDImage::SaveUnderBar(TBarBackground& Under, const QRect& Rect)
{
    Under.Rect = Rect;
    if (Rect.isEmpty()) {
        Under.Pixels.FreeImage();
        return;
    }
    Under.Pixels.SetSize(Rect.width(), Rect.height());
    Under.Pixels.Bmp(0, 0, &Bitmap(), Rect.left(), Rect.top(), Rect.right(), Rect.bottom(), ef16);
}

void TDImage::RestoreUnderBar(const TBarBackground& Under)
{
    if (!Under.Rect.isEmpty())
        Bitmap().Bmp(Under.Rect.left(), Under.Rect.top(), &Under.Pixels, ef16);
}

void TDImage::PaintArrow(TMouseAction Part, TArrowOrient Orient)
{
    const QRect R = BarPartRect(FBars, Part);
    if (R.isEmpty())
        return;
    const bool Hot = FHotTrack && FMouseWhere == Part;
    Bitmap().DrawArrow(R.left(), R.top(), R.right(), R.bottom(), FMouseAction == Part, Hot, Orient, ef14);
}

// A track: dark line on its first row or column, light on its last, the bar between them.
void TDImage::PaintTrack(TMouseAction Part, bool Horizontal)
{
    const QRect R = BarPartRect(FBars, Part);
    if (R.isEmpty())
        return;
    TDBitmap& B = Bitmap();
    const TColor Dark = DarkerColor(clScrollBar);
    const TColor Light = LighterColor(clScrollBar);
    const TColor Face = FMouseAction == Part ? clHighlight : clScrollBar;
    if (Horizontal) {
        B.Line(R.left(), R.top(), R.right(), R.top(), Dark, ef12);
        B.Line(R.left(), R.bottom(), R.right(), R.bottom(), Light, ef12);
        B.Bar(R.left(), R.top() + 1, R.right(), R.bottom() - 1, Face, ef12);
    } else {
        B.Line(R.left(), R.top(), R.left(), R.bottom(), Dark, ef12);
        B.Line(R.right(), R.top(), R.right(), R.bottom(), Light, ef12);
        B.Bar(R.left() + 1, R.top(), R.right() - 1, R.bottom(), Face, ef12);
    }
}

// The thumb: a raised frame (sunken while dragged), a two-colour fade, and a grip of three
// small sunken boxes across its middle.
void TDImage::PaintThumb(TMouseAction Part, bool Horizontal)
{
    const QRect R = BarPartRect(FBars, Part);
    if (R.isEmpty())
        return;
    TDBitmap& B = Bitmap();
    const bool Pressed = FMouseAction == Part;
    const bool Hot = FHotTrack && FMouseWhere == Part && !MouseL;
    const TColor C1 = Pressed ? cl3DDkShadow : clBtnHighlight;
    const TColor C2 = Pressed ? clBtnHighlight : cl3DDkShadow;
    const TColor First = Hot ? ThumbHotFirst : ThumbFirst;
    const TColor Second = Hot ? ThumbHotSecond : ThumbSecond;
    const TGenColors Fade = {First, Second, First, Second};
    if (Horizontal) {
        const int HH = FBars.View.ScrollBarHHeight;
        B.Border(R.left(), R.top() + 1, R.right(), R.bottom() - 1, C1, C2, 1, ef14);
        B.GenerateRGBEx(R.left() + 1, R.top() + 2, R.right() - 1, R.bottom() - 2, gfFade2x, Fade, ef16);
        for (int I = -1; I <= 1; ++I) {
            const int X = I * RoundDiv(HH, 6) + (R.left() + R.right()) / 2 - RoundDiv(HH, 24);
            B.BarBorder(X, R.top() + 4, X + RoundDiv(HH, 12), R.bottom() - 3, GripColor, ef16);
        }
    } else {
        const int VW = FBars.View.ScrollBarVWidth;
        B.Border(R.left() + 1, R.top(), R.right() - 1, R.bottom(), C1, C2, 1, ef14);
        B.GenerateRGBEx(R.left() + 2, R.top() + 1, R.right() - 2, R.bottom() - 1, gfFade2x, Fade, ef16);
        for (int I = -1; I <= 1; ++I) {
            const int Y = I * RoundDiv(VW, 6) + (R.top() + R.bottom()) / 2 - RoundDiv(VW, 24);
            B.BarBorder(R.left() + 4, Y, R.right() - 3, Y + RoundDiv(VW, 12), GripColor, ef16);
        }
    }
}

void TDImage::PaintHorzBar()
{
    PaintArrow(mwScrollHD, aoLeft);
    PaintArrow(mwScrollHU, aoRight);
    PaintThumb(mwScrollH, true);
    PaintTrack(mwScrollHD2, true);
    PaintTrack(mwScrollHU2, true);
}

void TDImage::PaintVertBar()
{
    PaintArrow(mwScrollVD, aoUp);
    PaintArrow(mwScrollVU, aoDown);
    PaintThumb(mwScrollV, false);
    PaintTrack(mwScrollVD2, false);
    PaintTrack(mwScrollVU2, false);
}
