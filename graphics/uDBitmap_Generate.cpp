// The gradient and pattern generator behind the controls' backgrounds, and the standard
// window background built on it.
#include "uDBitmap.h"

#include "uDBitmap_Blend.h"

#include <cstring>
#include <vector>

using namespace Blend;

namespace {

using TWide = std::int64_t;

// A small, fast generator for the dithering and noise styles; they need no quality beyond
// looking random.
class TRandom {
public:
    // 0 … N − 1.
    int Below(TWide N) { return int((Next() * std::uint64_t(N)) >> 32); }

private:
    // A xorshift step whose upper 32 bits are handed out. Below multiplies them by N and keeps
    // what lies above bit 32, which scales them to 0 … N − 1 without a division.
    std::uint64_t Next()
    {
        FState ^= FState << 13;
        FState ^= FState >> 7;
        FState ^= FState << 17;
        return FState >> 32;
    }
    // The state must not be zero: shifts and XORs would keep it zero for good.
    std::uint64_t FState = 0x9E3779B97F4A7C15u;
};

// One generator per thread needs no lock. Its state runs on between calls, so repeated drawings
// get different noise, but every thread starts from the same seed.
thread_local TRandom Random;

int Channel(TPixel C, int I)
{
    return int(C >> (8 * I) & 0xFF);
}

TPixel Pack(TWide B0, TWide B1, TWide B2)
{
    // The formulas below may leave the byte range on either side; clamping here keeps one channel
    // from spilling into the next. The fourth byte is left zero.
    const auto Clamp = [](TWide B) { return TPixel(std::clamp<TWide>(B, 0, 255)); };
    return Clamp(B0) | Clamp(B1) << 8 | Clamp(B2) << 16;
}

// A / N with a random remainder added, so that ramps are dithered.
TWide Dither(TWide A, TWide N)
{
    // With A = 7 and N = 4 the remainder 0 gives 1 and the remainders 1 to 3 give 2, on average
    // 1.75, the exact quotient. Negative values are mirrored because division truncates towards
    // zero.
    const TWide R = Random.Below(N);
    return (A >= 0 ? A + R : A - R) / N;
}

// Each channel of the ramp (N − T) × From + T × To, over N, dithered.
TPixel DitheredRamp(TPixel From, TPixel To, TWide T, TWide N)
{
    TWide B[3];
    // The ends of the ramp are exact: at T = 0 the sum is N × From plus a remainder below N, which
    // divides back to From, and T = N gives To in the same way.
    for (int I = 0; I < 3; ++I)
        B[I] = Dither((N - T) * Channel(From, I) + T * Channel(To, I), N);
    return Pack(B[0], B[1], B[2]);
}

// Per-byte floor((A + B) / 2) of two pixels.
TPixel Average(TPixel A, TPixel B)
{
    // The masks stop a low bit from shifting into the byte below. The last term returns the 1 lost
    // when both bytes are odd: 255 and 255 give 127 + 127 + 1.
    return ((A & 0xFEFEFE) >> 1) + ((B & 0xFEFEFE) >> 1) + (A & B & 0x010101);
}

// The spectrum table of styles 0 and 1: ten runs of 256 bytes.
const std::array<std::uint8_t, 2560>& SpectrumBytes()
{
    static const std::array<std::uint8_t, 2560> Table = [] {
        enum TRun { High, Falling, Low, Rising };
        // One table serves three channels, read 512 bytes apart. At position 0 they are 255, 0 and
        // 0; at 256 the second channel has risen to 255, and the first then starts to fall.
        const TRun Runs[10] = {High, Falling, Low, Low, Rising, High, High, Falling, Low, Low};
        const auto Value = [](TRun Run, int I) {
            return Run == High ? 255 : Run == Falling ? 255 - I : Run == Rising ? I : 0;
        };
        std::array<std::uint8_t, 2560> T{};
        for (int Run = 0; Run < 10; ++Run)
            for (int I = 0; I < 256; ++I)
                T[std::size_t(Run * 256 + I)] = std::uint8_t(Value(Runs[Run], I));
        return T;
    }();
    return Table;
}

// The triangle wave of the line styles: 0 … 255 … 0 over 64 pixels.
TWide Wave(TWide T)
{
    // T must not be negative. 31 gives 248, 32 gives 511 − 256 = 255, 63 gives 7 and 64 starts
    // again at 0.
    const TWide J = (8 * T) % 512;
    return J < 256 ? J : 511 - J;
}

// Computes the pixels of one generator style over a W × H rectangle.
class TGenerator {
public:
    // Wm and Hm are the last column and row, the divisors of the ramps; they are at least 1, so a
    // rectangle one pixel wide or high does not divide by zero.
    TGenerator(TGenFunc Func, const std::array<TPixel, 4>& Colors, int W, int H)
        : FFunc(Func), C(Colors), W(W), H(H), Wm(std::max(W - 1, 1)), Hm(std::max(H - 1, 1))
    {
        if (Func != gfFade2x)
            return;
        // This style dithers once per column and once per row and later averages the two, which
        // takes W + H ramp values instead of ramps for every pixel.
        FColumnRamp.resize(std::size_t(W));
        FRowRamp.resize(std::size_t(H));
        for (int X = 0; X < W; ++X)
            FColumnRamp[std::size_t(X)] = DitheredRamp(C[0], C[1], X, Wm);
        for (int Y = 0; Y < H; ++Y)
            FRowRamp[std::size_t(Y)] = DitheredRamp(C[2], C[3], Y, Hm);
    }

    // Fills Row with the W pixels of row Y, the columns starting at FirstX and wrapping.
    void MakeRow(int Y, int FirstX, PPixel Row)
    {
        // Y must lie in 0 … H − 1 and FirstX in 0 … W − 1. The walk and the noise ignore the
        // position and simply draw the next random values.
        switch (FFunc) {
        case gfFade2x:
            return Each(Row, FirstX, [&](int X) {
                return Average(FColumnRamp[std::size_t(X)], FRowRamp[std::size_t(Y)]);
            });
        case gfNone:
            return Each(Row, FirstX, [&](int) { return C[0]; });
        case gfRandomLines:
            return Each(Row, FirstX, [&](int) { return Walk(); });
        case gfRandom:
            return Each(Row, FirstX, [&](int) { return Noise(); });
        case gfFadeHorz:
            return Each(Row, FirstX, [&](int X) { return DitheredRamp(C[0], C[1], X, Wm); });
        case gfFadeVert:
            return Each(Row, FirstX,
                        [&](int) { return DitheredRamp(C[2], C[3], Y, Hm); });
        default:
            return Each(Row, FirstX, [&](int X) { return Formula(X, Y); });
        }
    }

private:
    template <class TPixelAt>
    void Each(PPixel Row, int FirstX, TPixelAt PixelAt)
    {
        // Row is filled from its start while the column wraps: W = 4 and FirstX = 3 give the
        // columns 3, 0, 1, 2.
        for (int I = 0, X = FirstX; I < W; ++I) {
            Row[I] = PixelAt(X);
            if (++X == W)
                X = 0;
        }
    }

    // Style 8: each channel wanders from 127 by up to its colour's value in each direction.
    TPixel Walk()
    {
        for (int I = 0; I < 3; ++I) {
            const int Step = Channel(C[0], I);
            // The step lies between −Step and +Step, and a channel of 0 stays at 127. The walk
            // itself is not clamped, just the packed pixel, so it can stay beyond 0 or 255 for a
            // while. It carries on from row to row.
            FWalk[I] += Step - Random.Below(2 * TWide(Step) + 1);
        }
        return Pack(FWalk[0], FWalk[1], FWalk[2]);
    }

    // Style 9: each channel random up to its colour's value.
    TPixel Noise()
    {
        // The + 1 lets the colour's own value come up; a channel of 0 stays 0.
        return Pack(Random.Below(Channel(C[0], 0) + 1), Random.Below(Channel(C[0], 1) + 1),
                    Random.Below(Channel(C[0], 2) + 1));
    }

    TPixel Formula(TWide X, TWide Y) const;
    TPixel ColourLines(TWide T, TWide Along0, TWide Along1) const;

    TGenFunc FFunc;
    std::array<TPixel, 4> C;
    // Kept in 64 bits so that the products of sizes, positions and channel values do not overflow.
    TWide W, H, Wm, Hm;
    std::vector<TPixel> FColumnRamp, FRowRamp;
    TWide FWalk[3] = {127, 127, 127};
};

// Styles 6 and 7: colour C2 fading with T, C0 and C1 waved along the two directions.
TPixel TGenerator::ColourLines(TWide T, TWide Wave0, TWide Wave1) const
{
    // The three shares are added, not averaged, so bright colours can exceed 255 and are cut off
    // by Pack.
    TWide B[3];
    for (int I = 0; I < 3; ++I)
        B[I] = (T * Channel(C[2], I)) / 256 + (Channel(C[0], I) * Wave0) / 256 +
               (Channel(C[1], I) * Wave1) / 256;
    return Pack(B[0], B[1], B[2]);
}

// The styles that are a closed formula of the position.
TPixel TGenerator::Formula(TWide X, TWide Y) const
{
    // U falls from 2W − 2 in the first column to 0 in the last, V likewise down the rows. For W =
    // 4, U is 6, 4, 2, 0, to be taken over 2W = 8.
    const TWide U = std::abs(2 * W - 2 - 2 * X), V = std::abs(2 * H - 2 - 2 * Y);
    const auto& Spectrum = SpectrumBytes();
    TWide B[3];
    switch (FFunc) {
    case gfSpecHorz:
    case gfSpecVert: {
        // X is below W and Y below H, so P is at most 1535, and P + 1024 at most 2559, the last
        // byte of the table.
        const std::size_t P = std::size_t(FFunc == gfSpecHorz ? X * 1536 / W : Y * 1536 / H);
        return Pack(Spectrum[P], Spectrum[P + 1024], Spectrum[P + 512]);
    }
    case gfTriaHorz:
        // Each channel is brightest at its own point: the top left corner, the middle of the
        // bottom edge and the top right corner. The constants exceed 255, so Pack flattens a patch
        // around each peak.
        return Pack(355 - (256 * X) / W - (256 * Y) / H,
                    320 - (256 * (Hm - Y)) / H - (128 * std::abs(2 * X - Wm)) / W,
                    355 - (256 * (Wm - X)) / W - (256 * Y) / H);
    case gfTriaVert:
        // The same idea turned sideways: the peaks lie at the top left, the middle of the right
        // edge and the bottom left.
        return Pack(355 - (256 * Y) / H - (256 * X) / W,
                    320 - (256 * (Wm - X)) / W - (256 * std::abs(Y - Hm / 2)) / H,
                    355 - (256 * (Hm - Y)) / H - (256 * X) / W);
    case gfLineHorz:
        return Pack(Wave(Y), Wave(X), (256 * (Hm - Y)) / H);
    case gfLineVert:
        return Pack(Wave(X), Wave(Y), (256 * (Wm - X)) / W);
    case gfCLineHorz:
        return ColourLines((256 * (Hm - Y)) / H, Wave(Y), Wave(X));
    case gfCLineVert:
        return ColourLines((256 * (Wm - X)) / W, Wave(X), Wave(Y));
    case gfFadeIOH:
        // C[1] fades out to the right and C[0] downwards; the two are added, so the top left is
        // brightest.
        for (int I = 0; I < 3; ++I)
            B[I] = (U * Channel(C[1], I)) / (2 * W) + (V * Channel(C[0], I)) / (2 * H);
        return Pack(B[0], B[1], B[2]);
    case gfFadeIOV:
        // The complements of U and V make C[3] grow to the right and C[2] downwards.
        for (int I = 0; I < 3; ++I)
            B[I] = ((2 * W - U) * Channel(C[3], I)) / (2 * W) +
                   ((2 * H - V) * Channel(C[2], I)) / (2 * H);
        return Pack(B[0], B[1], B[2]);
    default: // gfFade2xx
        // A blend from C[1] to C[3] across is added to one from C[0] to C[2] down. Their sum is
        // not halved, so bright colours saturate.
        for (int I = 0; I < 3; ++I)
            B[I] = (U * Channel(C[1], I) + (2 * W - U) * Channel(C[3], I)) / (2 * W) +
                   (V * Channel(C[0], I) + (2 * H - V) * Channel(C[2], I)) / (2 * H);
        return Pack(B[0], B[1], B[2]);
    }
}

TWide Modulo(TWide A, TWide N)
{
    // The remainder of a negative A is negative in C++; adding N brings it into 0 … N − 1, so −1
    // with N = 5 gives 4.
    const TWide R = A % N;
    return R < 0 ? R + N : R;
}

} // namespace

bool TDBitmap::GenerateRGB(TGenFunc Func, const TGenColors& Colors, TEffect Effect,
                           const TInterruptProcedure& Interrupt)
{
    return GenerateRGBEx(0, 0, FWidth - 1, FHeight - 1, Func, Colors, Effect, 0, Interrupt);
}

bool TDBitmap::GenerateRGBEx(int X1, int Y1, int X2, int Y2, TGenFunc Func,
                             const TGenColors& Colors, TEffect Effect, int Offset,
                             const TInterruptProcedure& Interrupt)
{
    const TRect R = ClippedRect(X1, Y1, X2, Y2);
    // True also stands for "nothing to draw"; false is returned solely when the callback
    // interrupts.
    if (!FData || Func > gfNone || R.Right < R.Left || R.Bottom < R.Top)
        return true;
    const int W = R.Right - R.Left + 1, H = R.Bottom - R.Top + 1;
    // The generator gets the clipped size, so a gradient spans the part that is drawn and not the
    // full rectangle asked for.
    TGenerator Generator(Func,
                         {ColorToRGBStack(Colors[0]), ColorToRGBStack(Colors[1]),
                          ColorToRGBStack(Colors[2]), ColorToRGBStack(Colors[3])},
                         W, H);
    const bool Skip = Transparent && TransparentColor != 0x02000000;
    const TSkipDest SkipClear{ColorToRGBStack(TransparentColor)};
    // Rows are made in a buffer first, so an effect can combine them with the pixels already in
    // the bitmap.
    std::vector<TPixel> Row(static_cast<std::size_t>(W));
    PPixel Out = GetPixelAddr(R.Left, R.Top);
    for (int Y = 0; Y < H; ++Y, Out = NextRow(Out, FByteX)) {
        // Rows finished before an interruption stay in the bitmap.
        if (Interrupted(Interrupt, Y, H))
            return false;
        // Offset scrolls the pattern along both axes with wrap-around: with H = 10 and Offset = −3
        // the top row shows pattern row 7. The sum is taken in 64 bits because Offset may be near
        // the int limits.
        Generator.MakeRow(int(Modulo(TWide(Y) + Offset, H)), int(Modulo(Offset, W)), Row.data());
        if (Effect == ef16 && !Skip) {
            std::memcpy(Out, Row.data(), Row.size() * sizeof(TPixel));
            continue;
        }
        VisitEffect(Effect, brRounding, [&](auto Op) {
            if (Skip)
                BlendRow(Out, Row.data(), W, Op, SkipClear);
            else
                BlendRow(Out, Row.data(), W, Op, TSkipNone{});
        });
    }
    return true;
}

void TDBitmap::FormBitmap(TColor Color)
{
    const TColor Light = LighterColor(Color), Dark = DarkerColor(Color);
    // Both pairs run from light to dark, so the background darkens from the top left to the bottom
    // right.
    GenerateRGB(gfFade2x, {Light, Dark, Light, Dark}, ef16);
    // The texture goes on last, at 4 sixteenths, so the gradient shows through; without a texture
    // the gradient stands alone.
    if (const TDBitmap* Texture = FormTexture())
        this->Texture(Texture, ef04);
}
