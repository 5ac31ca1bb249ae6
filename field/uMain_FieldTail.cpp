// The field strength of eight cells from their sums over the charges, with its error bound,
// settled to colour steps (compiled for AVX-512, without fused multiply-adds).
//
// Error bound, as in the plain loop of the tiles: every term (P - C) / d² is within about eleven
// roundings of its exact value (sixteen allowed) and the sums add one rounding per term, both
// relative to the sum of the terms' magnitudes; that sum is at most sqrt(2) times the sum of
// 1 / d, which Cauchy-Schwarz bounds by sqrt(n sum 1 / d²). Square roots, products and sums round here as
// there (no multiply-add is fused); the root of that bound is taken from above. A cell with a
// charge at the wire's radius within the rounding is left open.
#include "uMain_SettleLanes.h"

using namespace settle_lanes;

namespace {

// At least the square root of X (X at least zero): X times the approximate reciprocal root,
// which lies within 2^-14 of the exact one, rounded once and widened by 2^-12.
inline TV UpperRoot(TV X)
{
    const TV Y = Max(X, Splat(0x1p-1000));
    return Y * (TV)_mm512_rsqrt14_pd((__m512d)Y) * (1 + 0x1p-12);
}

} // namespace

int FieldTailAvx512(const TFieldLanes& Lanes, const TSettleRule& Rule, int Count, std::int16_t* Values, int* Open)
{
    int Opened = 0;
    for (int B = 0; B < Count; B += 8) {
        const TV SX = Load(Lanes.SX + B), SY = Load(Lanes.SY + B);
        const TV E = Lanes.ScaleK * (TV)_mm512_sqrt_pd((__m512d)(SX * SX + SY * SY));
        const TV Sum = Lanes.Charges * Load(Lanes.SumInverse + B);
        const TV Magnitudes = UpperRoot(2 * Sum * (1 + 16 * U));
        const TV Error = (Lanes.Charges + 16) * 1.02 * (U + UL) * Magnitudes + Lanes.AbsoluteError;
        const TV Bound = 2 * (Lanes.ScaleK * (1 + 8 * U) * Error + 8 * U * E);
        unsigned OpenLanes = 0;
        const TV Steps = Settle(E, Bound, Rule, OpenLanes);
        OpenLanes |= _mm512_cmp_pd_mask((__m512d)Load(Lanes.Gap + B), _mm512_set1_pd(Lanes.RadiusGap), _CMP_LE_OQ);
        Opened += Put(Steps, OpenLanes, B, Count - B < 8 ? Count - B : 8, Values, Open + Opened);
    }
    return Opened;
}
