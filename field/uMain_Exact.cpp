// The field model's exact solution: the conformal map's potential and field strength of both
// wires, with the wire radius treated as the image charges treat it.
#include "uMain_Exact.h"
#include "uMain_Model.h"

#include <algorithm>
#include <complex>

namespace {

using TWedge = TExactWedge<long double>;
using TWire = TExactWire<long double>;

// Closer to a wire's centre than this (relative to its distance from the apex), the wire's own
// logarithm and its own field are cancelled analytically instead of by subtraction.
constexpr long double CentreFi2 = 1e-40L;
constexpr long double CentreE = 1e-10L;

TWire WireOf(const TWedge& W, const TQ& Q, long double Epsilon)
{
    return MakeExactWire(W, Q.P.X, Q.P.Y, Q.Q / (Epsilon * TwoPi));
}

// Within the wire the distance to its own charge counts as the radius: the exact potential
// gains K ln(d / R). At the centre, K ln(2 r0 sin(p theta0) / (p R)) is the limit.
long double WireFi(const TWedge& W, const TWire& C, const TPoint& P, long double WireR)
{
    const long double DX = P.X - C.X, DY = P.Y - C.Y, D2 = DX * DX + DY * DY;
    if (D2 >= WireR * WireR)
        return ExactPotential(C, ViewWire(W, C, P.X, P.Y));
    if (D2 < CentreFi2 * C.R * C.R)
        return C.K * std::log(2 * C.R * std::fabs(C.SinP) / (W.P * WireR));
    return ExactPotential(C, ViewWire(W, C, P.X, P.Y)) + C.K / 2 * std::log(D2 / (WireR * WireR));
}

// Within the wire its own free-space field K (z - z0) / d² is left out, as the image charges
// leave out the wire's own charge. At the centre the rest is the derivative of the regular part
// K (ln(w - conj w0) - ln((w - w0) / (z - z0))): K / z0 (1/2 - i p cos(p theta0) / (2 sin(p theta0))).
TPoint WireE(const TWedge& W, const TWire& C, const TPoint& P, long double WireR)
{
    const long double DX = P.X - C.X, DY = P.Y - C.Y, D2 = DX * DX + DY * DY;
    if (D2 < WireR * WireR && D2 < CentreE * CentreE * C.R * C.R / (W.P * W.P)) {
        const std::complex<long double> Z0(C.X, C.Y);
        const std::complex<long double> Bracket(0.5L, -W.P * std::cos(W.P * C.Theta) / (2 * C.SinP));
        const std::complex<long double> G = C.K / Z0 * Bracket;
        return {-G.real(), G.imag()};
    }
    TPoint E;
    ExactField(W, C, ViewWire(W, C, P.X, P.Y), E.X, E.Y);
    if (D2 < WireR * WireR) {
        E.X -= C.K * DX / D2;
        E.Y -= C.K * DY / D2;
    }
    return E;
}

} // namespace

// The picture spans the circles on which the image charges would lie, around the apex.
void TFieldModel::ExactExtent()
{
    const long double R = std::max(std::hypot(Wires[0].P.X, Wires[0].P.Y), std::hypot(Wires[1].P.X, Wires[1].P.Y));
    MinX = MinY = -R;
    MaxX = MaxY = R;
    AddMargins();
}

long double TFieldModel::ExactFi(const TPoint& P) const
{
    const TWedge W(Alpha);
    long double Fi = 0;
    for (const TQ& Q : Wires) {
        const TWire C = WireOf(W, Q, Epsilon);
        if (!C.Grounded())
            Fi += WireFi(W, C, P, WireR);
    }
    return Fi;
}

TPoint TFieldModel::ExactE(const TPoint& P) const
{
    const TWedge W(Alpha);
    TPoint E;
    for (const TQ& Q : Wires) {
        const TWire C = WireOf(W, Q, Epsilon);
        if (C.Grounded())
            continue;
        const TPoint EW = WireE(W, C, P, WireR);
        E.X += EW.X;
        E.Y += EW.Y;
    }
    return E;
}
