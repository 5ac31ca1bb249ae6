// The gradient and pattern generator and the window background.
#include "uDBitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr TPixel Grey = 0x808080;

TPixel At(const TDBitmap& Bitmap, int X, int Y)
{
    return *Bitmap.GetPixelAddr(X, Y) & 0xFFFFFF;
}

int Byte(TPixel P, int I)
{
    return int(P >> (8 * I) & 0xFF);
}

// Takes the bytes from the low end, so the order is blue, green, red: Bytes(255, 0, 0) is the blue
// pixel 0x0000FF.
TPixel Bytes(int B0, int B1, int B2)
{
    return TPixel(B0) | TPixel(B1) << 8 | TPixel(B2) << 16;
}

// For styles whose pixels come from the position alone: with four blacks the spectrum still
// reaches 255.
const TGenColors NoColours = {clBlack, clBlack, clBlack, clBlack};

TEST(DBitmapGenerate, StyleNoneFillsTheRectangleWithTheFirstColourExactly)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(6, 5, clGray);
    // The corners are given in reverse and still cover columns 1 to 4 and rows 1 to 3, both ends
    // included. The three reds must not show, as this style uses the first colour.
    ASSERT_TRUE(Bitmap.GenerateRGBEx(4, 3, 1, 1, gfNone, {RGB(1, 2, 3), clRed, clRed, clRed}));
    for (int Y = 0; Y < 5; ++Y)
        for (int X = 0; X < 6; ++X)
            EXPECT_EQ(At(Bitmap, X, Y), X >= 1 && X <= 4 && Y >= 1 && Y <= 3 ? 0x010203u : Grey)
                << X << "," << Y;
}

TEST(DBitmapGenerate, ClosedFormulaStyles)
{
    struct TCase {
        const char* Name;
        TGenFunc Func;
        TGenColors Colours;
        int W, H;
        std::vector<std::pair<std::pair<int, int>, TPixel>> Pixels;
    };
    // The line styles can be followed by hand at this size: the listed pixels of "lines across"
    // fit the bytes 8y, 8x and 192 - 64y, so (3, 1) gives 8, 24 and 128; "lines down" swaps x and
    // y. The fades over three steps give 170 and 85, two thirds and one third of 255.
    const TCase Cases[] = {
        // W = 6: p = 256 x walks the six corners of the byte table.
        {"spectrum across", gfSpecHorz, NoColours, 6, 1,
         {{{0, 0}, Bytes(255, 0, 0)}, {{1, 0}, Bytes(255, 255, 0)}, {{2, 0}, Bytes(0, 255, 0)},
          {{3, 0}, Bytes(0, 255, 255)}, {{4, 0}, Bytes(0, 0, 255)}, {{5, 0}, Bytes(255, 0, 255)}}},
        {"spectrum down", gfSpecVert, NoColours, 1, 6,
         {{{0, 1}, Bytes(255, 255, 0)}, {{0, 4}, Bytes(0, 0, 255)}}},
        {"triangles across", gfTriaHorz, NoColours, 4, 4,
         {{{0, 0}, Bytes(255, 32, 163)}, {{3, 3}, Bytes(0, 224, 163)}}},
        {"triangles down", gfTriaVert, NoColours, 4, 4,
         {{{0, 0}, Bytes(255, 64, 163)}, {{3, 3}, Bytes(0, 192, 163)}}},
        {"lines across", gfLineHorz, NoColours, 4, 4,
         {{{0, 0}, Bytes(0, 0, 192)}, {{3, 1}, Bytes(8, 24, 128)}, {{2, 3}, Bytes(24, 16, 0)}}},
        {"lines down", gfLineVert, NoColours, 4, 4, {{{3, 1}, Bytes(24, 8, 0)}}},
        {"coloured lines across", gfCLineHorz, {clBlack, clBlack, clWhite, clBlack}, 4, 4,
         {{{0, 0}, Bytes(191, 191, 191)}, {{0, 3}, 0}}},
        {"fading in and out across", gfFadeIOH, {clWhite, clBlack, clBlack, clBlack}, 3, 3,
         {{{0, 0}, Bytes(170, 170, 170)}, {{1, 1}, Bytes(85, 85, 85)}, {{2, 2}, 0}}},
        {"fading in and out down", gfFadeIOV, {clBlack, clBlack, clBlack, clWhite}, 3, 3,
         {{{0, 1}, Bytes(85, 85, 85)}, {{2, 0}, Bytes(255, 255, 255)}}},
        {"double fade", gfFade2xx, {clWhite, clBlack, clBlack, clBlack}, 3, 3,
         {{{1, 0}, Bytes(170, 170, 170)}, {{1, 2}, 0}}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TDBitmap Bitmap;
        Bitmap.SetSize(Case.W, Case.H, clGray);
        Bitmap.GenerateRGB(Case.Func, Case.Colours);
        for (const auto& [Where, Expected] : Case.Pixels)
            EXPECT_EQ(At(Bitmap, Where.first, Where.second), Expected)
                << Where.first << "," << Where.second;
    }
}

TEST(DBitmapGenerate, OffsetShiftsAndWrapsThePattern)
{
    TDBitmap Plain, Shifted;
    Plain.SetSize(5, 4);
    Shifted.SetSize(5, 4);
    Plain.GenerateRGB(gfTriaHorz, NoColours);
    // An offset of 6 is larger than both sizes, so it has to wrap as well as shift: pixel (0, 0)
    // takes the pattern of (6 % 5, 6 % 4) = (1, 2).
    Shifted.GenerateRGBEx(0, 0, 4, 3, gfTriaHorz, NoColours, ef16, 6);
    for (int Y = 0; Y < 4; ++Y)
        for (int X = 0; X < 5; ++X)
            EXPECT_EQ(At(Shifted, X, Y), At(Plain, (X + 6) % 5, (Y + 6) % 4)) << X << "," << Y;
}

TEST(DBitmapGenerate, RowsBlendWithTheRoundingRule)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(2, 2, clBlack);
    Bitmap.GenerateRGB(gfNone, {clWhite, clBlack, clBlack, clBlack}, ef04);
    // This is the rounding of Pix; truncation as in Bar would leave 0x3F in each byte.
    EXPECT_EQ(At(Bitmap, 1, 1), 0x404040u); // 63.75 rounds to 64
}

TEST(DBitmapGenerate, TransparentDestinationPixelsAreSkipped)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(4, 1, clBlack);
    Bitmap.Bar(0, 0, 1, 0, clGray, ef16);
    Bitmap.Transparent = true;
    Bitmap.TransparentColor = clGray;
    // What counts is the colour already in the bitmap, not the one being generated: the two grey
    // pixels survive and the black ones turn white.
    Bitmap.GenerateRGB(gfNone, {clWhite, clBlack, clBlack, clBlack}, ef16);
    EXPECT_EQ(At(Bitmap, 0, 0), Grey);
    EXPECT_EQ(At(Bitmap, 3, 0), 0xFFFFFFu);
    Bitmap.TransparentColor = 0x02000000; // this value switches the skipping off
    // Transparent is still true and pixel 0 still grey, so the changed TransparentColor alone lets
    // the fill through.
    Bitmap.GenerateRGB(gfNone, {clWhite, clBlack, clBlack, clBlack}, ef16);
    EXPECT_EQ(At(Bitmap, 0, 0), 0xFFFFFFu);
}

TEST(DBitmapGenerate, ProgressIsToldBeforeEachRowAndCanStop)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(3, 4, clBlack);
    std::vector<std::pair<int, int>> Calls;
    const bool Finished =
        Bitmap.GenerateRGB(gfNone, {clWhite, clBlack, clBlack, clBlack}, ef16, [&](int P, int R) {
            Calls.emplace_back(P, R);
            // Returning true asks for a stop. The third call comes before row 2 is drawn, so row 1
            // is already white, row 2 is still black, and the generator answers false.
            return Calls.size() == 3;
        });
    EXPECT_FALSE(Finished);
    EXPECT_EQ(Calls, (std::vector<std::pair<int, int>>{{0, 0}, {256, 0}, {512, 0}}));
    EXPECT_EQ(At(Bitmap, 0, 1), 0xFFFFFFu);
    EXPECT_EQ(At(Bitmap, 0, 2), 0u);
}

TEST(DBitmapGenerate, DitheredDoubleFadeStaysBetweenItsRamps)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(11, 6, clGray);
    Bitmap.GenerateRGB(gfFade2x, {clBlack, clWhite, clBlack, clWhite});
    for (int Y = 0; Y < 6; ++Y)
        for (int X = 0; X < 11; ++X) {
            // Each ramp value is rounded up or down, then the two are averaged with the fraction
            // dropped. At (1, 0) the column ramp is 25.5 and the row ramp 0, so a byte may lie
            // between (25 + 0) / 2 = 12 and (26 + 0) / 2 = 13. At the two corners checked last
            // both ramps are whole numbers and the result is exact.
            const double Column = 255.0 * X / 10, Row = 255.0 * Y / 5;
            const int Low = (int(std::floor(Column)) + int(std::floor(Row))) / 2;
            const int High = (int(std::ceil(Column)) + int(std::ceil(Row))) / 2;
            for (int I = 0; I < 3; ++I) {
                EXPECT_GE(Byte(At(Bitmap, X, Y), I), Low) << X << "," << Y;
                EXPECT_LE(Byte(At(Bitmap, X, Y), I), High) << X << "," << Y;
            }
        }
    EXPECT_EQ(At(Bitmap, 0, 0), 0u);
    EXPECT_EQ(At(Bitmap, 10, 5), 0xFFFFFFu);
}

TEST(DBitmapGenerate, DitheringAveragesToTheExactRamp)
{
    // Column 1 of a ramp over ten steps is 25.5: dithered to 25 or 26 about equally often.
    TDBitmap Bitmap;
    // The 2000 rows serve as samples of one column. For independent draws their mean spreads by
    // about 0.5 / sqrt(2000) = 0.011, so a tolerance of 0.1 leaves ample room.
    Bitmap.SetSize(11, 2000);
    Bitmap.GenerateRGB(gfFadeHorz, {clBlack, RGB(255, 0, 0), clBlack, clBlack});
    double Sum = 0;
    for (int Y = 0; Y < 2000; ++Y) {
        const int Red = Byte(At(Bitmap, 1, Y), 2);
        ASSERT_TRUE(Red == 25 || Red == 26) << Red;
        Sum += Red;
    }
    EXPECT_NEAR(Sum / 2000, 25.5, 0.1);

    // Style 12 draws its ramps once per call: averaged over calls, column 1 is 25.5 / 2.
    TDBitmap Small;
    Small.SetSize(11, 1);
    double Fade2x = 0;
    for (int Call = 0; Call < 2000; ++Call) {
        Small.GenerateRGB(gfFade2x, {clBlack, RGB(255, 0, 0), clBlack, clBlack});
        Fade2x += Byte(At(Small, 1, 0), 2);
    }
    // The mean is 12.5 and not 12.75 because halving drops the fraction: 25 gives 12 and 26 gives
    // 13.
    EXPECT_NEAR(Fade2x / 2000, 12.5, 0.1);
}

TEST(DBitmapGenerate, VerticalFadeAndRandomStaysWithinTheirColours)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(50, 3);
    // The vertical fade runs from the third colour to the fourth. Over three rows blue is 100, 150
    // and 200, whole numbers that leave dithering nothing to round.
    Bitmap.GenerateRGB(gfFadeVert, {clBlack, clBlack, RGB(0, 0, 100), RGB(0, 0, 200)});
    for (int X = 0; X < 50; ++X) {
        EXPECT_EQ(At(Bitmap, X, 0), 0x000064u);
        EXPECT_EQ(At(Bitmap, X, 1), 0x000096u);
        EXPECT_EQ(At(Bitmap, X, 2), 0x0000C8u);
    }
    // Each channel is bounded by its own value in the first colour, so green stays at 0. The
    // Varied flag catches a generator that fills with one constant.
    Bitmap.GenerateRGB(gfRandom, {RGB(10, 0, 200), clBlack, clBlack, clBlack});
    bool Varied = false;
    for (int Y = 0; Y < 3; ++Y)
        for (int X = 0; X < 50; ++X) {
            const TPixel P = At(Bitmap, X, Y);
            EXPECT_LE(Byte(P, 0), 200);
            EXPECT_EQ(Byte(P, 1), 0);
            EXPECT_LE(Byte(P, 2), 10);
            Varied |= P != At(Bitmap, 0, 0);
        }
    EXPECT_TRUE(Varied);
}

TEST(DBitmapGenerate, RandomLinesWanderFromTheMiddle)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(20, 20);
    // With black each channel may move by 0, so all pixels keep the starting value 127 = 0x7F.
    Bitmap.GenerateRGB(gfRandomLines, {clBlack, clBlack, clBlack, clBlack});
    EXPECT_EQ(Bitmap.ColorCount(10), 1);
    EXPECT_EQ(At(Bitmap, 7, 7), 0x7F7F7Fu);
    Bitmap.GenerateRGB(gfRandomLines, {RGB(0, 0, 3), clBlack, clBlack, clBlack});
    // Blue moves at most three steps per pixel from 127; the other channels stay.
    int Previous = 127;
    // The walk goes on across row ends: I = 20 is the first pixel of row 1 and is compared with
    // the last of row 0.
    for (int I = 0; I < 400; ++I) {
        const TPixel P = At(Bitmap, I % 20, I / 20);
        EXPECT_LE(std::abs(Byte(P, 0) - Previous), 3) << I;
        EXPECT_EQ(Byte(P, 2), 127);
        Previous = Byte(P, 0);
    }
}

TEST(DBitmapGenerate, FormBitmapRunsFromTheLighterToTheDarkerShade)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(20, 10);
    Bitmap.FormBitmap(RGB(100, 120, 140));
    // ColorToRGBStack turns the colour value into a pixel, as the two have red and blue at
    // opposite ends.
    EXPECT_EQ(At(Bitmap, 0, 0), Bitmap.ColorToRGBStack(LighterColor(RGB(100, 120, 140))));
    EXPECT_EQ(At(Bitmap, 19, 9), Bitmap.ColorToRGBStack(DarkerColor(RGB(100, 120, 140))));
}

TEST(DBitmapGenerate, NothingOnAnEmptyBitmapOrRectangle)
{
    TDBitmap Bitmap;
    EXPECT_TRUE(Bitmap.GenerateRGB(gfFade2x, NoColours));
    Bitmap.SetSize(3, 3, clGray);
    Bitmap.SetCutWindow({0, 0, 0, 0});
    // The window {0, 0, 0, 0} still holds pixel (0, 0), but the rectangle (1, 1)-(2, 2) misses it.
    // Having nothing to draw counts as finished, so the result is true.
    EXPECT_TRUE(Bitmap.GenerateRGBEx(1, 1, 2, 2, gfNone, {clWhite, clWhite, clWhite, clWhite}));
    EXPECT_EQ(Bitmap.ColorCount(5), 1);
}

} // namespace
