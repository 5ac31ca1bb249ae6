// Exact tile values with their error bounds. The bounds follow the rounding of every input of
// the formulas (the point's argument, s, phi and psi) through the sensitivity of each term:
// d ln(sinh²(s/2) + sin²(a/2)) is at most (1 / sqrt(sinh²(s/2) + sin²(a/2)) + 1) (|ds| + |da|),
// and sinh((s + i a)/2) moves by at most cosh(s/2) (|ds| + |da|) / 2.
#include "uMain_ExactTiles.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double U = 0x1p-53;
// Closer than this to the cut (radians) a tile may lie on the other side of it in the
// extended computation.
constexpr double CutMargin = 1e-9;
// A point this close (relatively) to a wire's radius may fall on its other side.
constexpr double RadiusMargin = 1e-9;
// The bound covers the double rounding; this factor covers the extended model's own, and the
// terms the analysis rounds up to leading order.
constexpr double Safety = 4;

// An upper bound of |ln X| from the exponent alone.
double LogBound(double X)
{
    return (std::fabs(double(std::ilogb(X))) + 1) * 0.7;
}

// Rounding errors of s, phi, psi and of sin(p theta), absolute.
struct TViewErrors {
    double S, Phi, Psi, Sin;
};

TViewErrors ErrorsOf(const TExactWedge<double>& W, const TExactWire<double>& C, const TExactView<double>& V)
{
    const double Theta = 8 * U * (std::fabs(V.Theta) + 1);
    const double Delta = 16 * U * (2 + V.R / C.R + C.R / V.R);
    const double Ratio = (V.R + C.R) / std::min(V.R, C.R);
    TViewErrors Errors;
    Errors.S = W.P * (8 * U * Ratio + 2 * U * std::fabs(V.S / W.P)) + 2 * U * std::fabs(V.S);
    Errors.Phi = W.P * Delta + 2 * U * std::fabs(V.Phi);
    Errors.Psi = W.P * 2 * Theta + 2 * U * std::fabs(V.Psi);
    Errors.Sin = W.P * Theta + 8 * U;
    return Errors;
}

// cosh(s/2) / |sinh((s + i a)/2)|: how much an error of s or a moves the sinh, relatively.
double SinhSensitivity(double E, double B)
{
    return E > 1e30 ? 1 : std::sqrt((1 + E) / (E + B));
}

struct TBounded {
    double Value = 0, Error = 0;
};

TBounded PotentialOf(const TExactWire<double>& C, const TExactView<double>& V, const TViewErrors& Err)
{
    const double D = V.E + V.B;
    if (!std::isfinite(D))
        // Beyond the range of double the term is below e^-700 of the wire's scale.
        return {0, std::fabs(C.K) * 1e-300};
    const double N = V.SinP * C.SinP;
    const double DN = std::fabs(C.SinP) * Err.Sin + std::fabs(V.SinP * C.SinP) * 2 * U + 2 * U * std::fabs(N);
    const double DD = std::sqrt(V.E) * std::sqrt(1 + V.E) * Err.S + std::sqrt(V.B) * Err.Phi + 8 * U * D;
    const double X = N / D;
    const double DX = DN / D + std::fabs(X) * (DD / D + 2 * U);
    const double F = std::log1p(X);
    // Where X's error reaches -1 the logarithm has no bound.
    const double Room = 1 + X - DX;
    const double DF = Room > 0 ? DX / Room + 2 * U * std::fabs(F) : HUGE_VAL;
    const double Fi = C.K / 2 * F;
    return {Fi, std::fabs(C.K) / 2 * DF + 2 * U * std::fabs(Fi)};
}

void AddField(const TExactWedge<double>& W, const TExactWire<double>& C, const TExactView<double>& V,
              const TViewErrors& Err, double& SX, double& SY, double& Error)
{
    double EX, EY;
    ExactField(W, C, V, EX, EY);
    const double Coefficient = std::fabs(C.K * W.P * C.SinP / 2);
    const double Logs = LogBound(Coefficient) + LogBound(V.R) + std::fabs(V.S) + LogBound(V.E + V.B) / 2 +
                        LogBound(V.E + V.A) / 2 + 4;
    const double Relative = 8 * U * Logs + 2 * 8 * U * (std::fabs(V.Theta) + 1) +
                            SinhSensitivity(V.E, V.B) * (Err.S + Err.Phi) +
                            SinhSensitivity(V.E, V.A) * (Err.S + Err.Psi) + 16 * U;
    SX += EX;
    SY += EY;
    Error += std::hypot(EX, EY) * Relative;
}

// The vector kernel of this processor, chosen once at start; null where the plain loop runs.
const TExactTail ExactTail = ProcessorRunsVectorKernels() ? ExactTailAvx512 : nullptr;

} // namespace

void TExactTiles::Compute(const TFieldModel& Model, const TFieldFrame& Frame, int Columns, int Rows,
                          TRowWorkers& Workers, int Cell, const std::atomic<bool>* Cancel)
{
    Reset(Columns, Rows, Cell, Cancel);
    if (FValues.empty())
        return;
    FModel = &Model;
    FFrame = Frame;
    FWedge = TExactWedge<double>(Model.Alpha);
    // The wires' polar forms in extended precision, rounded once.
    const TExactWedge<long double> Wedge(Model.Alpha);
    FWireCount = 0;
    for (const TQ& Q : Model.Wires) {
        const auto C = MakeExactWire(Wedge, Q.P.X, Q.P.Y, Q.Q / (Model.Epsilon * TwoPi));
        if (!C.Grounded())
            FWires[FWireCount++] = {double(C.X), double(C.Y), double(C.R), double(C.Theta), double(C.SinP), double(C.K)};
    }
    FR2 = double(Model.WireR * Model.WireR) * (1 + RadiusMargin);
    // Whole groups of eight for the vector kernel; the cells past the last repeat it.
    FX.resize(std::size_t(FColumns + 7) / 8 * 8);
    FY.resize(FRows);
    for (std::size_t I = 0; I < FX.size(); ++I)
        FX[I] = double(ScreenToWorld(Model, Frame, FCell * std::min(int(I), FColumns - 1) + FCell / 2, 0).X);
    for (int J = 0; J < FRows; ++J)
        FY[J] = double(ScreenToWorld(Model, Frame, 0, FCell * J + FCell / 2).Y);
    PrepareLanes();
    FOpen.resize(Workers.Threads());
    for (std::vector<int>& Open : FOpen)
        Open.resize(FX.size());
    Workers.Run(FRows, [this](int Row, int Thread) { ComputeRow(Row, FOpen[Thread]); });
}

void TExactTiles::PrepareLanes()
{
    FLanes = TExactLanes();
    FLanes.Alpha = FWedge.Alpha;
    FLanes.P = FWedge.P;
    FLanes.Cut = FWedge.Cut;
    FLanes.WireCount = FWireCount;
    for (int W = 0; W < FWireCount; ++W) {
        const TExactWire<double>& C = FWires[W];
        const double Coefficient = C.K * FWedge.P * C.SinP / 2;
        FLanes.Wires[W] = {C.X, C.Y, C.R, C.Theta, C.SinP, C.K, std::log(std::fabs(Coefficient))};
    }
    FLanes.R2 = FR2;
    FLanes.CutMargin = CutMargin;
    FLanes.Safety = Safety;
    FLanes.Field = FFrame.ViewMode != vmFi;
    FLanes.X = FX.data();
    FRule = RuleOf(FFrame);
}

void TExactTiles::ComputeRow(int Row, std::vector<int>& Open)
{
    if (Cancelled())
        return;
    if (ExactTail) {
        TExactLanes Lanes = FLanes;
        Lanes.Y = FY[Row];
        const int Opened = ExactTail(Lanes, FRule, FColumns, &FValues[std::size_t(Row) * FColumns], Open.data());
        for (int N = 0; N < Opened; ++N)
            ComputeTile(Open[N], Row);
    } else
        for (int I = 0; I < FColumns; ++I)
            ComputeTile(I, Row);
    RowDone(Row);
}

bool TExactTiles::Regular(const TExactView<double>& V) const
{
    constexpr double TwoPi = 2 * std::numbers::pi;
    return V.R > 1e-100 && V.Theta - FWedge.Cut > CutMargin && FWedge.Cut + TwoPi - V.Theta > CutMargin &&
           V.D2 > FR2 && std::isfinite(V.S);
}

void TExactTiles::ComputeTile(int Column, int Row)
{
    const double X = FX[Column], Y = FY[Row];
    TBounded Fi;
    double SX = 0, SY = 0, FieldError = 0;
    for (int W = 0; W < FWireCount; ++W) {
        const TExactWire<double>& C = FWires[W];
        const TExactView<double> V = ViewWire(FWedge, C, X, Y);
        if (!Regular(V)) {
            SetExtended(*FModel, FFrame, Column, Row);
            return;
        }
        const TViewErrors Err = ErrorsOf(FWedge, C, V);
        if (FFrame.ViewMode == vmFi) {
            const TBounded Term = PotentialOf(C, V, Err);
            Fi.Value += Term.Value;
            Fi.Error += Term.Error;
        } else
            AddField(FWedge, C, V, Err, SX, SY, FieldError);
    }
    if (FFrame.ViewMode == vmFi)
        Settle(*FModel, FFrame, FRule, Column, Row, Fi.Value, Safety * (Fi.Error + 2 * U * std::fabs(Fi.Value)));
    else {
        const double E = std::hypot(SX, SY);
        Settle(*FModel, FFrame, FRule, Column, Row, E, Safety * (FieldError + 4 * U * E));
    }
}
