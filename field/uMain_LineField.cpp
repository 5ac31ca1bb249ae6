// Lines need the potential to a small fraction of a pixel's worth of it, not to the last bit:
// double precision is ample, and the exact solution's map is taken once per point for both
// wires (its angle's half-angle sine and cosine give every wire's sin(phi/2) and sin(psi/2) by
// the addition theorems, one expm1 per wire gives sinh and cosh of s/2).
#include "uMain_LineField.h"

#include "uMain_Exact.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double DPi = 3.141592653589793238;
// Beyond this |s/2| the wire's share of the potential is below e^-300 of its scale; clamping
// keeps the products of the field strength within the double range.
constexpr double MaxHalfS = 150;
// Products of this many squared distances stay within the double range (each lies between about
// 1e-12 and 1e12 for the model's limits).
constexpr int ProductRun = 16;

} // namespace

TLineField::TLineField(const TFieldModel& Model) : FModel(Model)
{
    FR2 = double(Model.WireR * Model.WireR);
    FGuard2 = 4 * FR2;
    FK = double(1 / (Model.Epsilon * TwoPi));
    if (!Model.Exact) {
        for (const TQ& C : Model.Charges) {
            FCharges.X.push_back(double(C.P.X));
            FCharges.Y.push_back(double(C.P.Y));
            FCharges.Q.push_back(double(C.Q));
            FCharges.Uniform = FCharges.Uniform && std::fabs(C.Q) == std::fabs(Model.Charges[0].Q);
        }
        return;
    }
    const TExactWedge<long double> W(Model.Alpha);
    FP = double(W.P);
    FAlpha = double(W.Alpha);
    FCut = double(W.Cut);
    long double Nearest = HUGE_VALL;
    for (const TQ& Q : Model.Wires) {
        const TExactWire<long double> C = MakeExactWire(W, Q.P.X, Q.P.Y, Q.Q / (Model.Epsilon * TwoPi));
        if (C.Grounded())
            continue;
        TWire& D = FWires[FWireCount++];
        D.X = double(C.X);
        D.Y = double(C.Y);
        D.LogR = double(std::log(C.R));
        D.SinHalf = double(std::sin(W.P * C.Theta / 2));
        D.CosHalf = double(std::cos(W.P * C.Theta / 2));
        D.SinP = double(C.SinP);
        D.K = double(C.K);
        Nearest = std::min(Nearest, C.R);
    }
    FOpposite = FWireCount == 2 && FWires[0].K == -FWires[1].K;
    // Near the apex the map's powers of tiny radii are the model's to handle.
    FApex2 = double(Nearest * Nearest * 1e-24L);
}

bool TLineField::NearSingularity(double X, double Y) const
{
    // The image charges' sums in double are the model's own, radius rule included.
    if (!FModel.Exact)
        return false;
    for (const TQ& C : FModel.Wires) {
        const double DX = X - double(C.P.X), DY = Y - double(C.P.Y);
        if (DX * DX + DY * DY < FGuard2)
            return true;
    }
    return X * X + Y * Y <= FApex2;
}

double TLineField::ModelFiE(double X, double Y, double* EX, double* EY) const
{
    const TPoint P{X, Y};
    if (EX) {
        const TPoint E = FModel.GetE(P);
        *EX = double(E.X);
        *EY = double(E.Y);
    }
    return double(FModel.GetFi(P));
}

double TLineField::ImageFi(double X, double Y) const
{
    const std::size_t N = FCharges.X.size();
    double Sum = 0;
    if (FCharges.Uniform) {
        // One logarithm per run of charges: the product of the squared distances to the positive
        // charges over the product of those to the negative ones.
        for (std::size_t First = 0; First < N; First += ProductRun) {
            double Positive = 1, Negative = 1;
            for (std::size_t I = First; I < std::min(N, First + ProductRun); ++I) {
                const double DX = X - FCharges.X[I], DY = Y - FCharges.Y[I];
                const double D2 = std::max(DX * DX + DY * DY, FR2);
                (FCharges.Q[I] > 0 ? Positive : Negative) *= D2;
            }
            Sum += std::log(Positive / Negative);
        }
        return N ? -FK * std::fabs(FCharges.Q[0]) / 2 * Sum : 0;
    }
    for (std::size_t I = 0; I < N; ++I) {
        const double DX = X - FCharges.X[I], DY = Y - FCharges.Y[I];
        Sum += FCharges.Q[I] * std::log(std::max(DX * DX + DY * DY, FR2));
    }
    return -FK / 2 * Sum;
}

double TLineField::ImageFiE(double X, double Y, double* EX, double* EY) const
{
    if (EX) {
        double SX = 0, SY = 0;
        for (std::size_t I = 0; I < FCharges.X.size(); ++I) {
            const double DX = X - FCharges.X[I], DY = Y - FCharges.Y[I], D2 = DX * DX + DY * DY;
            if (D2 < FR2)
                continue;
            const double E = FCharges.Q[I] / D2;
            SX += E * DX;
            SY += E * DY;
        }
        *EX = FK * SX;
        *EY = FK * SY;
    }
    return ImageFi(X, Y);
}

// Per wire, with the point's half angle a = p theta / 2:
//   Fi = K/2 log1p(sin(p theta) sin(p theta0) / (sinh²(s/2) + sin²(phi/2))),
//   dF/dz = -i K p sin(p theta0) / (2 z sinh((s + i phi)/2) sinh((s + i psi)/2)),
// E = (-Re dF/dz, Im dF/dz) (the formulas of the exact solution).
double TLineField::ExactFiE(double X, double Y, double* EX, double* EY) const
{
    double Theta = std::atan2(Y, X);
    if (Theta <= FCut)
        Theta += 2 * DPi;
    // The squares stay far inside the double range for the model's places (at most some 1e4 m).
    const double LogR = std::log(X * X + Y * Y) / 2;
    const double SinA = std::sin(FP * Theta / 2), CosA = std::cos(FP * Theta / 2);
    const double SinP = 2 * SinA * CosA;
    double Fi = 0, SumX = 0, SumY = 0, Ratio[2] = {1, 1};
    for (int N = 0; N < FWireCount; ++N) {
        const TWire& W = FWires[N];
        const double Half = std::clamp(FP * (LogR - W.LogR) / 2, -MaxHalfS, MaxHalfS);
        // sinh and cosh from expm1 of |s/2|: expm1 of a large negative argument is -1 exactly.
        const double U = std::expm1(std::fabs(Half));
        const double Sh = std::copysign(U * (U + 2) / (2 * (U + 1)), Half), Ch = ((U + 1) + 1 / (U + 1)) / 2;
        const double SPhi = SinA * W.CosHalf - CosA * W.SinHalf, CPhi = CosA * W.CosHalf + SinA * W.SinHalf;
        const double SPsi = SinA * W.CosHalf + CosA * W.SinHalf, CPsi = CosA * W.CosHalf - SinA * W.SinHalf;
        Ratio[N] = 1 + SinP * W.SinP / (Sh * Sh + SPhi * SPhi);
        if (!FOpposite)
            Fi += W.K / 2 * std::log1p(SinP * W.SinP / (Sh * Sh + SPhi * SPhi));
        if (!EX)
            continue;
        // D = z S1 S2 with S1 = sinh((s + i phi)/2), S2 = sinh((s + i psi)/2).
        const double AR = Sh * CPhi, AI = Ch * SPhi, BR = Sh * CPsi, BI = Ch * SPsi;
        const double PR = AR * BR - AI * BI, PI = AR * BI + AI * BR;
        const double DR = X * PR - Y * PI, DI = X * PI + Y * PR;
        const double Coefficient = W.K * FP * W.SinP / 2 / (DR * DR + DI * DI);
        SumX += Coefficient * DI;
        SumY -= Coefficient * DR;
    }
    if (EX) {
        *EX = SumX;
        *EY = SumY;
    }
    // Both wires at once, one logarithm: the ratio's rounding costs K 1e-16 at most, far below
    // what a line can show.
    return FOpposite ? FWires[0].K / 2 * std::log(Ratio[0] / Ratio[1]) : Fi;
}

double TLineField::Fi(double X, double Y) const
{
    if (NearSingularity(X, Y))
        return ModelFiE(X, Y, nullptr, nullptr);
    return FModel.Exact ? ExactFiE(X, Y, nullptr, nullptr) : ImageFi(X, Y);
}

double TLineField::FiE(double X, double Y, double& EX, double& EY) const
{
    if (NearSingularity(X, Y))
        return ModelFiE(X, Y, &EX, &EY);
    return FModel.Exact ? ExactFiE(X, Y, &EX, &EY) : ImageFiE(X, Y, &EX, &EY);
}
