// Hit tests on the drawn wires and side, and the rounding and snapping of dragged values.
#include "uMain_Grab.h"

#include <algorithm>
#include <cmath>

namespace {

struct TScreenPoint {
    double X, Y;
};

// Whether (PX, PY) grabs the square drawn for a wire, and its squared distance to the centre.
struct TSquareHit {
    bool Hit;
    double CentreDistance2;
};

TSquareHit HitWire(const TFieldModel& Model, const TFieldFrame& Frame, const TQ& Wire, double PX, double PY)
{
    const long double R = Model.WireR;
    // The square exactly as the overlay draws it.
    const double Left = WorldToScreenX(Model, Frame, Wire.P.X - R) - 1;
    const double Right = WorldToScreenX(Model, Frame, Wire.P.X + R) + 1;
    const double Top = WorldToScreenY(Model, Frame, Wire.P.Y + R) - 1;
    const double Bottom = WorldToScreenY(Model, Frame, Wire.P.Y - R) + 1;
    const bool Hit = PX >= Left - GrabTolerance && PX <= Right + GrabTolerance && PY >= Top - GrabTolerance &&
                     PY <= Bottom + GrabTolerance;
    const double DX = PX - (Left + Right) / 2, DY = PY - (Top + Bottom) / 2;
    return {Hit, DX * DX + DY * DY};
}

double SegmentDistance(TScreenPoint P, TScreenPoint A, TScreenPoint B)
{
    const double DX = B.X - A.X, DY = B.Y - A.Y;
    const double Length2 = DX * DX + DY * DY;
    const double T = Length2 > 0 ? std::clamp(((P.X - A.X) * DX + (P.Y - A.Y) * DY) / Length2, 0.0, 1.0) : 0.0;
    return std::hypot(P.X - (A.X + T * DX), P.Y - (A.Y + T * DY));
}

bool HitSide(const TFieldModel& Model, const TFieldFrame& Frame, double PX, double PY)
{
    // The side as the overlay draws it.
    const TScreenPoint Apex{WorldToScreenX(Model, Frame, 0), WorldToScreenY(Model, Frame, 0)};
    const TScreenPoint End{WorldToScreenX(Model, Frame, 1000 * std::cos(Model.Alpha)),
                           WorldToScreenY(Model, Frame, 1000 * std::sin(Model.Alpha))};
    const TScreenPoint P{PX, PY};
    return std::hypot(PX - Apex.X, PY - Apex.Y) >= ApexRadius && SegmentDistance(P, Apex, End) <= GrabTolerance;
}

long double PowerOfTen(int Exponent)
{
    return std::pow(10.0L, Exponent);
}

long double NearestDivisorOf180(long double Degrees)
{
    long double Best = 1;
    for (int D = 1; D <= 180; ++D)
        if (180 % D == 0 && std::fabs(Degrees - D) < std::fabs(Degrees - Best))
            Best = D;
    return Best;
}

}  // namespace

TGrabTarget GrabTargetAt(const TFieldModel& Model, const TFieldFrame& Frame, double PX, double PY)
{
    const TSquareHit A = HitWire(Model, Frame, Model.Wires[0], PX, PY);
    const TSquareHit B = HitWire(Model, Frame, Model.Wires[1], PX, PY);
    if (A.Hit && (!B.Hit || A.CentreDistance2 <= B.CentreDistance2))
        return gtWireA;
    if (B.Hit)
        return gtWireB;
    return HitSide(Model, Frame, PX, PY) ? gtSide : gtNone;
}

int PixelDecimals(long double Scale)
{
    if (!(Scale > 1))
        return 0;
    // The small allowance keeps a zoom of exactly 10 at one place despite rounding in log10.
    return int(std::clamp(std::ceil(std::log10(Scale) - 1e-12L), 0.0L, 15.0L));
}

qint64 ScaledToDecimals(long double V, int Decimals)
{
    const long double Scaled = V * PowerOfTen(Decimals);
    const long double Limit = 9e18L;
    return qint64(std::clamp(std::round(Scaled), -Limit, Limit));
}

long double SideAngle(const TPoint& P, bool Snap)
{
    long double Degrees = std::atan2(P.Y, P.X) * 180 / Pi;
    if (Degrees < 0)
        Degrees = P.X >= 0 ? 1 : 180;
    Degrees = std::clamp(Degrees, 1.0L, 180.0L);
    return Snap ? NearestDivisorOf180(Degrees) : std::round(Degrees * 10) / 10;
}

Qt::CursorShape SideCursor(long double Alpha)
{
    // The side turns across itself, a quarter turn from its own direction; screen up is world up.
    const long double Across = std::fmod(Alpha * 180 / Pi + 90, 180.0L);
    static constexpr Qt::CursorShape Shapes[] = {Qt::SizeHorCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
                                                 Qt::SizeFDiagCursor};
    return Shapes[int(std::lround(Across / 45)) % 4];
}
