// The bitmap store: layout, sizing, conversion, Bar with its effects, copies, vector drawing.
#include "uDBitmap.h"

#include "uReport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <array>
#include <cmath>
#include <cstring>

namespace {

using TBytes = std::array<int, 4>; // memory order: first, second, third, fourth byte

// Splits a pixel by shifting, so the order equals the memory order on a little-endian machine.
// PixelOf is the inverse.
TBytes BytesAt(const TDBitmap& Bitmap, int X, int Y)
{
    const TPixel P = *Bitmap.GetPixelAddr(X, Y);
    return {int(P & 0xFF), int(P >> 8 & 0xFF), int(P >> 16 & 0xFF), int(P >> 24)};
}

TPixel PixelOf(const TBytes& B)
{
    // Each byte is widened to TPixel before the shift, because shifting a signed int of 128 or
    // more by 24 would overflow.
    return TPixel(B[0]) | TPixel(B[1]) << 8 | TPixel(B[2]) << 16 | TPixel(B[3]) << 24;
}

// The colour whose converted bytes (blue, green, red in memory) are B0, B1, B2.
TColor ColourOfBytes(int B0, int B1, int B2)
{
    return RGB(B2, B1, B0);
}

// Expects Inside(X, Y) pixels to hold InsideValue and all others OutsideValue, in the bits
// of Mask (the painter sets the fourth byte, which the bitmap ignores).
template <class TInside>
void ExpectPixels(const TDBitmap& Bitmap, TInside Inside, TPixel InsideValue, TPixel OutsideValue,
                  TPixel Mask = 0xFFFFFFFF)
{
    // Only the pixel read is masked, so InsideValue and OutsideValue must not have bits outside
    // Mask. A failed ASSERT leaves this helper but not the test that called it.
    for (int Y = 0; Y < Bitmap.Height(); ++Y)
        for (int X = 0; X < Bitmap.Width(); ++X)
            ASSERT_EQ(*Bitmap.GetPixelAddr(X, Y) & Mask, Inside(X, Y) ? InsideValue : OutsideValue)
                << "at " << X << "," << Y;
}

// Both corners are inclusive. A right edge left of the left edge matches nothing, which is how the
// tests write "no pixel drawn", as in (0, 0, -1, -1).
auto InRect(int X1, int Y1, int X2, int Y2)
{
    return [=](int X, int Y) { return X >= X1 && X <= X2 && Y >= Y1 && Y <= Y2; };
}

constexpr TPixel RedPixel = 0x00FF0000; // bytes 0, 0, 255, 0
constexpr TPixel GreyPixel = 0x00808080;

TEST(DBitmap, LayoutIsBottomUpWithFourBytesPerPixel)
{
    TDBitmap Bitmap;
    ASSERT_TRUE(Bitmap.SetSize(10, 3));
    EXPECT_EQ(Bitmap.ByteX(), 40);
    EXPECT_EQ(Bitmap.WidthToByte(), 40);
    const auto* Data = reinterpret_cast<const std::uint8_t*>(Bitmap.Data());
    // Data points at the top row and GLData at the bottom row, which is lowest in memory. A row
    // takes 10 × 4 = 40 bytes, so with three rows the bottom one lies 2 × 40 = 80 bytes below the
    // top.
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(Bitmap.GLData()), Data - 80);
    // Going down one row subtracts 40 bytes and going right one pixel adds 4, so (3, 2) is at -80
    // + 12.
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(Bitmap.GetPixelAddr(3, 2)), Data - 2 * 40 + 12);
    // The cut window is inclusive, hence width - 1 and height - 1.
    EXPECT_EQ(Bitmap.CutWindow(), (TRect{0, 0, 9, 2}));
}

TEST(DBitmap, EmptyBitmapHasNoPixels)
{
    TDBitmap Bitmap;
    EXPECT_TRUE(Bitmap.Empty());
    EXPECT_EQ(Bitmap.Data(), nullptr);
    // One zero dimension is enough to make the bitmap empty, and a negative one counts as zero.
    Bitmap.SetSize(10, 0);
    EXPECT_TRUE(Bitmap.Empty());
    EXPECT_EQ(Bitmap.Data(), nullptr);
    Bitmap.SetSize(-4, 7);
    EXPECT_EQ(Bitmap.Width(), 0);
    EXPECT_TRUE(Bitmap.Empty());
    Bitmap.Bar(clRed, ef16); // must not touch memory
    Bitmap.Line(0.0, 0.0, 5.0, 5.0, clRed, ef16, 1.0);
}

TEST(DBitmap, SetSizeKeepsPixelsOnlyForTheSameSize)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(4, 4, clRed);
    EXPECT_EQ(BytesAt(Bitmap, 3, 3), (TBytes{0, 0, 255, 0}));
    Bitmap.Bar(1, 1, 1, 1, clWhite, ef16);
    // The size is unchanged, so the blue fill is ignored and the white pixel at (1, 1) survives.
    // The next call changes the width, and then the fill covers everything.
    Bitmap.SetSize(4, 4, clBlue);
    EXPECT_EQ(BytesAt(Bitmap, 1, 1), (TBytes{255, 255, 255, 0}));
    Bitmap.SetSize(5, 4, clBlue);
    ExpectPixels(Bitmap, InRect(0, 0, 4, 3), 0x0000FF, 0);
    // With a new size and no colour the pixels start as zero.
    Bitmap.SetSize(3, 2);
    ExpectPixels(Bitmap, InRect(0, 0, 2, 1), 0, 0);
}

TEST(DBitmap, FailedAllocationIsReportedAndLeavesAnEmptyBitmap)
{
    QString Reported;
    // The handler refers to the local Reported, so it must be removed before this test returns.
    SetReportHandler([&](TMessageLevel, const QString& Text) { Reported = Text; });
    TDBitmap Bitmap;
    Bitmap.SetSize(8, 8, clRed);
    Bitmap.GraphMinX = 3;
    // At four bytes per pixel this asks for 40,000,000,000 bytes. The earlier 8 by 8 contents are
    // given up as well; the bitmap does not fall back to them.
    EXPECT_FALSE(Bitmap.SetSize(100000, 100000));
    SetReportHandler(nullptr);
    EXPECT_TRUE(Reported.contains("TDBitmap")) << Reported.toStdString();
    EXPECT_TRUE(Bitmap.Empty());
    EXPECT_EQ(Bitmap.Width(), 0);
    EXPECT_EQ(Bitmap.Data(), nullptr);
    EXPECT_EQ(Bitmap.GLData(), nullptr);
    // Width and height are now 0, so the inclusive window ends at -1 and contains no pixel. The
    // Bar that follows must therefore return without drawing.
    EXPECT_EQ(Bitmap.CutWindow(), (TRect{0, 0, -1, -1}));
    Bitmap.Bar(clRed, ef08);
    EXPECT_TRUE(Bitmap.SetSize(2, 2)); // and it can be sized again
}

TEST(DBitmap, ColourConversionFollowsTheByteOrderSwitch)
{
    TDBitmap Bitmap;
    // A TColor holds red in its lowest byte, while a pixel holds blue there, so RGB(1, 2, 3)
    // becomes 0x010203. ChangeRB makes the two functions trade results.
    EXPECT_EQ(Bitmap.ColorToRGBStack(RGB(1, 2, 3)), 0x010203u);
    EXPECT_EQ(Bitmap.ColorToRGB(RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(Bitmap.ColorToRGBStack(clWindow), 0xFFFFFFu);
    Bitmap.ChangeRB = true;
    EXPECT_EQ(Bitmap.ColorToRGBStack(RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(Bitmap.ColorToRGB(RGB(1, 2, 3)), 0x010203u);
    // The top byte of the colour, here 0x12, is dropped by the conversion.
    EXPECT_EQ(Bitmap.ColorToRGB(0x12000000 | RGB(1, 2, 3)), 0x010203u);
}

TEST(DBitmap, BarWithRedWritesBlueGreenRedZero)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(2, 2, clWhite);
    Bitmap.Bar(clRed, ef16);
    EXPECT_EQ(BytesAt(Bitmap, 0, 0), (TBytes{0, 0, 255, 0}));
    // The switch affects how later colours are converted, not the pixels already stored, so the
    // bar has to be drawn again to show the other order.
    Bitmap.ChangeRB = true;
    Bitmap.Bar(clRed, ef16);
    EXPECT_EQ(BytesAt(Bitmap, 1, 1), (TBytes{255, 0, 0, 0}));
}

TEST(DBitmap, BarCornersInAnyOrderFillTheSamePixels)
{
    const std::array<int, 4> Corners[] = {{2, 2, 5, 5}, {5, 5, 2, 2}, {5, 2, 2, 5}, {2, 5, 5, 2}};
    for (const auto& C : Corners) {
        SCOPED_TRACE(testing::Message() << C[0] << "," << C[1] << "," << C[2] << "," << C[3]);
        TDBitmap Bitmap;
        Bitmap.SetSize(10, 10, clGray);
        Bitmap.Bar(C[0], C[1], C[2], C[3], clRed, ef16);
        ExpectPixels(Bitmap, InRect(2, 2, 5, 5), RedPixel, GreyPixel);
    }
}

TEST(DBitmap, BarIsClippedToTheCutWindow)
{
    struct TCase {
        std::array<int, 4> Bar;
        std::array<int, 4> Filled; // empty when Left > Right
    };
    // The window is 2 to 7 in both directions with both ends included, so a bar from 0 to 4 keeps
    // 2 to 4 and one from 5 to 20 keeps 5 to 7.
    const TCase Cases[] = {
        {{0, 0, 1, 1}, {0, 0, -1, -1}},  // wholly above-left of the window
        {{8, 8, 9, 9}, {0, 0, -1, -1}},  // wholly below-right
        {{3, 0, 9, 1}, {0, 0, -1, -1}},  // above
        {{0, 0, 4, 4}, {2, 2, 4, 4}},    // half outside
        {{5, 5, 20, 20}, {5, 5, 7, 7}},
        {{-5, -5, 20, 20}, {2, 2, 7, 7}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.Bar[0] << "," << Case.Bar[1] << "," << Case.Bar[2]
                                        << "," << Case.Bar[3]);
        TDBitmap Bitmap;
        Bitmap.SetSize(10, 10, clGray);
        // The window is set after SetSize because sizing sets it to the whole bitmap.
        Bitmap.SetCutWindow({2, 2, 7, 7});
        Bitmap.Bar(Case.Bar[0], Case.Bar[1], Case.Bar[2], Case.Bar[3], clRed, ef16);
        const auto& F = Case.Filled;
        ExpectPixels(Bitmap, InRect(F[0], F[1], F[2], F[3]), RedPixel, GreyPixel);
    }
}

TEST(DBitmap, CutWindowBeyondTheBitmapNeverDrawsOutsideIt)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(6, 4, clGray);
    Bitmap.SetCutWindow({-100, -100, 100, 100});
    Bitmap.Bar(-50, -50, 50, 50, clRed, ef16);
    // Half red over red is still red, and so is the line, so after these calls every pixel is red
    // whatever was clipped. SwapRB then turns them all into blue, 0x0000FF. The comparison masks
    // the fourth byte because the line goes through the painter.
    Bitmap.Bar(-50, -50, 50, 50, clRed, ef08);
    Bitmap.Line(-50.0, -50.0, 50.0, 50.0, clRed, ef16, 3.0);
    Bitmap.SwapRB();
    ExpectPixels(Bitmap, InRect(0, 0, 5, 3), 0x0000FF, 0, 0xFFFFFF);
}

TEST(DBitmap, BarEffectsPerByte)
{
    struct TCase {
        TEffect Effect;
        TBytes Before; // destination bytes; the fourth is checked to stay except with ef16
        TBytes Colour; // colour bytes in memory order
        TBytes After;
    };
    // The numbered effects give the colour that many sixteenths and the destination the rest,
    // truncated: ef04 of 255 over 0 is 63.75, stored as 63, and ef08 of 51 over 100 is 75.5,
    // stored as 75. efAdd and efSub stop at 255 and 0. efAdd127 computes 100 + 100 - 127 = 73 and
    // efSub127 computes 100 - 100 + 127 = 127, with the same limits. efNeg ignores the colour:
    // bytes below 127 become 255, the others 0.
    const TCase Cases[] = {
        {ef08, {200, 100, 0, 7}, {100, 51, 255, 0}, {150, 75, 127, 7}},
        {ef04, {0, 255, 100, 7}, {255, 0, 100, 0}, {63, 191, 100, 7}},
        {ef01, {0, 0, 16, 7}, {255, 16, 0, 0}, {15, 1, 15, 7}},
        {ef15, {255, 0, 0, 7}, {0, 255, 17, 0}, {15, 239, 15, 7}},
        {ef16, {1, 2, 3, 7}, {9, 8, 7, 0}, {9, 8, 7, 0}},
        {efAdd, {200, 0, 255, 7}, {100, 5, 255, 0}, {255, 5, 255, 7}},
        {efSub, {100, 9, 0, 7}, {200, 4, 255, 0}, {0, 5, 0, 7}},
        {efAdd127, {100, 0, 255, 7}, {100, 50, 200, 0}, {73, 0, 255, 7}},
        {efSub127, {100, 0, 255, 7}, {100, 200, 0, 0}, {127, 0, 255, 7}},
        {efXor, {0xF0, 0x0F, 0xFF, 7}, {0xFF, 0xFF, 0x0F, 0}, {0x0F, 0xF0, 0xF0, 7}},
        {efNeg, {126, 127, 0, 7}, {1, 2, 3, 0}, {255, 0, 255, 7}},
        {efDif, {1, 2, 3, 7}, {200, 200, 200, 0}, {1, 2, 3, 7}},
        {ef00, {1, 2, 3, 7}, {200, 200, 200, 0}, {1, 2, 3, 7}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(int(Case.Effect));
        TDBitmap Bitmap;
        Bitmap.SetSize(3, 2);
        // The six pixels are filled directly, since a bar with ef16 would write zero into the
        // fourth byte, and that byte must start as 7 to show which effects keep it.
        std::fill_n(Bitmap.GLData(), 6, PixelOf(Case.Before));
        Bitmap.Bar(1, 0, 2, 1, ColourOfBytes(Case.Colour[0], Case.Colour[1], Case.Colour[2]),
                   Case.Effect);
        // The bar covers columns 1 and 2 of both rows. Two opposite corners are checked, and then
        // a pixel of column 0, which must be untouched.
        EXPECT_EQ(BytesAt(Bitmap, 1, 0), Case.After);
        EXPECT_EQ(BytesAt(Bitmap, 2, 1), Case.After);
        EXPECT_EQ(BytesAt(Bitmap, 0, 0), Case.Before);
    }
}

TEST(DBitmap, BarWithNoColourDrawsNothing)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(3, 3, clGray);
    Bitmap.Bar(clNone, ef16);
    ExpectPixels(Bitmap, InRect(0, 0, -1, -1), 0, GreyPixel);
}

TEST(DBitmap, TransparentPixelsAreLeftAlone)
{
    for (TEffect Effect : {ef16, ef08, efXor}) {
        SCOPED_TRACE(int(Effect));
        TDBitmap Bitmap;
        Bitmap.SetSize(4, 4, clGray);
        Bitmap.Bar(0, 0, 1, 3, clWhite, ef16);
        *Bitmap.GetPixelAddr(0, 0) |= 0xFF000000; // the fourth byte does not count
        Bitmap.Transparent = true;
        Bitmap.TransparentColor = clWhite;
        Bitmap.Bar(clRed, Effect);
        for (int Y = 0; Y < 4; ++Y) {
            EXPECT_EQ(*Bitmap.GetPixelAddr(1, Y) & 0xFFFFFF, 0xFFFFFFu);
            // A grey pixel has to change under each effect; otherwise a Bar that drew nothing
            // would pass too.
            EXPECT_NE(*Bitmap.GetPixelAddr(2, Y), GreyPixel);
        }
    }
}

TEST(DBitmap, SwapRBExchangesWholeRowsOfTheCutWindow)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(4, 4, RGB(1, 2, 3));
    // Only the rows of the window count. Its single column 2 does not narrow the exchange, so rows
    // 1 and 2 swap over all four columns, from bytes 3, 2, 1 to 1, 2, 3.
    Bitmap.SetCutWindow({2, 1, 2, 2});
    Bitmap.SwapRB();
    for (int Y = 0; Y < 4; ++Y)
        for (int X = 0; X < 4; ++X)
            EXPECT_EQ(BytesAt(Bitmap, X, Y), (Y == 1 || Y == 2 ? TBytes{1, 2, 3, 0} : TBytes{3, 2, 1, 0}));
}

TEST(DBitmap, FromBitmapCopiesPixelsAndTransparency)
{
    TDBitmap Source;
    Source.SetSize(3, 2, clRed);
    Source.Bar(2, 1, 2, 1, clBlue, ef16);
    Source.Transparent = true;
    Source.TransparentColor = clBlue;
    TDBitmap Copy;
    // The copy starts with another size and content, so the checks prove that it is resized and
    // fully overwritten.
    Copy.SetSize(7, 7, clGray);
    Copy.FromBitmap(&Source);
    ASSERT_EQ(Copy.Width(), 3);
    ASSERT_EQ(Copy.Height(), 2);
    ExpectPixels(Copy, InRect(2, 1, 2, 1), 0x0000FF, RedPixel);
    EXPECT_TRUE(Copy.Transparent);
    EXPECT_EQ(Copy.TransparentColor, clBlue);
    // A null source is ignored and leaves the earlier copy in place.
    Copy.FromBitmap(static_cast<const TDBitmap*>(nullptr));
    EXPECT_EQ(Copy.Width(), 3);
}

TEST(DBitmap, QImageCopiesKeepTheTopRowFirst)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(3, 2, clGray);
    Bitmap.Bar(0, 0, 0, 0, RGB(10, 20, 30), ef16);
    Bitmap.Bar(2, 1, 2, 1, clRed, ef16);
    for (bool Swapped : {false, true}) {
        SCOPED_TRACE(Swapped);
        // The stored pixels stay as they are and only their reading changes: what was drawn as
        // (10, 20, 30) leaves as (30, 20, 10).
        Bitmap.ChangeRB = Swapped;
        QImage Image;
        Bitmap.ToBitmap(Image);
        ASSERT_EQ(Image.size(), QSize(3, 2));
        EXPECT_EQ(Image.pixel(0, 0), qRgb(Swapped ? 30 : 10, 20, Swapped ? 10 : 30));
        EXPECT_EQ(Image.pixel(2, 1), Swapped ? qRgb(0, 0, 255) : qRgb(255, 0, 0));
        EXPECT_EQ(Image.pixel(1, 1), qRgb(128, 128, 128));
        TDBitmap Back;
        // Reading back needs the same setting as writing. The comparison below covers whole
        // pixels, so the fourth byte must come back as zero too.
        Back.ChangeRB = Swapped;
        Back.FromBitmap(Image);
        ASSERT_EQ(Back.Width(), 3);
        for (int Y = 0; Y < 2; ++Y)
            for (int X = 0; X < 3; ++X)
                EXPECT_EQ(*Back.GetPixelAddr(X, Y), *Bitmap.GetPixelAddr(X, Y)) << X << "," << Y;
    }
}

TEST(DBitmap, DrawnToAPainterTopRowFirstAndOpaqueOnEveryKindOfImage)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(3, 2, clGray);
    Bitmap.Bar(0, 0, 0, 0, RGB(10, 20, 30), ef16);
    Bitmap.Bar(2, 1, 2, 1, clRed, ef16);
    // The fourth byte of these pixels is zero, which a format with alpha could read as fully
    // transparent. The bitmap must appear opaque all the same.
    for (QImage::Format Format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32}) {
        SCOPED_TRACE(Format);
        QImage Target(6, 5, Format);
        Target.fill(Qt::white);
        {
            // The inner block ends the painter before the image is read.
            QPainter Painter(&Target);
            // DrawToDC must respect the painter's transformation: x is 1 + 2 = 3, so the top left
            // pixel lands on (3, 3) and (2, 3) stays white.
            Painter.translate(1, 0);
            Bitmap.DrawToDC(Painter, 2, 3);
        }
        EXPECT_EQ(Target.pixel(3, 3), qRgb(10, 20, 30));
        EXPECT_EQ(Target.pixel(5, 4), qRgb(255, 0, 0));
        EXPECT_EQ(Target.pixel(4, 4), qRgb(128, 128, 128));
        EXPECT_EQ(Target.pixel(2, 3), qRgb(255, 255, 255));
    }
}

TEST(DBitmap, FromAnImageOfAnotherFormatConverts)
{
    QImage Image(2, 1, QImage::Format_ARGB32);
    Image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    Image.setPixel(1, 0, qRgba(0, 0, 255, 255));
    TDBitmap Bitmap;
    // Format_RGB888 has three bytes per pixel, so the rows cannot be copied as they are and have
    // to be converted.
    Bitmap.FromBitmap(Image.convertToFormat(QImage::Format_RGB888));
    EXPECT_EQ(BytesAt(Bitmap, 0, 0), (TBytes{0, 0, 255, 0}));
    EXPECT_EQ(BytesAt(Bitmap, 1, 0), (TBytes{255, 0, 0, 0}));
    // A null image empties the bitmap, unlike a null bitmap pointer, which changes nothing.
    Bitmap.FromBitmap(QImage());
    EXPECT_TRUE(Bitmap.Empty());
}

TEST(DBitmap, StraightLineOnPixelCentresIsCrisp)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(10, 10, clBlack);
    // Integer coordinates mean pixel centres and both ends are drawn, so a line of width 1 from 1
    // to 8 fills exactly eight pixels of one row with the full colour.
    Bitmap.Line(1.0, 2.0, 8.0, 2.0, clRed, ef16, 1.0);
    ExpectPixels(Bitmap, InRect(1, 2, 8, 2), RedPixel, 0, 0xFFFFFF);
}

TEST(DBitmap, SlantedLineIsAntiAliasedAndClipped)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(10, 10, clBlack);
    Bitmap.SetCutWindow({0, 0, 9, 4});
    // The line runs down to row 7, but the window ends at row 4, so rows 5 to 9 must stay black.
    Bitmap.Line(0.0, 0.0, 9.0, 7.0, clWhite, ef16, 1.0);
    bool Partial = false;
    for (int Y = 0; Y < 10; ++Y)
        for (int X = 0; X < 10; ++X) {
            const TPixel P = *Bitmap.GetPixelAddr(X, Y) & 0xFFFFFF;
            if (Y > 4) {
                EXPECT_EQ(P, 0u) << X << "," << Y;
            }
            // White on black can only give a value between the two where a pixel is partly
            // covered.
            Partial |= P != 0 && P != 0xFFFFFF;
        }
    EXPECT_TRUE(Partial);
    EXPECT_NE(*Bitmap.GetPixelAddr(0, 0) & 0xFFFFFF, 0u); // top row, not mirrored to the bottom
    // Without the full window, pixel (0, 9) would be clipped anyway and the check of clNone would
    // prove nothing.
    Bitmap.SetFullRect();
    Bitmap.Line(0.0, 9.0, 9.0, 0.0, clNone, ef16, 1.0);
    EXPECT_EQ(*Bitmap.GetPixelAddr(0, 9) & 0xFFFFFF, 0u);
}

TEST(DBitmap, FloatingPointBarOutlinesTheRectangle)
{
    // Corners on pixel centres, in any order, also where the clip rectangle cuts the outline;
    // corners a hair off the centres are drawn by the anti-aliasing painter to the same pixels.
    const struct { double X1, Y1, X2, Y2; TRect Clip; } Cases[] = {
        {2, 3, 7, 6, {0, 0, 9, 9}}, {7, 6, 2, 3, {0, 0, 9, 9}}, {2, 3, 7, 6, {4, 0, 9, 4}},
        {2 + 1e-9, 3, 7, 6 - 1e-9, {0, 0, 9, 9}}, {-3, 3, 7, 20, {0, 0, 9, 9}}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.X1 << "," << Case.Y1 << " clip left " << Case.Clip.Left);
        TDBitmap Bitmap;
        Bitmap.SetSize(10, 10, clBlack);
        Bitmap.SetCutWindow(Case.Clip);
        Bitmap.Bar(Case.X1, Case.Y1, Case.X2, Case.Y2, clWhite, ef16);
        // Sorting the corners and rounding them gives the pixel edges expected for each case, so 2
        // + 1e-9 counts as 2.
        const int L = int(std::round(std::min(Case.X1, Case.X2))), R = int(std::round(std::max(Case.X1, Case.X2)));
        const int T = int(std::round(std::min(Case.Y1, Case.Y2))), B = int(std::round(std::max(Case.Y1, Case.Y2)));
        const auto OnOutline = [&](int X, int Y) {
            const bool InX = X >= L && X <= R, InY = Y >= T && Y <= B;
            const bool InClip = X >= Case.Clip.Left && X <= Case.Clip.Right && Y >= Case.Clip.Top && Y <= Case.Clip.Bottom;
            // Clipping cuts the outline but adds no new edge. With the clip starting at column 4,
            // the left edge at 2 is simply missing and column 4 shows only the top edge at row 3.
            // In the last case the left edge at -3 and the bottom edge at 20 lie off the bitmap.
            return InClip && ((InX && (Y == T || Y == B)) || (InY && (X == L || X == R)));
        };
        for (int Y = 0; Y < 10; ++Y)
            for (int X = 0; X < 10; ++X)
                EXPECT_EQ(*Bitmap.GetPixelAddr(X, Y) & 0xFFFFFF, OnOutline(X, Y) ? 0xFFFFFFu : 0u)
                    << X << "," << Y;
    }
}

} // namespace
