// Colour scales, HLS conversion, colour arithmetic and system colour resolution.
#include "uColor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// One row of a colour scale table: an index and the colour it must give. The spectrum and the fire
// scale tests share it.
struct TIndexCase {
    int Index;
    TColor Expected;
};

TEST(Color, RoundDivRoundsHalfAwayFromZero)
{
    // The exact quotients are 2.5, -2.5, 1.33, -1.33 and 127.5, so only the halves move away from
    // zero. The last line also covers a 64-bit instantiation.
    EXPECT_EQ(RoundDiv(5, 2), 3);
    EXPECT_EQ(RoundDiv(-5, 2), -3);
    EXPECT_EQ(RoundDiv(4, 3), 1);
    EXPECT_EQ(RoundDiv(-4, 3), -1);
    EXPECT_EQ(RoundDiv<std::int64_t>(510, 4), 128);
}

TEST(Color, SpectrumSegmentEnds)
{
    // The scale has six ramps of 255 steps, each moving one channel, and so repeats after 6 × 255
    // = 1530. Index 256 is one step into the second ramp, where red falls to 254, and 1530 + 765
    // gives the same cyan as 765.
    const TIndexCase Cases[] = {
        {0, RGB(255, 0, 0)},     {255, RGB(255, 255, 0)},  {256, RGB(254, 255, 0)},
        {510, RGB(0, 255, 0)},   {511, RGB(0, 255, 1)},    {765, RGB(0, 255, 255)},
        {766, RGB(0, 254, 255)}, {1020, RGB(0, 0, 255)},   {1021, RGB(1, 0, 255)},
        {1275, RGB(255, 0, 255)}, {1276, RGB(255, 0, 254)}, {1529, RGB(255, 0, 1)},
        {1530, RGB(255, 0, 0)},  {1530 + 765, RGB(0, 255, 255)}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Index);
        EXPECT_EQ(SpectrumColor(Case.Index), Case.Expected);
    }
}

TEST(Color, SpectrumNeighboursDifferByOneStep)
{
    // The last pass compares 1529 with 1530, so the join where the scale starts again is covered
    // too.
    for (int I = 0; I < 1530; ++I) {
        const TColor A = SpectrumColor(I), B = SpectrumColor(I + 1);
        const int Steps = std::abs(GetRValue(A) - GetRValue(B)) +
                          std::abs(GetGValue(A) - GetGValue(B)) +
                          std::abs(GetBValue(A) - GetBValue(B));
        ASSERT_LE(Steps, 1) << I;
    }
}

TEST(Color, FireScaleIsClamped)
{
    // Red, green and blue rise one after the other, 255 steps each: 256 is full red plus one step
    // of green. Outside 0 to 765 the end colours hold, unlike the spectrum, which wraps.
    const TIndexCase Cases[] = {{-5, RGB(0, 0, 0)},       {0, RGB(0, 0, 0)},
                                {255, RGB(255, 0, 0)},    {256, RGB(255, 1, 0)},
                                {510, RGB(255, 255, 0)},  {511, RGB(255, 255, 1)},
                                {765, RGB(255, 255, 255)}, {800, RGB(255, 255, 255)}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Index);
        EXPECT_EQ(FireColor(Case.Index), Case.Expected);
    }
}

TEST(Color, HLSOfKnownColours)
{
    struct TCase {
        TColor Colour;
        THLSColor HLS;
        TColor Back;
    };
    // Hue counts 255 steps per sextant and is -1 for greys. For (200, 100, 50) it is (100 - 50) ×
    // 255 / 150 = 85, lightness is (200 + 50) / 2 = 125 and saturation 150 × 255 / 250 = 153. Pure
    // red comes back as 254 because its lightness 127.5 is cut to 127, and twice 127 is 254.
    const TCase Cases[] = {
        {RGB(255, 0, 0), {0, 127, 255}, RGB(254, 0, 0)}, // the round trip loses one step
        {RGB(10, 20, 30), {892, 20, 128}, RGB(10, 20, 30)},
        {RGB(128, 128, 128), {-1, 128, 0}, RGB(128, 128, 128)},
        {RGB(0, 0, 0), {-1, 0, 0}, RGB(0, 0, 0)},
        {RGB(255, 0, 255), {1275, 127, 255}, RGB(254, 0, 254)},
        {RGB(200, 100, 50), {85, 125, 153}, RGB(200, 100, 50)},
        {RGB(200, 51, 50), {1, 125, 153}, RGB(200, 51, 50)}, // red sextant truncates the hue
        {RGB(50, 100, 200), {935, 125, 153}, RGB(50, 100, 200)},
        {RGB(100, 200, 150), {638, 150, 121}, RGB(100, 200, 150)},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Colour);
        const THLSColor HLS = RGBToHLS(Case.Colour);
        EXPECT_EQ(HLS.H, Case.HLS.H);
        EXPECT_EQ(HLS.L, Case.HLS.L);
        EXPECT_EQ(HLS.S, Case.HLS.S);
        EXPECT_EQ(HLSToRGB(HLS), Case.Back);
    }
}

TEST(Color, HLSRoundTripStaysWithinTwoSteps)
{
    // Steps of 15 reach both 0 and 255, since 17 × 15 = 255, so the ends of every channel are part
    // of the grid.
    for (int R = 0; R < 256; R += 15)
        for (int G = 0; G < 256; G += 15)
            for (int B = 0; B < 256; B += 15) {
                const TColor Back = HLSToRGB(RGBToHLS(RGB(R, G, B)));
                ASSERT_LE(std::abs(GetRValue(Back) - R), 2) << R << "," << G << "," << B;
                ASSERT_LE(std::abs(GetGValue(Back) - G), 2) << R << "," << G << "," << B;
                ASSERT_LE(std::abs(GetBValue(Back) - B), 2) << R << "," << G << "," << B;
            }
}

TEST(Color, HLSLayoutIsHueThenLightnessThenSaturation)
{
    const THLSColor HLS{892, 20, 128};
    std::uint32_t Bits;
    std::memcpy(&Bits, &HLS, sizeof Bits);
    // Hue takes the low 16 bits, then lightness and saturation take one byte each. The expected
    // number assumes a little-endian machine.
    EXPECT_EQ(Bits, 892u | 20u << 16 | 128u << 24);
}

TEST(Color, LighterAndDarker)
{
    // The results match a lightness shift of 64 with hue and saturation kept: red goes from 127 to
    // 191 or 63, and grey 100 to 36. White and black are already at the ends and stay.
    EXPECT_EQ(LighterColor(clRed), RGB(255, 127, 127));
    EXPECT_EQ(DarkerColor(clRed), RGB(126, 0, 0));
    EXPECT_EQ(LighterColor(clWhite), clWhite);
    EXPECT_EQ(DarkerColor(clBlack), clBlack);
    EXPECT_EQ(DarkerColor(RGB(100, 100, 100)), RGB(36, 36, 36));
}

TEST(Color, ContrastColorThreshold)
{
    EXPECT_EQ(ContrastColor(RGB(0, 255, 0)), clWhite); // 1020 is not above 1020
    EXPECT_EQ(ContrastColor(RGB(0, 255, 1)), clBlack);
    EXPECT_EQ(ContrastColor(clBlack), clWhite);
    EXPECT_EQ(ContrastColor(clYellow), clBlack);
}

TEST(Color, ScaleExchangeAndMix)
{
    // A factor of 65536 means one, so 32768 halves each channel. With three times that, 200 and
    // 100 stop at 255 while 10 becomes 30.
    EXPECT_EQ(ScaleColor(RGB(200, 100, 10), 32768), RGB(100, 50, 5));
    EXPECT_EQ(ScaleColor(RGB(200, 100, 10), 3 * 65536), RGB(255, 255, 30));
    EXPECT_EQ(ScaleColor(clWhite, 0xFFFFFFFF), clWhite); // saturates, never wraps
    EXPECT_EQ(ExchangeRB(0x12345678), 0x12785634u);
    EXPECT_EQ(MixColors(RGB(255, 0, 100), RGB(0, 255, 51)), RGB(127, 127, 75));
    // These weights are three quarters and one quarter. Weighted mixing rounds, 75 + 12.75 = 87.75
    // to 88, whereas the plain mix above truncates 75.5 to 75.
    EXPECT_EQ(MixColors(RGB(255, 0, 100), RGB(0, 255, 51), 49152, 16384), RGB(191, 64, 88));
    EXPECT_EQ(MixColors(clWhite, clWhite, 65536, 65536), clWhite); // no carry between channels
}

TEST(Color, MixOfButtonShadesGivesTheSystemShadeBetween)
{
    // For these pairs the result must be the system colour constant itself, whichever argument
    // comes first.
    EXPECT_EQ(MixColors(clBtnShadow, clBtnHighlight), cl3DLight);
    EXPECT_EQ(MixColors(clBtnHighlight, clBtnShadow), cl3DLight);
    EXPECT_EQ(MixColors(cl3DDkShadow, cl3DLight), clBtnShadow);
    EXPECT_EQ(MixColors(cl3DLight, cl3DDkShadow), clBtnShadow);
}

TEST(Color, SystemColoursResolveWithoutAnApplication)
{
    EXPECT_EQ(ColorToRGB(clRed), clRed);
    EXPECT_EQ(ColorToRGB(clNone), clNone);
    EXPECT_EQ(ColorToRGB(clWindow), clWhite);
    EXPECT_EQ(ColorToRGB(clBtnFace), RGB(240, 240, 240));
    // An index with no system colour behind it resolves to black.
    EXPECT_EQ(ColorToRGB(clSystemColor | 200), clBlack);
    // An empty top byte shows that the system colour flag is gone and a plain RGB value is left.
    for (TColor Index = 0; Index <= 30; ++Index)
        EXPECT_EQ(ColorToRGB(clSystemColor | Index) >> 24, 0u) << Index;
    EXPECT_EQ(ColorToQColor(clBtnFace), QColor(240, 240, 240));
}

} // namespace
