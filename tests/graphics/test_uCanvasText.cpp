// Shadowed and outlined text on a bitmap's canvas.
#include "uCanvasText.h"

#include "uDBitmap.h"
#include "GuiTestSupport.h"
#include "uDCanvas.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using CanvasText = TGuiTest;

// A bitmap of the given background painted by Paint with a font of PointSize points.
void Render(TDBitmap& Bitmap, TColor Background, int PointSize,
            const std::function<void(QPainter&)>& Paint)
{
    // The colour fills the bitmap only because callers pass freshly constructed ones; SetSize to
    // the size a bitmap already has keeps the old pixels.
    Bitmap.SetSize(90, 50, Background);
    TDCanvas Canvas(Bitmap);
    QFont Font = Canvas.Painter().font();
    Font.setPointSize(PointSize);
    Canvas.Painter().setFont(Font);
    Paint(Canvas.Painter());
}

// Compares the three colour bytes and masks off the fourth, which the painter may set. The loops
// run over the size of A alone, so B must be at least as large; Render gives both 90 by 50.
bool SamePixels(const TDBitmap& A, const TDBitmap& B)
{
    for (int Y = 0; Y < A.Height(); ++Y)
        for (int X = 0; X < A.Width(); ++X)
            if ((*A.GetPixelAddr(X, Y) & 0xFFFFFF) != (*B.GetPixelAddr(X, Y) & 0xFFFFFF))
                return false;
    return true;
}

TEST_F(CanvasText, ShadowOffsetGrowsWithTheFontAndItsColourMovesTowardsTheMiddle)
{
    struct TCase {
        int PointSize;
        TColor Text, Background;
        int Offset;
        QColor Shadow;
    };
    // Sizes 15 and 16 pin the step at which the offset goes from 1 to 2 pixels. The shadow lies 64
    // steps from the text colour towards the opposite end of the scale: 255 - 64 = 191 for white
    // text, 0 + 64 = 64 for black.
    const TCase Cases[] = {
        {8, clWhite, clBlack, 1, QColor(191, 191, 191)},
        {16, clWhite, clBlack, 2, QColor(191, 191, 191)},
        {15, clBlack, clWhite, 1, QColor(64, 64, 64)},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.PointSize);
        TDBitmap Shadowed, Expected;
        Render(Shadowed, Case.Background, Case.PointSize, [&](QPainter& Canvas) {
            ShadowText(Canvas, 10, 5, "Ab", Case.Text, clNone);
            EXPECT_EQ(Canvas.backgroundMode(), Qt::TransparentMode);
            EXPECT_EQ(Canvas.pen().color(), ColorToQColor(Case.Text));
        });
        // The reference draws the shadow first and the text second, so that the text wins where
        // the glyphs overlap.
        Render(Expected, Case.Background, Case.PointSize, [&](QPainter& Canvas) {
            Canvas.setPen(Case.Shadow);
            TextOut(Canvas, 10 + Case.Offset, 5 + Case.Offset, "Ab");
            Canvas.setPen(ColorToQColor(Case.Text));
            TextOut(Canvas, 10, 5, "Ab");
        });
        EXPECT_TRUE(SamePixels(Shadowed, Expected));
    }
}

TEST_F(CanvasText, ShadowOnABackColourIsTheMixOnAFilledCell)
{
    TDBitmap Shadowed, Expected;
    Render(Shadowed, clWhite, 8, [](QPainter& Canvas) {
        ShadowText(Canvas, 10, 5, "Ab", clRed, clBlue);
        EXPECT_EQ(Canvas.backgroundMode(), Qt::TransparentMode);
    });
    Render(Expected, clWhite, 8, [](QPainter& Canvas) {
        // Opaque mode makes the shadow fill its whole cell with blue. It has to be off again
        // before the red text, whose own cell would otherwise cover part of the shadow. The shadow
        // pen is the truncated average of red and blue: 255 / 2 = 127.
        Canvas.setBackgroundMode(Qt::OpaqueMode);
        Canvas.setBackground(QColor(0, 0, 255));
        Canvas.setPen(QColor(127, 0, 127));
        TextOut(Canvas, 11, 6, "Ab");
        Canvas.setBackgroundMode(Qt::TransparentMode);
        Canvas.setPen(QColor(255, 0, 0));
        TextOut(Canvas, 10, 5, "Ab");
    });
    EXPECT_TRUE(SamePixels(Shadowed, Expected));
}


TEST_F(CanvasText, OutlineSurroundsTheFaceByOnePixel)
{
    const TRect Rect{0, 0, 90, 50};
    TDBitmap Outlined, Face;
    Render(Outlined, clBlue, 10, [&](QPainter& Canvas) {
        OutlinedText(Canvas, Rect, "Wave", clBlack, clWhite, clSilver, taCenter, tlCenter);
    });
    // The same word in the same font, rectangle and alignment, but without an outline, gives the
    // bounds that the outlined text must exceed by exactly one pixel on each side.
    Render(Face, clBlue, 10, [&](QPainter& Canvas) {
        Canvas.setPen(ColorToQColor(clSilver));
        TTextOptions Options;
        Options.Alignment = taCenter;
        Options.Layout = tlCenter;
        DrawMultiLineText(Canvas, "Wave", Rect, Options);
    });
    const TPixel Blue = Face.ColorToRGBStack(clBlue);
    const TRect A = Painted(Outlined, Blue), B = Painted(Face, Blue);
    EXPECT_EQ(A, (TRect{B.Left - 1, B.Top - 1, B.Right + 1, B.Bottom + 1}));
}

TEST_F(CanvasText, OutlinedTextShowsAnAmpersandAndWraps)
{
    TDBitmap Bitmap;
    Render(Bitmap, clBlue, 10, [](QPainter& Canvas) {
        OutlinedText(Canvas, {0, 0, 90, 50}, "R&D", clBlack, clWhite, clSilver, taLeftJustify, tlTop);
    });
    TDBitmap Plain;
    Render(Plain, clBlue, 10, [](QPainter& Canvas) {
        OutlinedText(Canvas, {0, 0, 90, 50}, "RD", clBlack, clWhite, clSilver, taLeftJustify, tlTop);
    });
    const TPixel Blue = Plain.ColorToRGBStack(clBlue);
    // If the ampersand were taken as a shortcut prefix and swallowed, both texts would have the
    // same letters and end at the same column.
    EXPECT_GT(Painted(Bitmap, Blue).Right, Painted(Plain, Blue).Right);
}

} // namespace
