// Induced charge: the field on the sides and its integral out to infinity.
#include "uMain_Induced.h"

#include "uMain_FastField.h"

#include <libalglib/integration.h>

#include <cmath>
#include <limits>
#include <numeric>

namespace {

constexpr long double NaN = std::numeric_limits<long double>::quiet_NaN();

// A group whose charges add up to less than this part of Tau is closed.
constexpr long double OpenGroupShare = 1e-9L;

// The inward normal of a side: into the wedge, which lies to the left of the x axis and to the
// right of the second side.
TPoint InwardNormal(const TFieldModel& Model, TWedgeSide Side)
{
    if (Side == wsXAxis)
        return {0, 1};
    return {std::sin(Model.Alpha), -std::cos(Model.Alpha)};
}

TPoint SidePoint(const TFieldModel& Model, TWedgeSide Side, long double R)
{
    if (Side == wsXAxis)
        return {R, 0};
    return {R * std::cos(Model.Alpha), R * std::sin(Model.Alpha)};
}

// Where the wire's perpendicular meets the side's line, as a distance from the apex (0 when it
// meets the line behind the apex).
long double FootOf(const TFieldModel& Model, const TPoint& P, TWedgeSide Side)
{
    const TPoint Direction = SidePoint(Model, Side, 1);
    return std::fmax(0.0L, P.X * Direction.X + P.Y * Direction.Y);
}

// Field evaluations one side's integral may take. An ordinary scene needs a few hundred; a scene
// the figures do not describe (a wire outside the wedge among hundreds of images) could take
// seconds, and is reported as not converging instead.
constexpr int MaxEvaluations = 6000;

// The integrand over t in [0, 1), with r = L t / (1 - t) covering the whole side. The field is
// taken in double precision: its rounding stays far below the accuracy asked of the integral.
struct TSideIntegrand {
    const TFieldModel* Model;
    const TFastField* Field;
    TWedgeSide Side;
    long double L;
    TPoint Normal;
    int Evaluations = 0;
    // 1 - B for the piece [A, B] being integrated: 1 - t is taken from B - t, which the
    // quadrature gives exactly next to t = 1.
    long double BeforeEnd = 0;

    static void Evaluate(double T, double, double BMinusT, double& Y, void* Self)
    {
        auto& I = *static_cast<TSideIntegrand*>(Self);
        const long double Rest = I.BeforeEnd + BMinusT;
        if (++I.Evaluations > MaxEvaluations) {
            Y = 0;
            return;
        }
        const TPoint P = SidePoint(*I.Model, I.Side, I.L * T / Rest);
        double Fi, EX, EY;
        I.Field->At(double(P.X), double(P.Y), Fi, EX, EY);
        const long double Density = I.Model->Epsilon * (EX * I.Normal.X + EY * I.Normal.Y);
        Y = double(Density * I.L / (Rest * Rest));
    }
};

long double Integrate(TSideIntegrand& F, double A, double B)
{
    alglib::autogkstate State;
    alglib::autogkreport Report;
    double V = 0;
    F.BeforeEnd = 1 - (long double)B;
    alglib::autogksmooth(A, B, State);
    alglib::autogkintegrate(State, &TSideIntegrand::Evaluate, &F);
    alglib::autogkresults(State, V, Report);
    return Report.terminationtype > 0 && F.Evaluations <= MaxEvaluations ? V : NaN;
}

bool GroupsClosed(const TFieldModel& Model)
{
    if (Model.CapReached)
        return false;
    if (Model.Exact)
        return true;
    const auto Sum = [&](int From, int To) {
        return std::accumulate(Model.Charges.begin() + From, Model.Charges.begin() + To, 0.0L,
                               [](long double S, const TQ& C) { return S + C.Q; });
    };
    const long double Limit = OpenGroupShare * std::fabs(Model.Wires[0].Q);
    return std::fabs(Sum(0, Model.FirstB)) <= Limit && std::fabs(Sum(Model.FirstB, Model.ChargeCount())) <= Limit;
}

} // namespace

TFieldModel WireAlone(const TFieldModel& Model, int Wire)
{
    TFieldModel Alone = Model;
    Alone.OnBuilt = nullptr;
    Alone.Wires[1 - Wire].Q = 0;
    if (!Model.Exact) {
        const auto Split = Alone.Charges.begin() + Model.FirstB;
        if (Wire == 0)
            Alone.Charges.erase(Split, Alone.Charges.end());
        else
            Alone.Charges.erase(Alone.Charges.begin(), Split);
        Alone.FirstB = Alone.ChargeCount();
    }
    return Alone;
}

long double SideDensity(const TFieldModel& Model, TWedgeSide Side, long double R)
{
    const TPoint E = Model.GetE(SidePoint(Model, Side, R));
    const TPoint N = InwardNormal(Model, Side);
    return Model.Epsilon * (E.X * N.X + E.Y * N.Y);
}

// The side is split at the wire's foot, where the density peaks, so that a wire close to the
// side gives a narrow peak that the quadrature cannot step over.
long double SideCharge(const TFieldModel& Model, int Wire, TWedgeSide Side)
{
    const TFieldModel Alone = WireAlone(Model, Wire);
    const TPoint& P = Model.Wires[Wire].P;
    const long double L = std::hypot(P.X, P.Y);
    if (L == 0 || Model.Wires[Wire].Q == 0)
        return 0;
    const TFastField Field(Alone);
    TSideIntegrand F{&Alone, &Field, Side, L, InwardNormal(Model, Side)};
    const long double Foot = FootOf(Model, P, Side);
    const double TFoot = double(Foot / (L + Foot));
    if (TFoot <= 0)
        return Integrate(F, 0, 1);
    return Integrate(F, 0, TFoot) + Integrate(F, TFoot, 1);
}

TInducedCharges InducedCharges(const TFieldModel& Model)
{
    TInducedCharges Result;
    if (Model.WiresCoincide())
        Result.Problem = ipCoincide;
    else if (!GroupsClosed(Model))
        Result.Problem = ipOpen;
    for (int W = 0; W < 2; ++W) {
        for (TWedgeSide Side : {wsXAxis, wsSecond})
            Result.QSide[W][Side] = Result.Problem == ipNone ? SideCharge(Model, W, Side) : NaN;
        Result.QInduced[W] = Result.QSide[W][wsXAxis] + Result.QSide[W][wsSecond];
        if (Result.Problem == ipNone && std::isnan(Result.QInduced[W]))
            Result.Problem = ipNoConvergence;
    }
    if (Result.Problem == ipNoConvergence)
        for (int W = 0; W < 2; ++W) {
            Result.QSide[W][wsXAxis] = Result.QSide[W][wsSecond] = Result.QInduced[W] = NaN;
        }
    return Result;
}
