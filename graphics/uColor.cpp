// The colour scales and the integer colour arithmetic shared by the picture and the controls.
#include "uColor.h"

#include <algorithm>

namespace {

// One step of the HLS-to-RGB conversion: the channel value for the hue position H.
int HueValue(int H, int M1, int M2)
{
    // The hue arrives shifted by at most 510 either way, so adding or taking off one turn is
    // enough.
    if (H < 0)
        H += 1530;
    else if (H >= 1530)
        H -= 1530;
    // M1 and M2 are the channel's lowest and highest value times 255. The channel climbs between
    // them, stays high up to 765, falls until 1020 and then stays low.
    if (H < 255)
        return RoundDiv(M1 + ((M2 - M1) * H) / 255, 255);
    if (H < 765)
        return RoundDiv(M2, 255);
    if (H < 1020)
        return RoundDiv(M1 + ((M2 - M1) * (1020 - H)) / 255, 255);
    return RoundDiv(M1, 255);
}

TColor ShiftLightness(TColor C, int Delta)
{
    THLSColor HLS = RGBToHLS(ColorToRGB(C));
    // Clamped as an int before narrowing: 230 + 64 gives 255, where the bare byte would wrap to
    // 38.
    HLS.L = std::uint8_t(std::clamp(HLS.L + Delta, 0, 255));
    return HLSToRGB(HLS);
}

} // namespace

QColor ColorToQColor(TColor C)
{
    const TColor RGBValue = ColorToRGB(C);
    return QColor(GetRValue(RGBValue), GetGValue(RGBValue), GetBValue(RGBValue));
}

TColor SpectrumColor(int Index)
{
    // The remainder keeps the sign of Index, so -1 stays -1 and needs the extra turn to become
    // 1529.
    Index %= 1530;
    if (Index < 0)
        Index += 1530;
    if (Index <= 255)
        return RGB(255, Index, 0);
    if (Index <= 510)
        return RGB(510 - Index, 255, 0);
    if (Index <= 765)
        return RGB(0, 255, Index - 510);
    if (Index <= 1020)
        return RGB(0, 1020 - Index, 255);
    if (Index <= 1275)
        return RGB(Index - 1020, 0, 255);
    return RGB(255, 0, 1530 - Index);
}

TColor FireColor(int Index)
{
    // This scale does not wrap: below 0 it stays black, above 765 white.
    if (Index < 0)
        return RGB(0, 0, 0);
    if (Index <= 255)
        return RGB(Index, 0, 0);
    if (Index <= 510)
        return RGB(255, Index - 255, 0);
    if (Index <= 765)
        return RGB(255, 255, Index - 510);
    return RGB(255, 255, 255);
}

THLSColor RGBToHLS(TColor C)
{
    const int R = GetRValue(C), G = GetGValue(C), B = GetBValue(C);
    const int Max = std::max({R, G, B}), Min = std::min({R, G, B});
    THLSColor Result;
    Result.L = std::uint8_t((Max + Min) / 2);
    // Grey keeps hue -1 and saturation 0. Leaving here also keeps D and both saturation divisors
    // from being zero.
    if (Max == Min)
        return Result;
    const int D = Max - Min;
    Result.S = std::uint8_t(Result.L < 128 ? RoundDiv(255 * D, Max + Min)
                                           : RoundDiv(255 * D, 510 - Max - Min));
    int H;
    if (Max == R)
        H = (255 * (G - B)) / D; // deliberately truncated, unlike the other two sextants
    else if (Max == G)
        H = RoundDiv(255 * (B - R), D) + 510;
    else
        H = RoundDiv(255 * (R - G), D) + 1020;
    // Only the red case can be negative: magenta gives -255, which becomes 1275.
    if (H < 0)
        H += 1530;
    Result.H = std::int16_t(H);
    return Result;
}

TColor HLSToRGB(THLSColor HLS)
{
    const int L = HLS.L, S = HLS.S;
    if (S == 0 || HLS.H == -1)
        return RGB(L, L, L);
    // Pure red arrives as L 127, S 255: M2 is 64770 and M1 is 0, so it comes back as 254, 0, 0. A
    // round trip can lose a step.
    const int M2 = L < 128 ? L * (S + 255) : (L + S) * 255 - L * S;
    const int M1 = 510 * L - M2;
    return RGB(HueValue(HLS.H + 510, M1, M2), HueValue(HLS.H, M1, M2),
               HueValue(HLS.H - 510, M1, M2));
}

TColor LighterColor(TColor C)
{
    return ShiftLightness(C, 64);
}

TColor DarkerColor(TColor C)
{
    return ShiftLightness(C, -64);
}

TColor ScaleColor(TColor C, std::uint32_t Factor)
{
    C = ColorToRGB(C);
    // 64-bit products: a large factor saturates at 255 instead of wrapping round.
    const auto Scale = [Factor](int Channel) {
        return int(std::min<std::uint64_t>((std::uint64_t(Channel) * Factor) >> 16, 255));
    };
    return RGB(Scale(GetRValue(C)), Scale(GetGValue(C)), Scale(GetBValue(C)));
}

// Works on the raw value, so a system colour must be resolved first or its index moves out of the
// low byte.
TColor ExchangeRB(TColor C)
{
    return (C & 0xFF00FF00) | (C & 0xFF) << 16 | (C >> 16 & 0xFF);
}

TColor ContrastColor(TColor C)
{
    C = ColorToRGB(C);
    // The weighted sum reaches 1785. Pure green gives exactly 1020 and so still gets white; yellow
    // gives 1530 and gets black.
    return 2 * GetRValue(C) + 4 * GetGValue(C) + GetBValue(C) > 1020 ? clBlack : clWhite;
}

TColor MixColors(TColor C1, TColor C2)
{
    const auto IsPair = [C1, C2](TColor A, TColor B) {
        return (C1 == A && C2 == B) || (C1 == B && C2 == A);
    };
    // The pairs must be compared before the colours are resolved, as their constants are gone
    // afterwards. The result is itself an unresolved system colour.
    if (IsPair(clBtnShadow, clBtnHighlight))
        return cl3DLight;
    if (IsPair(cl3DDkShadow, cl3DLight))
        return clBtnShadow;
    C1 = ColorToRGB(C1);
    C2 = ColorToRGB(C2);
    return RGB((GetRValue(C1) + GetRValue(C2)) / 2, (GetGValue(C1) + GetGValue(C2)) / 2,
               (GetBValue(C1) + GetBValue(C2)) / 2);
}

TColor MixColors(TColor C1, TColor C2, std::uint32_t W1, std::uint32_t W2)
{
    C1 = ColorToRGB(C1);
    C2 = ColorToRGB(C2);
    // Weights that add up to more than 1 would carry into the next channel: saturate instead.
    const auto Mix = [W1, W2](int A, int B) {
        // Adding 32768 rounds to nearest: 255 and 0 at weights of 32768 each give 128, while the
        // unweighted mix truncates to 127.
        const std::uint64_t Sum = std::uint64_t(A) * W1 + std::uint64_t(B) * W2 + 32768;
        return int(std::min<std::uint64_t>(Sum >> 16, 255));
    };
    return RGB(Mix(GetRValue(C1), GetRValue(C2)), Mix(GetGValue(C1), GetGValue(C2)),
               Mix(GetBValue(C1), GetBValue(C2)));
}
