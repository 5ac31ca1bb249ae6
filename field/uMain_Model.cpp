// Image-charge generation, potential, field strength and the derived quantities.
#include "uMain_Model.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>

namespace {

// Images of the same sign closer than this (in metres) to each other are the same image; an
// image this close to the charge it mirrors marks a charge lying on the mirror line.
constexpr long double DuplicateDistance = 0.01L;

// A capacitance over a zero potential is undefined: NaN, which the window shows as an empty
// field, rather than an infinity or a made-up 0.
long double CapacitanceOf(long double Q, long double Fi)
{
    return Fi == 0 ? std::numeric_limits<long double>::quiet_NaN() : Q / Fi;
}

// A wire typed onto the second side stays inside although its angle is rounded.
constexpr long double AngleTolerance = 1e-12L;

TVectorResult WithAbs(const TPoint& V)
{
    return {V.X, V.Y, VectorAbs(V)};
}

// The charges of one group sorted into square cells as wide as the duplicate distance, so a
// duplicate can only lie in the 3 x 3 cells around a point and the search stays short however
// large the group grows. Only a charge of the same sign is a duplicate: one of the opposite
// sign close by is a different image, and leaving it out would leave the group unbalanced.
class TGroupIndex {
public:
    explicit TGroupIndex(const std::vector<TQ>& Charges) : FCharges(Charges) {}

    bool HasNear(const TQ& C) const
    {
        const TPoint& P = C.P;
        const std::int64_t CX = CellOf(P.X), CY = CellOf(P.Y);
        for (std::int64_t DX = -1; DX <= 1; ++DX)
            for (std::int64_t DY = -1; DY <= 1; ++DY) {
                const auto Found = FCells.find(Key(CX + DX, CY + DY));
                if (Found == FCells.end())
                    continue;
                for (int I : Found->second)
                    if ((FCharges[I].Q > 0) == (C.Q > 0) && Distance(FCharges[I].P, P) < DuplicateDistance)
                        return true;
            }
        return false;
    }

    void Add(int Index)
    {
        const TPoint& P = FCharges[Index].P;
        FCells[Key(CellOf(P.X), CellOf(P.Y))].push_back(Index);
    }

private:
    static std::int64_t CellOf(long double V)
    {
        // Coordinates are bounded by the input limits; the clamp only keeps the cast defined.
        const long double Cell = std::floor(V / DuplicateDistance);
        return static_cast<std::int64_t>(std::fmax(-1e9L, std::fmin(1e9L, Cell)));
    }
    static std::int64_t Key(std::int64_t CX, std::int64_t CY) { return CX * 4000000007LL + CY; }

    const std::vector<TQ>& FCharges;
    std::unordered_map<std::int64_t, std::vector<int>> FCells;
};

} // namespace

long double Distance(const TPoint& P1, const TPoint& P2)
{
    return std::hypot(P1.X - P2.X, P1.Y - P2.Y);
}

long double VectorAbs(const TPoint& V)
{
    return std::hypot(V.X, V.Y);
}

TQ Mirror(const TQ& C, long double Beta)
{
    const long double R = std::hypot(C.P.X, C.P.Y);
    const long double Phi = 2 * Beta - std::atan2(C.P.Y, C.P.X);
    return {{R * std::cos(Phi), R * std::sin(Phi)}, -C.Q};
}

// Adds a wire and all its images depth first: each added charge is followed by the whole
// tree of its image in the x axis, then by that of its image in the second side. The work
// stack holds the images still to visit, so the depth of the tree never touches the call stack.
// A wire within half the duplicate distance of a side loses its image in it, the two would
// coincide; so do its images lying as close to a mirror line, which for a wedge of a whole
// fraction of 180 degrees come in pairs and leave the group balanced.
void TFieldModel::AddGroup(const TQ& Wire)
{
    struct TPending {
        TQ C;
        TPoint Mirrored; // the charge this one is the image of
    };
    const int GroupStart = ChargeCount();
    TGroupIndex Group(Charges);
    std::vector<TPending> Pending{{Wire, {HUGE_VALL, HUGE_VALL}}};
    const bool OnSide = Distance(Wire.P, Mirror(Wire, 0).P) < DuplicateDistance ||
                        Distance(Wire.P, Mirror(Wire, Alpha).P) < DuplicateDistance;
    while (!Pending.empty()) {
        const TQ C = Pending.back().C;
        const bool OnMirror = OnSide && Distance(C.P, Pending.back().Mirrored) < DuplicateDistance;
        Pending.pop_back();
        if (OnMirror || Group.HasNear(C))
            continue;
        if (ChargeCount() - GroupStart >= MaxGroupSize) {
            CapReached = true;
            BalanceCappedGroup(GroupStart);
            return;
        }
        Charges.push_back(C);
        Group.Add(ChargeCount() - 1);
        Pending.push_back({Mirror(C, Alpha), C.P});
        Pending.push_back({Mirror(C, 0), C.P});
    }
}

// A group cut short holds the images generated so far; the last ones of the sign in surplus go,
// so that its potential stays independent of the length unit.
void TFieldModel::BalanceCappedGroup(int GroupStart)
{
    long long Surplus = 0;
    for (int I = GroupStart; I < ChargeCount(); ++I)
        Surplus += Charges[I].Q > 0 ? 1 : -1;
    for (int I = ChargeCount() - 1; Surplus != 0 && I > GroupStart; --I)
        if ((Charges[I].Q > 0) == (Surplus > 0)) {
            Charges.erase(Charges.begin() + I);
            Surplus += Surplus > 0 ? -1 : 1;
        }
}

bool TFieldModel::Balanced(const TQ* First, const TQ* Last)
{
    long long Sum = 0;
    for (const TQ* C = First; C != Last; ++C)
        Sum += C->Q > 0 ? 1 : -1;
    return Sum == 0;
}

void TFieldModel::ComputeExtent()
{
    MinX = MinY = 2147483647.0L;
    MaxX = MaxY = -2147483648.0L;
    for (const TQ& C : Charges) {
        if (C.P.X < MinX) MinX = C.P.X;
        if (C.P.Y < MinY) MinY = C.P.Y;
        if (C.P.X > MaxX) MaxX = C.P.X;
        if (C.P.Y > MaxY) MaxY = C.P.Y;
    }
    AddMargins();
}

void TFieldModel::AddMargins()
{
    // Each margin uses the bounds already widened, so the high side gains 9/64 of the width.
    MinX -= (MaxX - MinX) / 8;
    MinY -= (MaxY - MinY) / 8;
    MaxX += (MaxX - MinX) / 8;
    MaxY += (MaxY - MinY) / 8;
}

void TFieldModel::BuildCharges()
{
    Charges.clear();
    CapReached = false;
    Unbalanced = false;
    if (Exact) {
        Charges = {Wires[0], Wires[1]};
        FirstB = 1;
        ExactExtent();
    } else {
        AddGroup(Wires[0]);
        FirstB = ChargeCount();
        AddGroup(Wires[1]);
        Unbalanced = !Balanced(Charges.data(), Charges.data() + FirstB) ||
                     !Balanced(Charges.data() + FirstB, Charges.data() + ChargeCount());
        ComputeExtent();
    }
    ++Generation;
    if (OnBuilt)
        OnBuilt();
}

// ln(max(d, R)) is taken as ln(max(d², R²)) / 2: the same value to the last bits of the
// extended result, without a square root per charge. Squares cannot overflow for any point a
// view can show.
long double TFieldModel::GetFi(const TPoint& P) const
{
    if (Exact)
        return ExactFi(P);
    const long double K = 1 / (Epsilon * TwoPi);
    const long double R2 = WireR * WireR;
    long double Fi = 0;
    for (const TQ& C : Charges) {
        const long double DX = P.X - C.P.X, DY = P.Y - C.P.Y;
        long double D2 = DX * DX + DY * DY;
        if (R2 > D2)
            D2 = R2;
        Fi += std::log(D2) / 2 * (-C.Q) * K;
    }
    return Fi;
}

TPoint TFieldModel::GetE(const TPoint& P) const
{
    if (Exact)
        return ExactE(P);
    long double SX = 0, SY = 0;
    for (const TQ& C : Charges) {
        const long double D = Distance(C.P, P);
        if (D < WireR)
            continue;
        const long double E = C.Q / (Epsilon * TwoPi * D * D);
        SX += E * (C.P.X - P.X);
        SY += E * (C.P.Y - P.Y);
    }
    return {-SX, -SY};
}

// Force per unit length on the charge at Index from every other charge, without the radius
// test; a charge lying exactly on it has no direction and is left out.
TVectorResult TFieldModel::ForceOn(int Index) const
{
    const TQ& On = Charges[Index];
    if (Exact) {
        // The field at the centre leaves out the wire's own charge.
        const TPoint E = GetE(On.P);
        return WithAbs({On.Q * E.X, On.Q * E.Y});
    }
    long double FX = 0, FY = 0;
    for (int I = 0; I < ChargeCount(); ++I) {
        if (I == Index)
            continue;
        const TQ& C = Charges[I];
        const long double D = Distance(C.P, On.P);
        if (D == 0)
            continue;
        const long double Denominator = Epsilon * TwoPi * D * D;
        FX += (-On.Q) * C.Q * (C.P.X - On.P.X) / Denominator;
        FY += (-On.Q) * C.Q * (C.P.Y - On.P.Y) / Denominator;
    }
    return {FX, FY, std::sqrt(FX * FX + FY * FY)};
}

TFieldResults TFieldModel::ComputeResults() const
{
    TFieldResults R;
    if (Charges.empty() || FirstB >= ChargeCount())
        return R;
    const TPoint A = Wires[0].P, B = Wires[1].P;
    const TPoint M = {(A.X + B.X) / 2, (A.Y + B.Y) / 2};
    const long double QA = Charges[0].Q, QB = Charges[FirstB].Q;

    R.FiA = GetFi(Charges[0].P);
    R.FiAB = GetFi(M);
    R.FiB = GetFi(Charges[FirstB].P);
    R.CA0 = CapacitanceOf(Wires[0].Q, R.FiA);
    R.CAB = CapacitanceOf(QA, R.FiA - R.FiB);
    R.CB0 = CapacitanceOf(QB, R.FiB);
    R.EA = WithAbs(GetE(A));
    R.EAB = WithAbs(GetE(M));
    R.EB = WithAbs(GetE(B));
    R.FA = ForceOn(0);
    R.FB = ForceOn(FirstB);
    R.SigX1 = SurfaceCharge(A.X);
    R.SigX12 = SurfaceCharge((A.X + B.X) / 2);
    R.SigX2 = SurfaceCharge(B.X);
    return R;
}

// The grounded side along the x axis faces the wedge with its normal +y: the induced charge is
// Epsilon times the field's y component there, negative under A and positive under B.
long double TFieldModel::SurfaceCharge(long double X) const
{
    return Epsilon * GetE({X, 0}).Y;
}

bool TFieldModel::WireOutsideWedge(int Wire) const
{
    const TPoint& P = Wires[Wire].P;
    return P.Y < 0 || std::atan2(P.Y, P.X) > Alpha + AngleTolerance;
}

bool TFieldModel::InWedge(const TPoint& P) const
{
    if (P.X == 0 && P.Y == 0)
        return true;
    // A negative zero is on the x axis, not beyond the cut at -180 degrees.
    long double Theta = std::atan2(P.Y + 0.0L, P.X);
    if (Theta < 0)
        Theta += TwoPi;
    return Theta <= Alpha + AngleTolerance;
}

bool TFieldModel::WiresCoincide() const
{
    return Distance(Wires[0].P, Wires[1].P) == 0;
}

bool TFieldModel::WiresTouch() const
{
    const long double D = Distance(Wires[0].P, Wires[1].P);
    return D > 0 && D <= 2 * WireR;
}
