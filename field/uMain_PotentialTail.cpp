// The potential of eight cells from their products of squared distances, with its error bound,
// settled to colour steps (compiled for AVX-512, without fused multiply-adds).
//
// Error bound. The plain loop of the tiles bounds the error of L = ln(M+ / M-) + e ln 2 as
// Fixed + 2u|e ln 2| + u|L|: Fixed covers the squared distances, the products, the division and
// the model's own extended sum, 2u|e ln 2| the power of two times ln 2 rounded, u|L| the final
// addition and a logarithm correct to within half a unit in the last place. The vector logarithm
// used here is correct to within one unit in the last place (2u relative) of ln(M+ / M-) =
// L - e ln 2, which adds 2u(|L| + |e ln 2|) to the bound. The potential -K/2 L and the interval
// handed to the settling then take the same widening as in the plain loop.
#include "uMain_SettleLanes.h"

#include <sleef.h>

using namespace settle_lanes;

int PotentialTailAvx512(const TPotentialLanes& Lanes, const TSettleRule& Rule, int Count, std::int16_t* Values,
                        int* Open)
{
    constexpr double Ln2 = 0.693147180559945309417;
    int Opened = 0;
    for (int B = 0; B < Count; B += 8) {
        const TVI E = (TVI)_mm512_loadu_si512(Lanes.Exponent[0] + B) - (TVI)_mm512_loadu_si512(Lanes.Exponent[1] + B);
        const TV Powers = (TV)_mm512_cvtepi64_pd((__m512i)E) * Ln2;
        const TV Ratio = Load(Lanes.Mantissa[0] + B) / Load(Lanes.Mantissa[1] + B);
        const TV L = (TV)Sleef_logd8_u10avx512f((__m512d)Ratio) + Powers;
        const TV Fi = -Lanes.ScaleK * L;
        const TV LogError = Lanes.FixedLogError + 4 * U * Abs(Powers) + 3 * U * Abs(L);
        const TV Bound = 2 * (Lanes.ScaleK * (1 + 8 * U) * LogError + 8 * U * Abs(Fi));
        unsigned OpenLanes = 0;
        const TV Steps = Settle(Fi, Bound, Rule, OpenLanes);
        Opened += Put(Steps, OpenLanes, B, Count - B < 8 ? Count - B : 8, Values, Open + Opened);
    }
    return Opened;
}
