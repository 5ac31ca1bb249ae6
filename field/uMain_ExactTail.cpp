// The exact solution for eight cells of a row at once, with the error bounds of the plain loop,
// settled to colour steps (compiled for AVX-512, without fused multiply-adds).
//
// The formulas, their order of operations and the bounds are those of the plain loop over the
// cells (the conformal map's potential and field strength of each wire, the error of every
// input followed through the sensitivity of each term, widened by the same safety factor); the
// map's part that belongs to the cell alone (its distance from the apex, its argument, sin(p
// theta) and ln r) is taken once per cell for both wires. Error bound: the elementary operations
// round as in the plain loop, since no multiply-add is fused here. The library functions are
// SLEEF's vector functions, each within one unit in the last place (log, log1p, exp, sinh,
// atan2, sine and cosine; hypot within half a unit, sqrt(x² + y²) within one); the plain loop's bounds allow every
// function at least that: each logarithm 8 roundings of its magnitude, each argument and angle
// 8 to 16 roundings, sin(p theta) 8, the potential's log1p 2. Cells that the plain loop hands to
// the model (at the apex, next to the cut, within a wire's radius, a non-finite s) are left open.
#include "uMain_SettleLanes.h"

#include <sleef.h>

using namespace settle_lanes;

namespace {

constexpr double Pi = 3.141592653589793238;
constexpr double TwoPi = 2 * Pi;
constexpr double Ln2 = 0.693147180559945309417;

struct TCell {
    TV X, Y, R, Theta, SinP, LogR;
};

// A wire seen from the cells, as the plain loop's view of a wire.
struct TWireView {
    TV DX, DY, D2, S, Phi, Psi, Sh, E, Ch, SPsi, CPsi, SPhi, CPhi, A, B;
    TV ErrS, ErrPhi, ErrPsi, ErrSin;
};

inline TV Sqrt(TV X)
{
    return (TV)_mm512_sqrt_pd((__m512d)X);
}

inline TV Select(__mmask8 Mask, TV IfSet, TV Otherwise)
{
    return (TV)_mm512_mask_blend_pd(Mask, (__m512d)Otherwise, (__m512d)IfSet);
}

inline __mmask8 Less(TV A, TV B)
{
    return _mm512_cmp_pd_mask((__m512d)A, (__m512d)B, _CMP_LT_OQ);
}

// Upper bound of |ln X| from the exponent alone: (|exponent| + 1) 0.7; infinite for 0.
inline TV LogBound(TV X)
{
    return (Abs((TV)_mm512_getexp_pd((__m512d)X)) + 1) * 0.7;
}

TCell CellOf(const TExactLanes& L, TV X)
{
    TCell C;
    C.X = X;
    C.Y = Splat(L.Y);
    // sqrt(x² + y²) is within one unit in the last place where the squares neither overflow
    // nor lose bits to underflow; elsewhere hypot takes the lanes.
    C.R = Sqrt(C.X * C.X + C.Y * C.Y);
    const TV Larger = Max(Abs(C.X), Abs(C.Y));
    const __mmask8 Safe = Less(Splat(0x1p-480), Larger) & Less(Larger, Splat(0x1p480));
    if (Safe != 0xFF)
        C.R = Select(Safe, C.R, (TV)Sleef_hypotd8_u05avx512f((__m512d)C.X, (__m512d)C.Y));
    const TV Theta = (TV)Sleef_atan2d8_u10avx512f((__m512d)C.Y, (__m512d)C.X);
    C.Theta = Select(_mm512_cmp_pd_mask((__m512d)Theta, _mm512_set1_pd(L.Cut), _CMP_LE_OQ), Theta + TwoPi, Theta);
    // sin(p theta) from the nearer side, so that it is 0 on both.
    const __mmask8 Far = Less(Splat(L.Alpha / 2), C.Theta);
    const TV Angle = Select(Far, L.P * (L.Alpha - C.Theta), L.P * C.Theta);
    C.SinP = (TV)Sleef_sind8_u10avx512f((__m512d)Angle);
    C.LogR = L.Field ? (TV)Sleef_logd8_u10avx512f((__m512d)C.R) : TV{};
    return C;
}

TWireView ViewOf(const TExactLanes& L, const TExactWireLanes& W, const TCell& C)
{
    TWireView V;
    V.DX = C.X - W.X;
    V.DY = C.Y - W.Y;
    V.D2 = V.DX * V.DX + V.DY * V.DY;
    const TV Q = (V.DX * (C.X + W.X) + V.DY * (C.Y + W.Y)) / (C.R + W.R) / W.R;
    const TV Log = (TV)Sleef_log1pd8_u10avx512f((__m512d)Q);
    TV Delta = (TV)Sleef_atan2d8_u10avx512f((__m512d)(V.DY * W.X - V.DX * W.Y), (__m512d)(C.X * W.X + C.Y * W.Y));
    Delta += TwoPi * RoundEven((C.Theta - W.Theta - Delta) / TwoPi);
    V.S = L.P * Log;
    V.Phi = L.P * Delta;
    V.Psi = L.P * (C.Theta + W.Theta);
    V.Sh = (TV)Sleef_sinhd8_u10avx512f((__m512d)(V.S / 2));
    V.E = V.Sh * V.Sh;
    V.Ch = Sqrt(1 + V.E);
    const Sleef___m512d_2 Phi = Sleef_sincosd8_u10avx512f((__m512d)(V.Phi / 2));
    V.SPhi = (TV)Phi.x;
    V.CPhi = (TV)Phi.y;
    V.B = V.SPhi * V.SPhi;
    if (L.Field) {
        const Sleef___m512d_2 Psi = Sleef_sincosd8_u10avx512f((__m512d)(V.Psi / 2));
        V.SPsi = (TV)Psi.x;
        V.CPsi = (TV)Psi.y;
        V.A = V.SPsi * V.SPsi;
    }
    // The rounding errors of s, phi, psi and sin(p theta).
    const TV Theta = 8 * U * (Abs(C.Theta) + 1);
    const TV DeltaError = 16 * U * (2 + C.R / W.R + W.R / C.R);
    const TV Ratio = (C.R + W.R) / Min(C.R, Splat(W.R));
    V.ErrS = L.P * (8 * U * Ratio + 2 * U * Abs(V.S / L.P)) + 2 * U * Abs(V.S);
    V.ErrPhi = L.P * DeltaError + 2 * U * Abs(V.Phi);
    V.ErrPsi = L.P * 2 * Theta + 2 * U * Abs(V.Psi);
    V.ErrSin = L.P * Theta + 8 * U;
    return V;
}

// The lanes where the plain loop would not trust the double formulas.
__mmask8 Irregular(const TExactLanes& L, const TCell& C, const TWireView& V)
{
    const __mmask8 Regular = Less(Splat(1e-100), C.R) & Less(Splat(L.CutMargin), C.Theta - L.Cut) &
                             Less(Splat(L.CutMargin), L.Cut + TwoPi - C.Theta) & Less(Splat(L.R2), V.D2) &
                             Less(Abs(V.S), Splat(__builtin_inf()));
    return __mmask8(~Regular);
}

// Adds the wire's potential to Fi and its error bound to Error.
void AddPotential(const TExactWireLanes& W, const TCell& C, const TWireView& V, TV& Fi, TV& Error)
{
    const TV D = V.E + V.B;
    const TV N = C.SinP * W.SinP;
    const TV DN = __builtin_fabs(W.SinP) * V.ErrSin + Abs(C.SinP * W.SinP) * 2 * U + 2 * U * Abs(N);
    const TV DD = Sqrt(V.E) * Sqrt(1 + V.E) * V.ErrS + Sqrt(V.B) * V.ErrPhi + 8 * U * D;
    const TV X = N / D;
    const TV DX = DN / D + Abs(X) * (DD / D + 2 * U);
    const TV F = (TV)Sleef_log1pd8_u10avx512f((__m512d)X);
    // Where X's error reaches -1 the logarithm has no bound.
    const TV Room = 1 + X - DX;
    const TV DF = Select(Less(TV{}, Room), DX / Room + 2 * U * Abs(F), Splat(__builtin_inf()));
    const TV Value = W.K / 2 * F;
    const TV Bound = __builtin_fabs(W.K) / 2 * DF + 2 * U * Abs(Value);
    // Beyond the range of double the term is below e^-700 of the wire's scale.
    const __mmask8 Finite = Less(Abs(D), Splat(__builtin_inf()));
    Fi += Select(Finite, Value, TV{});
    Error += Select(Finite, Bound, Splat(__builtin_fabs(W.K) * 1e-300));
}

// ln |sinh((s + i a)/2)| and its argument, as the plain loop takes them.
void LogSinh(const TWireView& V, TV Angle, TV SinHalf, TV CosHalf, TV B, TV& LogAbs, TV& Arg)
{
    const __mmask8 Near = _mm512_cmp_pd_mask((__m512d)Abs(V.S), _mm512_set1_pd(50), _CMP_LE_OQ);
    const TV NearLog = (TV)Sleef_logd8_u10avx512f((__m512d)(V.E + B)) / 2;
    const TV NearArg = (TV)Sleef_atan2d8_u10avx512f((__m512d)(V.Ch * SinHalf), (__m512d)(V.Sh * CosHalf));
    const TV FarArg = Select(Less(TV{}, V.S), Angle / 2, Pi - Angle / 2);
    LogAbs = Select(Near, NearLog, Abs(V.S) / 2 - Ln2);
    Arg = Select(Near, NearArg, FarArg);
}

// Adds the wire's field strength to (SX, SY) and its error bound to Error.
void AddField(const TExactLanes& L, const TExactWireLanes& W, const TCell& C, const TWireView& V, TV& SX, TV& SY,
              TV& Error)
{
    const double Coefficient = W.K * L.P * W.SinP / 2;
    TV Log1, Arg1, Log2, Arg2;
    LogSinh(V, V.Phi, V.SPhi, V.CPhi, V.B, Log1, Arg1);
    LogSinh(V, V.Psi, V.SPsi, V.CPsi, V.A, Log2, Arg2);
    const TV Magnitude = (TV)Sleef_expd8_u10avx512f((__m512d)(W.LogCoefficient - C.LogR - Log1 - Log2));
    const TV Arg = -Pi / 2 - C.Theta - Arg1 - Arg2 + (Coefficient < 0 ? Pi : 0);
    const Sleef___m512d_2 Direction = Sleef_sincosd8_u10avx512f((__m512d)Arg);
    const TV EX = -Magnitude * (TV)Direction.y, EY = Magnitude * (TV)Direction.x;
    const TV Logs = LogBound(Splat(__builtin_fabs(Coefficient))) + LogBound(C.R) + Abs(V.S) +
                    LogBound(V.E + V.B) / 2 + LogBound(V.E + V.A) / 2 + 4;
    const auto Sensitivity = [&](TV B) { return Select(Less(Splat(1e30), V.E), Splat(1), Sqrt((1 + V.E) / (V.E + B))); };
    const TV Relative = 8 * U * Logs + 2 * 8 * U * (Abs(C.Theta) + 1) + Sensitivity(V.B) * (V.ErrS + V.ErrPhi) +
                        Sensitivity(V.A) * (V.ErrS + V.ErrPsi) + 16 * U;
    SX += EX;
    SY += EY;
    // |(EX, EY)| is Magnitude times |(cos, sin)|, each within a unit in the last place.
    Error += Magnitude * (1 + 4 * U) * Relative;
}

} // namespace

int ExactTailAvx512(const TExactLanes& Lanes, const TSettleRule& Rule, int Count, std::int16_t* Values, int* Open)
{
    int Opened = 0;
    for (int B = 0; B < Count; B += 8) {
        const TCell C = CellOf(Lanes, Load(Lanes.X + B));
        __mmask8 Left = 0;
        TV Value = {}, Error = {}, SX = {}, SY = {};
        for (int N = 0; N < Lanes.WireCount; ++N) {
            const TExactWireLanes& W = Lanes.Wires[N];
            const TWireView V = ViewOf(Lanes, W, C);
            Left |= Irregular(Lanes, C, V);
            if (Lanes.Field)
                AddField(Lanes, W, C, V, SX, SY, Error);
            else
                AddPotential(W, C, V, Value, Error);
        }
        TV Bound;
        if (Lanes.Field) {
            Value = (TV)Sleef_hypotd8_u05avx512f((__m512d)SX, (__m512d)SY);
            Bound = Lanes.Safety * (Error + 4 * U * Value);
        } else
            Bound = Lanes.Safety * (Error + 2 * U * Abs(Value));
        unsigned OpenLanes = 0;
        const TV Steps = Settle(Value, Bound, Rule, OpenLanes);
        Opened += Put(Steps, OpenLanes | Left, B, Count - B < 8 ? Count - B : 8, Values, Open + Opened);
    }
    return Opened;
}
