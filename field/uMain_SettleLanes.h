// Eight cells' values and error bounds to colour steps, for the kernels compiled for AVX-512. The
// rule is the tiles' own: the interval Value ± Bound, widened by a few roundings of the division
// by the step, must round to one step once both ends are saturated by the scale. Only intrinsics
// and vector extensions here: nothing of this header may be shared with code compiled for other
// processors.
#pragma once

#include "uMain_Tails.h"

#include <immintrin.h>
#include <sleef.h>

namespace settle_lanes {

using TV = double __attribute__((vector_size(64)));
using TVI = long long __attribute__((vector_size(64)));

constexpr double U = 0x1p-53;
constexpr double UL = 0x1p-64;

static inline TV Load(const double* P)
{
    return (TV)_mm512_loadu_pd(P);
}

static inline TV Splat(double X)
{
    return TV{} + X;
}

static inline TV Abs(TV X)
{
    return (TV)((TVI)X & 0x7FFFFFFFFFFFFFFFLL);
}

static inline TV Min(TV A, TV B)
{
    return A < B ? A : B;
}

static inline TV Max(TV A, TV B)
{
    return A > B ? A : B;
}

// Rounds to the nearest whole number, ties to even, for |X| below 2^51: adding 1.5 * 2^52 leaves
// no fraction bits, so the sum itself is rounded by the processor's default rounding.
static inline TV RoundEven(TV X)
{
    constexpr double Shift = 0x1.8p52;
    return (X + Shift) - Shift;
}

// The colour step of one end of the intervals under Rule, moved outward (Direction -1 or +1) by
// a few roundings, as the tiles' plain rule does; the logarithm is SLEEF's, within one unit in
// the last place.
static inline TV EndStep(TV V, double Direction, const TSettleRule& Rule)
{
    constexpr double Limit = 1e15;
    TV L = V;
    double Absolute = 0x1p-1000;
    if (Rule.Logarithmic) {
        L = (TV)Sleef_log10d8_u10avx512f((__m512d)Max(V, Splat(SmallestLogValue)));
        Absolute += 0x1p-50 / Rule.Step;
    }
    // The reciprocal of the step adds two roundings to the one of a division, far within the
    // slack of eight.
    const TV Slack = (Abs(L) + __builtin_fabs(Rule.Offset)) * (0x1p-50 / Rule.Step) + Absolute;
    TV X = (L - Rule.Offset) * (1 / Rule.Step) + Direction * Slack;
    X = Min(Max(X, Splat(-Limit)), Splat(Limit));
    X = RoundEven(X);
    return Min(Max(X, Splat(Rule.Lowest)), Splat(Rule.Highest));
}

// The saturated step of each end of the interval; Open gets a bit per lane that the interval
// does not settle, or whose value or bound is not finite.
static inline TV Settle(TV Value, TV Bound, const TSettleRule& Rule, unsigned& Open)
{
    const __mmask8 Finite = _mm512_cmp_pd_mask((__m512d)Abs(Value), _mm512_set1_pd(__builtin_inf()), _CMP_LT_OQ) &
                            _mm512_cmp_pd_mask((__m512d)Abs(Bound), _mm512_set1_pd(__builtin_inf()), _CMP_LT_OQ);
    const TV VLow = EndStep(Value - Bound, -1, Rule), VHigh = EndStep(Value + Bound, 1, Rule);
    const __mmask8 Same = _mm512_cmp_pd_mask((__m512d)VLow, (__m512d)VHigh, _CMP_EQ_OQ);
    Open = unsigned(__mmask8(~(Finite & Same)));
    return VLow;
}

// Stores the settled steps of the first Count (at most eight) lanes from column First on, and the
// columns of the open ones; returns the number of open columns added. The steps lie within the
// range of a 16-bit value: the settling saturated them.
static inline int Put(TV Steps, unsigned Open, int First, int Count, std::int16_t* Values, int* OpenColumns)
{
    const __mmask8 Stored = __mmask8((1u << Count) - 1);
    _mm_mask_storeu_epi16(Values + First, Stored, _mm512_cvtepi64_epi16(_mm512_cvtpd_epi64((__m512d)Steps)));
    int Added = 0;
    for (unsigned Left = Open & Stored; Left != 0; Left &= Left - 1)
        OpenColumns[Added++] = First + __builtin_ctz(Left);
    return Added;
}

} // namespace settle_lanes
