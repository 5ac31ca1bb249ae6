// The per-pixel effects of the drawing operations, the row loops that apply them and the
// progress check (internal to the bitmap's own sources).
#pragma once

#include "uDBitmap.h"

#include <algorithm>

namespace Blend {

inline constexpr TPixel ColourBytes = 0x00FFFFFF;
inline constexpr TPixel FourthByte = 0xFF000000;

// Which rule ef01 … ef15 follow: fills and copies truncate, single pixels and the generator's
// rows round; the rotated copy writes only the colour bytes with ef16.
enum TBlendRule { brTruncating, brRounding, brRotated };

// K sixteenths of S over D in every colour byte, plus Bias sixteenths (8 rounds, 0 truncates).
// Red and blue are computed side by side in one word: 16 × 255 + 8 cannot reach the next one.
struct TMix {
    TPixel K;
    TPixel Bias;
    TPixel operator()(TPixel D, TPixel S) const
    {
        const TPixel RB = ((S & 0xFF00FF) * K + (D & 0xFF00FF) * (16 - K) + Bias * 0x010001) >> 4;
        const TPixel G = ((S & 0x00FF00) * K + (D & 0x00FF00) * (16 - K) + (Bias << 8)) >> 4;
        return (D & FourthByte) | (RB & 0xFF00FF) | (G & 0x00FF00);
    }
};

// Applies Op to each of the three colour bytes; the fourth byte of D stays.
template <class TByteOp>
TPixel PerByte(TPixel D, TPixel S, TByteOp Op)
{
    TPixel Result = D & FourthByte;
    for (int Shift = 0; Shift < 24; Shift += 8)
        Result |= TPixel(Op(int(D >> Shift & 0xFF), int(S >> Shift & 0xFF))) << Shift;
    return Result;
}

struct TCopy {
    TPixel operator()(TPixel, TPixel S) const { return S; }
};
struct TCopyColour {
    TPixel operator()(TPixel D, TPixel S) const { return (D & FourthByte) | (S & ColourBytes); }
};
struct TAdd {
    TPixel operator()(TPixel D, TPixel S) const
    {
        return PerByte(D, S, [](int A, int B) { return std::min(A + B, 255); });
    }
};
struct TSub {
    TPixel operator()(TPixel D, TPixel S) const
    {
        return PerByte(D, S, [](int A, int B) { return std::max(A - B, 0); });
    }
};
struct TAdd127 {
    TPixel operator()(TPixel D, TPixel S) const
    {
        return PerByte(D, S, [](int A, int B) { return std::clamp(A + B - 127, 0, 255); });
    }
};
struct TSub127 {
    TPixel operator()(TPixel D, TPixel S) const
    {
        return PerByte(D, S, [](int A, int B) { return std::clamp(A - B + 127, 0, 255); });
    }
};
struct TXorColour {
    TPixel operator()(TPixel D, TPixel S) const { return D ^ (S & ColourBytes); }
};
struct TXorAll {
    TPixel operator()(TPixel D, TPixel S) const { return D ^ S; }
};
struct TNeg {
    TPixel operator()(TPixel D, TPixel S) const
    {
        return PerByte(D, S, [](int A, int) { return A < 127 ? 255 : 0; });
    }
};

// Calls Visit with the operation of Effect under Rule; nothing for ef00 and efDif, which
// leave every pixel as it is.
template <class TVisitor>
void VisitEffect(TEffect Effect, TBlendRule Rule, TVisitor&& Visit)
{
    switch (Effect) {
    case ef00:
    case efDif:
        return;
    case ef16:
        return Rule == brRotated ? Visit(TCopyColour{}) : Visit(TCopy{});
    case efAdd:
        return Visit(TAdd{});
    case efSub:
        return Visit(TSub{});
    case efAdd127:
        return Visit(TAdd127{});
    case efSub127:
        return Visit(TSub127{});
    case efXor:
        return Rule == brRounding ? Visit(TXorAll{}) : Visit(TXorColour{});
    case efNeg:
        return Visit(TNeg{});
    default: {
        const TPixel K = Effect;
        // The rounding rule's half blend alone truncates.
        const TPixel Bias = Rule == brRounding && K != 8 ? 8 : 0;
        return Visit(TMix{K, Bias});
    }
    }
}

// Which pixels an operation leaves untouched, given the destination and the source pixel:
// none, those whose source or those whose destination has one colour (three bytes compared).
struct TSkipNone {
    bool operator()(TPixel, TPixel) const { return false; }
};
struct TSkipSource {
    TPixel Colour;
    bool operator()(TPixel, TPixel S) const { return (S & ColourBytes) == Colour; }
};
struct TSkipDest {
    TPixel Colour;
    bool operator()(TPixel D, TPixel) const { return (D & ColourBytes) == Colour; }
};

// D[i] = Op(D[i], C) for Count pixels, except those Skip picks out.
template <class TOp, class TSkip>
void FillRow(PPixel D, TPixel C, int Count, TOp Op, TSkip Skip)
{
    for (int I = 0; I < Count; ++I)
        if (!Skip(D[I], C))
            D[I] = Op(D[I], C);
}

// D[i] = Op(D[i], S[i]) for Count pixels, except those Skip picks out.
template <class TOp, class TSkip>
void BlendRow(PPixel D, const TPixel* S, int Count, TOp Op, TSkip Skip)
{
    for (int I = 0; I < Count; ++I)
        if (!Skip(D[I], S[I]))
            D[I] = Op(D[I], S[I]);
}

// The next row down: rows are bottom-up, so the address falls by ByteX.
inline PPixel NextRow(PPixel Row, int ByteX)
{
    return reinterpret_cast<PPixel>(reinterpret_cast<std::uint8_t*>(Row) - ByteX);
}

inline const TPixel* NextRow(const TPixel* Row, int ByteX)
{
    return reinterpret_cast<const TPixel*>(reinterpret_cast<const std::uint8_t*>(Row) - ByteX);
}

// Asks the progress callback, if any, whether to stop before row Row of Rows.
inline bool Interrupted(const TInterruptProcedure& Interrupt, int Row, int Rows)
{
    const std::int64_t Done = std::int64_t(Row) * 1024;
    return Interrupt && Interrupt(int(Done / Rows), int(Done % Rows));
}

} // namespace Blend
