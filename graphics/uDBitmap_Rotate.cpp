// The rotating, mirroring, scaling and shearing copy of a whole bitmap about the centre.
#include "uDBitmap.h"

#include "uDBitmap_Blend.h"

#include <cmath>
#include <numbers>

using namespace Blend;

namespace {

// 32767 × sine of i / 1024 of a full turn, rounded.
const std::array<std::int16_t, 1024>& SineTable()
{
    static const std::array<std::int16_t, 1024> Table = [] {
        std::array<std::int16_t, 1024> Values{};
        for (int I = 0; I < 1024; ++I)
            Values[std::size_t(I)] =
                std::int16_t(std::lround(32767.0 * std::sin(2.0 * std::numbers::pi * I / 1024.0)));
        return Values;
    }();
    return Table;
}

// A table entry with this bit set adds the angle to its fixed index.
constexpr int A = 0x10000;

// Per kind the sine-table indexes of the four coefficients T1 … T4 of
// X = F × S[T1] + V × S[T3], Y = F × S[T2] + V × S[T4].
constexpr int KindIndexes[15][4] = {
    {A + 256, A + 512, A, A + 256},       {A + 256, A, A + 768, A},
    {256, A, 768, A},                     {256, 0, 0, A},
    {A + 256, 0, 0, A},                   {A, 0, 0, A},
    {256, A + 512, A, 256},               {256, A + 768, A, 256},
    {A + 256, A + 512, A, A + 768},       {A + 256, A + 768, A, A + 256},
    {A + 512, A + 512, A + 256, A + 512}, {A + 256, 512, A, A + 256},
    {A, A + 768, 0, A},                   {A + 768, A + 512, A, 512},
    {A + 768, A, A + 512, A + 256},
};

std::int64_t Coefficient(int Entry, int Angle)
{
    const int Index = ((Entry & A) ? Angle : 0) + (Entry & 0xFFFF);
    return SineTable()[std::size_t(Index & 1023)];
}

} // namespace

void TDBitmap::RotatedBmp(const TDBitmap* BmpS, int Kind, int Angle, TEffect Effect)
{
    if (Effect == ef00 || Kind < 0 || Kind > 14 || !BmpS || BmpS->Empty() || Empty())
        return;
    if (BmpS != this) {
        RotateFrom(*BmpS, Kind, Angle, Effect);
        return;
    }
    // Turning a bitmap onto itself goes through a purple-filled copy that then replaces it.
    TDBitmap Result;
    Result.ChangeRB = ChangeRB;
    if (!Result.SetSize(FWidth, FHeight, 0x800080))
        return;
    Result.RotateFrom(*this, Kind, Angle, Effect);
    Result.Transparent = Transparent;
    Result.TransparentColor = TransparentColor;
    Swap(Result);
}

void TDBitmap::RotateFrom(const TDBitmap& Source, int Kind, int Angle, TEffect Effect)
{
    const int* T = KindIndexes[Kind];
    const std::int64_t S1 = Coefficient(T[0], Angle), S2 = Coefficient(T[1], Angle),
                       S3 = Coefficient(T[2], Angle), S4 = Coefficient(T[3], Angle);
    const std::int64_t CentreX = std::int64_t(FWidth / 2) * 65536,
                       CentreY = std::int64_t(FHeight / 2) * 65536;
    const int SW = Source.Width(), SH = Source.Height();
    const bool Skip = Source.Transparent;
    const TPixel Clear = Source.ColorToRGBStack(Source.TransparentColor);
    VisitEffect(Effect, brRotated, [&](auto Op) {
        for (int Y = 0; Y < SH; ++Y) {
            const TPixel* In = Source.GetPixelAddr(0, Y);
            const std::int64_t V = 2 * std::int64_t(Y) - (SH - 1);
            for (int X = 0; X < SW; ++X) {
                const std::int64_t F = 2 * std::int64_t(X) - (SW - 1);
                // Truncating divisions, as the odd-size behaviour of the turned picture shows.
                const std::int64_t DX = (F * S1 + V * S3 + CentreX) / 65536;
                const std::int64_t DY = (F * S2 + V * S4 + CentreY) / 65536;
                if (DX < 0 || DX >= FWidth || DY < 0 || DY >= FHeight)
                    continue;
                if (Skip && (In[X] & ColourBytes) == Clear)
                    continue;
                const PPixel Out = GetPixelAddr(int(DX), int(DY));
                *Out = Op(*Out, In[X]);
            }
        }
    });
}
