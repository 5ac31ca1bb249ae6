// The exact field of a line charge in a grounded wedge of any angle. The map w = z^p with
// p = pi / Alpha opens the wedge 0 < arg z < Alpha onto the upper half plane, where a charge at
// w0 has the single image conj(w0):
//
//   Fi(z) = K ln(|w - conj w0| / |w - w0|),  K = Q / (2 pi Epsilon).
//
// The powers themselves are never formed (z^180 leaves every floating-point range); with
// s = p ln(r / r0), phi = p (theta - theta0) and psi = p (theta + theta0),
//
//   |w - w0|² = 4 (r r0)^p (sinh²(s/2) + sin²(phi/2)),  likewise with psi for conj(w0),
//   Fi = K/2 log1p(sin(p theta) sin(p theta0) / (sinh²(s/2) + sin²(phi/2))),
//   dF/dz = -i K p sin(p theta0) / (2 z sinh((s + i phi)/2) sinh((s + i psi)/2)),
//
// with E = (-Re dF/dz, Im dF/dz). Every term stays finite for any point and angle; far away
// or at the apex the ratios go to their limits instead of overflowing.
//
// Arguments are taken in (Alpha/2 - pi, Alpha/2 + pi]: the wedge and both of its sides lie well
// inside, so the field continues across each side as its mirror image (as the image charges
// show it), and the cut lies on the ray opposite the wedge. Where 180 / Alpha is whole, z^p is
// single valued and the field is the image charges' field in the whole plane.
#pragma once

#include <cmath>
#include <numbers>

template <typename T>
struct TExactWedge {
    T Alpha = 0;   // wedge angle in radians
    T P = 1;       // pi / Alpha
    T Cut = 0;     // arguments lie in (Cut, Cut + 2 pi]

    TExactWedge() = default;
    explicit TExactWedge(long double AlphaRadians)
        : Alpha(T(AlphaRadians)), P(T(std::numbers::pi_v<long double> / AlphaRadians)),
          Cut(T(AlphaRadians / 2 - std::numbers::pi_v<long double>))
    {
    }

    T Arg(T X, T Y) const
    {
        T Theta = std::atan2(Y, X);
        if (Theta <= Cut)
            Theta += 2 * std::numbers::pi_v<T>;
        return Theta;
    }

    // sin(p theta), exactly 0 on both sides: p Alpha is pi, so near the second side the
    // sine is taken of the small angle p (Alpha - theta).
    T SinP(T Theta) const
    {
        return Theta > Alpha / 2 ? std::sin(P * (Alpha - Theta)) : std::sin(P * Theta);
    }
};

// A wire in polar form.
template <typename T>
struct TExactWire {
    T X = 0, Y = 0;
    T R = 0;       // distance from the apex
    T Theta = 0;   // argument
    T SinP = 0;    // sin(p theta0)
    T K = 0;       // Q / (2 pi Epsilon)

    // On a side or at the apex the charge sits on the grounded conductor: it has no field.
    bool Grounded() const { return R == 0 || SinP == 0; }
};

template <typename T>
TExactWire<T> MakeExactWire(const TExactWedge<T>& W, T X, T Y, T K)
{
    TExactWire<T> C;
    C.X = X;
    C.Y = Y;
    C.R = std::hypot(X, Y);
    C.Theta = W.Arg(X, Y);
    C.SinP = W.SinP(C.Theta);
    C.K = K;
    return C;
}

// The quantities of one wire seen from a point (not at the wire's centre).
template <typename T>
struct TExactView {
    T R = 0, Theta = 0;      // the point in polar form
    T DX = 0, DY = 0, D2 = 0; // offset from the wire and its square
    T S = 0, Phi = 0, Psi = 0;
    T E = 0, A = 0, B = 0;   // sinh²(s/2), sin²(psi/2), sin²(phi/2)
    T SinP = 0;              // sin(p theta)
    // sinh and cosh of s/2, sine and cosine of psi/2 and phi/2, for the field.
    T Sh = 0, Ch = 1, SPsi = 0, CPsi = 1, SPhi = 0, CPhi = 1;
};

template <typename T>
TExactView<T> ViewWire(const TExactWedge<T>& W, const TExactWire<T>& C, T X, T Y)
{
    constexpr T TwoPi = 2 * std::numbers::pi_v<T>;
    TExactView<T> V;
    V.R = std::hypot(X, Y);
    V.Theta = W.Arg(X, Y);
    V.DX = X - C.X;
    V.DY = Y - C.Y;
    V.D2 = V.DX * V.DX + V.DY * V.DY;
    // ln(r / r0) from (r - r0) / r0 written with the offset, so that it keeps its accuracy
    // next to the wire; the angle between the two likewise from the cross product of the offset.
    // Where r is under half of r0 (towards the apex) the offset's rounding, of the order of r0,
    // would swamp both: the argument of log1p nears -1 and the cross product, of the order of
    // r r0, is a difference of terms of r0². There the ratio and the point's own cross product
    // are exact to the last bits.
    const T Relative = (V.DX * (X + C.X) + V.DY * (Y + C.Y)) / (V.R + C.R) / C.R;
    const bool NearApex = Relative < T(-0.5);
    const T L = V.R == 0 ? -HUGE_VALL : NearApex ? std::log(V.R / C.R) : std::log1p(Relative);
    T Delta = std::atan2(NearApex ? Y * C.X - X * C.Y : V.DY * C.X - V.DX * C.Y, X * C.X + Y * C.Y);
    Delta += TwoPi * std::nearbyint((V.Theta - C.Theta - Delta) / TwoPi);
    V.S = W.P * L;
    V.Phi = W.P * Delta;
    V.Psi = W.P * (V.Theta + C.Theta);
    V.Sh = std::sinh(V.S / 2);
    V.E = V.Sh * V.Sh;
    V.Ch = std::sqrt(1 + V.E);
    V.SPsi = std::sin(V.Psi / 2);
    V.CPsi = std::cos(V.Psi / 2);
    V.SPhi = std::sin(V.Phi / 2);
    V.CPhi = std::cos(V.Phi / 2);
    V.A = V.SPsi * V.SPsi;
    V.B = V.SPhi * V.SPhi;
    V.SinP = W.SinP(V.Theta);
    return V;
}

// The potential of the wire (without any wire radius).
template <typename T>
T ExactPotential(const TExactWire<T>& C, const TExactView<T>& V)
{
    return C.K / 2 * std::log1p(V.SinP * C.SinP / (V.E + V.B));
}

// ln |sinh((s + i a)/2)| and its argument, from the view's sinh(s/2), cosh(s/2), sin(a/2),
// cos(a/2) and b = sin²(a/2). Beyond |s| = 50 the smaller exponential is below the last bit and
// sinh is one exponential, kept as its logarithm.
template <typename T>
void LogSinh(const TExactView<T>& V, T Angle, T SinHalf, T CosHalf, T B, T& LogAbs, T& Arg)
{
    constexpr T Ln2 = std::numbers::ln2_v<T>;
    const T S = V.S;
    if (std::fabs(S) <= 50) {
        LogAbs = std::log(V.E + B) / 2;
        Arg = std::atan2(V.Ch * SinHalf, V.Sh * CosHalf);
    } else {
        LogAbs = std::fabs(S) / 2 - Ln2;
        Arg = S > 0 ? Angle / 2 : std::numbers::pi_v<T> - Angle / 2;
    }
}

// The field strength of the wire at the viewed point (without any wire radius).
template <typename T>
void ExactField(const TExactWedge<T>& W, const TExactWire<T>& C, const TExactView<T>& V, T& EX, T& EY)
{
    const T Coefficient = C.K * W.P * C.SinP / 2;
    if (V.R == 0) {
        // At the apex the field vanishes, except for the straight wedge (p = 1), a plain plane.
        EX = 0;
        EY = W.P == 1 ? -4 * Coefficient / C.R : 0;
        return;
    }
    T Log1, Arg1, Log2, Arg2;
    LogSinh(V, V.Phi, V.SPhi, V.CPhi, V.B, Log1, Arg1);
    LogSinh(V, V.Psi, V.SPsi, V.CPsi, V.A, Log2, Arg2);
    const T Magnitude = std::exp(std::log(std::fabs(Coefficient)) - std::log(V.R) - Log1 - Log2);
    // dF/dz = -i Coefficient / (z S1 S2): its argument.
    const T Arg = -std::numbers::pi_v<T> / 2 - V.Theta - Arg1 - Arg2 + (Coefficient < 0 ? std::numbers::pi_v<T> : 0);
    EX = -Magnitude * std::cos(Arg);
    EY = Magnitude * std::sin(Arg);
}
