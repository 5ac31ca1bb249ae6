// Single pixels, straight lines, outlines, frames and the scroll-bar arrow.
#include "uDBitmap.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr TPixel Grey = 0x808080;

// Drops the fourth byte, so comparisons see the three colour bytes alone. A test that cares about
// the fourth byte has to read through GetPixelAddr itself.
TPixel At(const TDBitmap& Bitmap, int X, int Y)
{
    return *Bitmap.GetPixelAddr(X, Y) & 0xFFFFFF;
}

// In a pixel red sits in bits 16 to 23, while RGB puts it in the low byte of a colour value: clRed
// is stored as 0xFF0000.
int Red(TPixel P)
{
    return int(P >> 16 & 0xFF);
}

// Expects every pixel to be Expected(X, Y).
void ExpectPixels(const TDBitmap& Bitmap, const std::function<TPixel(int, int)>& Expected)
{
    // ASSERT_EQ leaves this helper at the first wrong pixel, so a bad picture gives one message;
    // the calling test still carries on.
    for (int Y = 0; Y < Bitmap.Height(); ++Y)
        for (int X = 0; X < Bitmap.Width(); ++X)
            ASSERT_EQ(At(Bitmap, X, Y), Expected(X, Y)) << "at " << X << "," << Y;
}

TEST(DBitmapDraw, PixRoundsWhereBarTruncates)
{
    struct TCase {
        TEffect Effect;
        TPixel Before, Colour, Pix, Bar;
    };
    // Weights are sixteenths: ef04 lays 255 × 4 / 16 = 63.75 over black, which Pix stores as 64
    // (0x40) and Bar as 63 (0x3F). At ef08 both drop the half, 127.5 giving 0x7F. efAdd stops at
    // the byte's limit: 0xF0 + 0x20 would be 0x110 and becomes 0xFF.
    const TCase Cases[] = {
        {ef04, 0x000000, 0x0000FF, 0x000040, 0x00003F}, // 63.75 rounds up, truncates down
        {ef08, 0x000001, 0x000000, 0x000000, 0x000000}, // the half blend never rounds
        {ef08, 0x0000FF, 0x000000, 0x00007F, 0x00007F},
        {ef12, 0x000000, 0x0000FF, 0x0000BF, 0x0000BF}, // 191.25
        {ef02, 0x000000, 0x0000FF, 0x000020, 0x00001F}, // 31.875
        {efAdd, 0x0000F0, 0x000020, 0x0000FF, 0x0000FF},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(int(Case.Effect));
        TDBitmap Bitmap;
        // The left pixel is for Pix and the right one for Bar, both starting from the same value.
        // Bar's corners are inclusive, so (1, 0)-(1, 0) covers one pixel.
        Bitmap.SetSize(2, 1);
        *Bitmap.GetPixelAddr(0, 0) = Case.Before;
        *Bitmap.GetPixelAddr(1, 0) = Case.Before;
        Bitmap.Pix(0, 0, Case.Colour, Case.Effect);
        // Bar takes a colour value: the pixel's bytes reversed.
        Bitmap.Bar(1, 0, 1, 0, RGB(Case.Colour >> 16 & 0xFF, Case.Colour >> 8 & 0xFF, Case.Colour & 0xFF),
                   Case.Effect);
        EXPECT_EQ(At(Bitmap, 0, 0), Case.Pix);
        EXPECT_EQ(At(Bitmap, 1, 0), Case.Bar);
    }
}

TEST(DBitmapDraw, PixXorTouchesTheFourthByteToo)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(1, 1);
    // XOR gives the colour unchanged because the pixel starts at zero. The check reads the whole
    // 32-bit value, since At would mask off the byte in question.
    Bitmap.Pix(0, 0, 0xFF00FF00, efXor);
    EXPECT_EQ(*Bitmap.GetPixelAddr(0, 0), 0xFF00FF00u);
}

TEST(DBitmapDraw, PixStaysInsideTheCutWindow)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(4, 4, clGray);
    // Both corners belong to the cut window, so {1, 1, 2, 2} leaves 2 x 2 pixels. The loops run
    // one step past the bitmap on each side, so coordinates outside it have to be ignored too.
    Bitmap.SetCutWindow({1, 1, 2, 2});
    for (int Y = -1; Y <= 4; ++Y)
        for (int X = -1; X <= 4; ++X)
            Bitmap.Pix(X, Y, 0xFFFFFF, ef16);
    ExpectPixels(Bitmap, [](int X, int Y) {
        return X >= 1 && X <= 2 && Y >= 1 && Y <= 2 ? 0xFFFFFF : Grey;
    });
}

TEST(DBitmapDraw, LineFastDrawsStraightLinesOnlyInsideTheBitmap)
{
    struct TCase {
        int X1, Y1, X2, Y2;
        std::function<bool(int, int)> On;
    };
    // The ends may come in either order and lie outside: (2, 5)-(2, -3) runs upwards and paints
    // rows 0 to 5 of column 2. Equal ends give a single pixel.
    const TCase Cases[] = {
        {2, 5, 2, -3, [](int X, int Y) { return X == 2 && Y <= 5; }},
        {-3, 1, 9, 1, [](int, int Y) { return Y == 1; }},
        {7, 0, 3, 0, [](int X, int Y) { return Y == 0 && X >= 3; }},
        {-1, 0, -1, 5, [](int, int) { return false; }},   // column left of the bitmap
        {0, 2, 6, 4, [](int, int) { return false; }},     // slanted: not a fast line
        {3, 3, 3, 3, [](int X, int Y) { return X == 3 && Y == 3; }},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.X1 << "," << Case.Y1 << "-" << Case.X2 << "," << Case.Y2);
        TDBitmap Bitmap;
        Bitmap.SetSize(8, 6, clGray);
        Bitmap.LineFast(Case.X1, Case.Y1, Case.X2, Case.Y2, 0xFFFFFF, ef16);
        ExpectPixels(Bitmap, [&](int X, int Y) { return Case.On(X, Y) ? 0xFFFFFF : Grey; });
    }
}

TEST(DBitmapDraw, LineTakesAColourAndDrawsSlantedLinesAntiAliased)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(8, 8, clBlack);
    Bitmap.Line(1, 6, 6, 6, clRed, ef16);
    EXPECT_EQ(At(Bitmap, 1, 6), 0xFF0000u);
    EXPECT_EQ(At(Bitmap, 6, 6), 0xFF0000u);
    Bitmap.Line(0, 0, 7, 3, clWhite, ef16);
    EXPECT_NE(At(Bitmap, 0, 0), 0u);
    EXPECT_NE(At(Bitmap, 7, 3), 0u);
    EXPECT_EQ(At(Bitmap, 0, 7), 0u);
}

TEST(DBitmapDraw, RecBlendsEveryOutlinePixelOnce)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(10, 10, clBlack);
    // The corners come bottom right first and are put in order, giving columns 2 to 7 and rows 1
    // to 8. White at half strength over black is 0x7F; a corner blended once for each of its two
    // sides would show 0xBF.
    Bitmap.Rec(7, 8, 2, 1, clWhite, ef08);
    const auto OnOutline = [](int X, int Y) {
        const bool InX = X >= 2 && X <= 7, InY = Y >= 1 && Y <= 8;
        return (InX && (Y == 1 || Y == 8)) || (InY && (X == 2 || X == 7));
    };
    ExpectPixels(Bitmap, [&](int X, int Y) { return OnOutline(X, Y) ? 0x7F7F7F : 0; });
    Bitmap.Rec(3, 3, 3, 6, clWhite, ef16); // degenerate: nothing
    EXPECT_EQ(At(Bitmap, 3, 4), 0u);
}

TEST(DBitmapDraw, BorderOfTwoLinesMixesTheFreeCorners)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(10, 10, clGray);
    Bitmap.Border(0, 0, 9, 9, clWhite, RGB(0, 0, 100), 2, ef16);
    // Pixels hold blue in the low byte; the corner is ((255 + 0) / 2, (255 + 0) / 2, (255 + 100) / 2).
    const TPixel Top = 0xFFFFFF, Bottom = 0x000064, Corner = 0x7F7FB1;
    // Ring K runs from K to 9 - K. Its top right and bottom left corners must be tested before the
    // sides, because they satisfy those conditions as well. The blue byte there is (255 + 100) / 2
    // = 177 = 0xB1.
    ExpectPixels(Bitmap, [&](int X, int Y) -> TPixel {
        for (int K = 0; K < 2; ++K) {
            const int L = K, R = 9 - K;
            if ((X == L && Y == R) || (X == R && Y == L))
                return Corner;
            if ((Y == L && X >= L && X <= R) || (X == L && Y >= L && Y <= R))
                return Top;
            if ((Y == R && X >= L && X <= R) || (X == R && Y >= L && Y <= R))
                return Bottom;
        }
        return Grey;
    });
}

TEST(DBitmapDraw, BorderBlendsEachPixelOnce)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(6, 5, clBlack);
    Bitmap.Border(clWhite, clWhite, 1, ef08);
    ExpectPixels(Bitmap, [](int X, int Y) {
        return X == 0 || Y == 0 || X == 5 || Y == 4 ? 0x7F7F7F : 0;
    });
}

TEST(DBitmapDraw, BorderDrawsNothingTooThickOrEmpty)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(4, 4, clGray);
    Bitmap.Border(clWhite, clBlack, 4, ef16); // as thick as the bitmap
    Bitmap.Border(clWhite, clBlack, 0, ef16);
    ExpectPixels(Bitmap, [](int, int) { return Grey; });
    // Given a box, too large a thickness is cut short instead of refused: 4 x 4 pixels hold two
    // rings, 0 to 3 and 1 to 2, which together cover all 16.
    Bitmap.Border(0, 0, 3, 3, clWhite, clWhite, 10, ef16); // stops where the box runs out
    ExpectPixels(Bitmap, [](int, int) { return 0xFFFFFF; });
}

TEST(DBitmapDraw, BarBorderFillsAndSinksAtHalfStrength)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(6, 6, clGray);
    // The frame is blended over the old grey, not over the red: 128 / 2 = 64 (0x40) for black and
    // (128 + 255) / 2 = 191 (0xBF) for white. The fill therefore has to stay off the outer ring.
    Bitmap.BarBorder(0, 0, 5, 5, clRed, ef16);
    // Black, white and their mix 127 laid at half strength over grey 128.
    const TPixel Dark = 0x404040, Light = 0xBFBFBF, Corner = 0x7F7F7F;
    ExpectPixels(Bitmap, [&](int X, int Y) -> TPixel {
        if ((X == 0 && Y == 5) || (X == 5 && Y == 0))
            return Corner;
        if (Y == 0 || X == 0)
            return Dark;
        if (Y == 5 || X == 5)
            return Light;
        return 0xFF0000;
    });
}

TEST(DBitmapDraw, ArrowFaceHasFrameGradientAndArrow)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(15, 15, clBlack);
    Bitmap.DrawArrow(0, 0, 14, 14, false, false, aoUp, ef16);
    EXPECT_EQ(At(Bitmap, 1, 1), 0xFFFFFFu);  // frame
    EXPECT_EQ(At(Bitmap, 0, 0), 0u);         // outside the frame
    const int FaceRed = Red(At(Bitmap, 2, 12)); // gradient between the two light blues
    EXPECT_GE(FaceRed, 0xAE);
    EXPECT_LE(FaceRed, 0xD6);
    // The arrow's dark strokes meet in the middle column, pointing up.
    int DarkRows = 0;
    // Counts the rows where red is under 0x90. That limit is well below 0xAE, the dark end of the
    // face, so the gradient cannot count as arrow.
    for (int Y = 3; Y <= 11; ++Y)
        DarkRows += Red(At(Bitmap, 7, Y)) < 0x90;
    EXPECT_GE(DarkRows, 3);
    EXPECT_GT(Red(At(Bitmap, 7, 3)), 0x90); // the tip starts a quarter down the box
}

TEST(DBitmapDraw, ArrowOrientationsTurnTheHead)
{
    // The 16 x 16 face insets the arrow to (3, 3)-(12, 12): an upward head has its tip at
    // (w div 2, h div 4) = (8, 5) of the page and its base ends at rows h − 1 − h div 4.
    struct TPoint {
        int X, Y;
    };
    // For the 10 x 10 arrow box the upward tip is (3 + 10 / 2, 3 + 10 / 4) = (8, 5) and the base
    // row 3 + 10 - 1 - 2 = 10. The other heads follow by mirroring or by swapping X and Y.
    // BeyondTip is one pixel further in the pointing direction.
    const struct {
        TArrowOrient Orient;
        TPoint Tip, BeyondTip, Base1, Base2;
    } Cases[] = {
        {aoUp, {8, 5}, {8, 4}, {3, 10}, {12, 10}},
        {aoDown, {8, 10}, {8, 11}, {3, 5}, {12, 5}},
        {aoLeft, {5, 8}, {4, 8}, {10, 3}, {10, 12}},
        {aoRight, {10, 8}, {11, 8}, {5, 3}, {5, 12}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(int(Case.Orient));
        TDBitmap Bitmap;
        Bitmap.SetSize(16, 16, clBlack);
        Bitmap.DrawArrow(0, 0, 15, 15, false, true, Case.Orient, ef16);
        const auto Dark = [&](TPoint P) { return Red(At(Bitmap, P.X, P.Y)) < 0x90; };
        EXPECT_TRUE(Dark(Case.Tip));
        EXPECT_FALSE(Dark(Case.BeyondTip));
        EXPECT_TRUE(Dark(Case.Base1));
        EXPECT_TRUE(Dark(Case.Base2));
    }
}

TEST(DBitmapDraw, PressedArrowMovesOneRightAndDown)
{
    TDBitmap Normal, Down;
    Normal.SetSize(16, 16, clBlack);
    Down.SetSize(16, 16, clBlack);
    Normal.DrawArrow(0, 0, 14, 14, false, false, aoUp, ef16);
    Down.DrawArrow(0, 0, 14, 14, true, false, aoUp, ef16);
    EXPECT_EQ(At(Down, 1, 1), 0xC0C0C0u);
    // Each spot of the normal arrow is looked up one right and one down in the pressed one. The
    // comparison is dark against light, so the shades of the face may differ.
    for (int Y = 3; Y <= 11; ++Y)
        for (int X = 3; X <= 11; ++X) {
            const bool DarkNormal = Red(At(Normal, X, Y)) < 0x90;
            const bool DarkDown = Red(At(Down, X + 1, Y + 1)) < 0x90;
            EXPECT_EQ(DarkNormal, DarkDown) << X << "," << Y;
        }
}

TEST(DBitmapDraw, ColorCountStopsAboveTheLimit)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(4, 4, clBlack);
    EXPECT_EQ(Bitmap.ColorCount(100), 1);
    Bitmap.Bar(0, 0, 0, 3, clRed, ef16);
    Bitmap.Bar(1, 0, 1, 3, clBlue, ef16);
    Bitmap.Pix(3, 3, 0x01000000, ef16); // the fourth byte makes a value of its own
    EXPECT_EQ(Bitmap.ColorCount(100), 4);
    // Counting ends once the limit is passed, so the answer is 2 + 1 = 3: it tells a caller "more
    // than 2" but not how many.
    EXPECT_EQ(Bitmap.ColorCount(2), 3);
    TDBitmap Empty;
    EXPECT_EQ(Empty.ColorCount(5), 0);
}

} // namespace
