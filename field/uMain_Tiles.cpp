// Fast tile values. The potential of a tile is one logarithm of a product of squared distances
// (positive charges over negative ones) instead of one logarithm per charge; the field strength
// sums the charges in double precision. Up to twenty-four tiles of a row are computed side by
// side. Each double result comes with a rigorous bound on its distance from the extended-precision
// value of the model; a tile whose colour the bound leaves open is computed by the model itself.
#include "uMain_Tiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The vector helpers and kernels below are inlined into each processor-specific copy of the
// kernels; their vector argument passing never crosses a compiled function boundary.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

constexpr int Lanes = 8;
using TV = double __attribute__((vector_size(Lanes * sizeof(double))));
using TVI = long long __attribute__((vector_size(Lanes * sizeof(long long))));

// Unit roundoff of double and of the extended type.
constexpr double U = 0x1p-53;
constexpr double UL = 0x1p-64;
constexpr double Ln2 = 0.693147180559945309417;
// Every squared distance the fast path multiplies lies within these powers of two, so sixteen
// of them never leave the normal range of double before the product is renormalised.
constexpr double MinSquare = 0x1p-100;
constexpr double MaxSquare = 0x1p100;
// A squared distance this close (relatively) to R² may fall on the other side of the wire's
// radius in the extended computation.
constexpr double RadiusMargin = 1e-12;
// Squares multiplied (eight into each of two products) before the products are renormalised.
constexpr int ChunkOfProduct = 16;
// Values beyond this many colour steps saturate every scale.
constexpr qint64 MaxSteps = MaxColorSteps;

__attribute__((always_inline)) inline TV Load(const double* P)
{
    TV V;
    std::memcpy(&V, P, sizeof V);
    return V;
}

__attribute__((always_inline)) inline void Store(double* P, TV V)
{
    std::memcpy(P, &V, sizeof V);
}

__attribute__((always_inline)) inline TV Splat(double X)
{
    return TV{} + X;
}

// The horizontal distance px - cx from the split coordinates: the high parts' difference and
// the remainders' difference, so that it keeps its relative accuracy however close the two are.
__attribute__((always_inline)) inline TV DistanceX(TV PH, TV PL, double XH, double XL)
{
    return (PH - XH) + (PL - XL);
}

// Moves the power of two of every lane into Exponent, leaving a mantissa in [1, 2).
__attribute__((always_inline)) inline void Normalize(TV& M, TVI& Exponent)
{
    const TVI Bits = (TVI)M;
    Exponent += (Bits >> 52) - 1023;
    M = (TV)((Bits & 0x000FFFFFFFFFFFFFLL) | 0x3FF0000000000000LL);
}

// The product of max(d², R²) over Count charges for eight tile centres: a mantissa in [1, 4)
// and a power of two per lane.
__attribute__((always_inline)) inline void ProductOfSquares(const double* PXH, const double* PXL,
                                                            const double* XH, const double* XL, const double* DY2,
                                                            int Count, double R2, double* Mantissa,
                                                            long long* Exponent)
{
    const TV PH = Load(PXH), PL = Load(PXL), R2V = Splat(R2);
    TV M0 = Splat(1), M1 = Splat(1);
    TVI E = {};
    for (int C0 = 0; C0 < Count; C0 += ChunkOfProduct) {
        const int C1 = std::min(Count, C0 + ChunkOfProduct);
        int C = C0;
        for (; C + 1 < C1; C += 2) {
            const TV DX0 = DistanceX(PH, PL, XH[C], XL[C]), DX1 = DistanceX(PH, PL, XH[C + 1], XL[C + 1]);
            const TV D0 = DX0 * DX0 + DY2[C], D1 = DX1 * DX1 + DY2[C + 1];
            M0 *= D0 > R2V ? D0 : R2V;
            M1 *= D1 > R2V ? D1 : R2V;
        }
        if (C < C1) {
            const TV DX = DistanceX(PH, PL, XH[C], XL[C]);
            const TV D = DX * DX + DY2[C];
            M0 *= D > R2V ? D : R2V;
        }
        Normalize(M0, E);
        Normalize(M1, E);
    }
    Store(Mantissa, M0 * M1);
    std::memcpy(Exponent, &E, sizeof E);
}

// The positive or the negative charges of one row of cells: split horizontal coordinates and
// the vertical distances (and their squares) to the row.
struct TFieldChargeRow {
    const double *XH, *XL, *DY, *DY2;
    int Count;
};

// A row of cells to sum the field strength of: the split centres' x (Lanes of them, in groups of
// eight), both charge sets, the squared radius, the square under which a group is summed with
// the wire's radius in mind, and the least vertical d² of any charge.
struct TFieldSumsInput {
    const double *PXH, *PXL;
    int Lanes;
    TFieldChargeRow Sets[2];
    double R2, R2Near, LeastDY2;
};

// The row's sums: per cell (P - C) / d² summed with the charges' signs, the sum of 1 / d² over
// the charges counted, and a lower bound of the least distance of any d² from R².
struct TFieldSumsOutput {
    double *SX, *SY, *SumInverse, *Gap;
};

// Adds one charge's term (P - C) / d², with its sign, and 1 / d².
template <bool Negative>
__attribute__((always_inline)) inline void AddTerm(TV Inverse, TV DX, double DY, TV& X, TV& Y, TV& S)
{
    if constexpr (Negative) {
        X -= Inverse * DX;
        Y -= Inverse * DY;
    } else {
        X += Inverse * DX;
        Y += Inverse * DY;
    }
    S += Inverse;
}

// Adds one charge set's terms (P - C) / d², with the set's sign, and 1 / d² for NB groups of
// eight cells, keeping the least d² in a row that comes near R² (Near). Nothing is masked: a
// group with a d² near R² is summed again by CarefulFieldSums.
//
// Elsewhere every d² lies between the squares the frame allows, so two charges share one
// division: 1 / a = b / (a b). Its three roundings (a b, the division, the product) against the
// one of a plain division keep every term within the roundings the error bound allows for it.
template <int NB, bool Negative, bool Near>
__attribute__((always_inline)) inline void AddSet(const TFieldChargeRow& Set, const TV* PH, const TV* PL, TV* X,
                                                  TV* Y, TV* S, TV* Least)
{
    int C = 0;
    if constexpr (!Near)
        for (; C + 1 < Set.Count; C += 2) {
            const double XH0 = Set.XH[C], XL0 = Set.XL[C], DY0 = Set.DY[C], DY20 = Set.DY2[C];
            const double XH1 = Set.XH[C + 1], XL1 = Set.XL[C + 1], DY1 = Set.DY[C + 1], DY21 = Set.DY2[C + 1];
#pragma GCC unroll 4
            for (int K = 0; K < NB; ++K) {
                const TV DX0 = DistanceX(PH[K], PL[K], XH0, XL0), DX1 = DistanceX(PH[K], PL[K], XH1, XL1);
                const TV A = DX0 * DX0 + DY20, B = DX1 * DX1 + DY21;
                const TV Both = 1.0 / (A * B);
                AddTerm<Negative>(B * Both, DX0, DY0, X[K], Y[K], S[K]);
                AddTerm<Negative>(A * Both, DX1, DY1, X[K], Y[K], S[K]);
            }
        }
    for (; C < Set.Count; ++C) {
        const double XH = Set.XH[C], XL = Set.XL[C], DY = Set.DY[C], DY2 = Set.DY2[C];
#pragma GCC unroll 4
        for (int K = 0; K < NB; ++K) {
            const TV DX = DistanceX(PH[K], PL[K], XH, XL);
            const TV D2 = DX * DX + DY2;
            if constexpr (Near)
                Least[K] = D2 < Least[K] ? D2 : Least[K];
            AddTerm<Negative>(1.0 / D2, DX, DY, X[K], Y[K], S[K]);
        }
    }
}

// The sums of the group of eight cells from lane First on, leaving out the charges closer than
// R, with the least distance of any d² from R².
__attribute__((always_inline)) inline void CarefulFieldSums(const TFieldSumsInput& In, int First,
                                                            const TFieldSumsOutput& Out)
{
    const TV PH = Load(In.PXH + First), PL = Load(In.PXL + First), R2V = Splat(In.R2);
    const TVI AbsMask = TVI{} + 0x7FFFFFFFFFFFFFFFLL;
    TV X = Splat(0), Y = Splat(0), S = Splat(0), G = Splat(HUGE_VAL);
    for (int Sign = 0; Sign < 2; ++Sign) {
        const TFieldChargeRow& Set = In.Sets[Sign];
        const double Direction = Sign == 0 ? 1 : -1;
        for (int C = 0; C < Set.Count; ++C) {
            const TV DX = DistanceX(PH, PL, Set.XH[C], Set.XL[C]);
            const TV D2 = DX * DX + Set.DY2[C];
            const TVI Inside = D2 >= R2V;
            const TV Distance = (TV)((TVI)(D2 - R2V) & AbsMask);
            G = Distance < G ? Distance : G;
            const TV Inverse = 1.0 / (D2 > R2V ? D2 : R2V);
            const TV Counted = (TV)((TVI)Inverse & Inside);
            X += Counted * (Direction * DX);
            Y += Counted * (Direction * Set.DY[C]);
            S += Counted;
        }
    }
    Store(Out.SX + First, X);
    Store(Out.SY + First, Y);
    Store(Out.SumInverse + First, S);
    Store(Out.Gap + First, G);
}

// The sums of NB groups of eight cells from lane First on. Where every d² of a group lies above
// R2Near, every charge counts and the least distance from R² is at least the least d² less R²;
// the other groups are summed again with the radius in mind. In a row whose vertical distances
// all lie above R2Near (not Near), so do the d².
template <int NB, bool Near>
__attribute__((always_inline)) inline void FieldSumsOfGroups(const TFieldSumsInput& In, int First,
                                                             const TFieldSumsOutput& Out)
{
    TV PH[NB], PL[NB], X[NB], Y[NB], S[NB], Least[NB];
#pragma GCC unroll 4
    for (int K = 0; K < NB; ++K) {
        PH[K] = Load(In.PXH + First + Lanes * K);
        PL[K] = Load(In.PXL + First + Lanes * K);
        X[K] = Y[K] = S[K] = Splat(0);
        Least[K] = Splat(Near ? HUGE_VAL : In.LeastDY2);
    }
    AddSet<NB, false, Near>(In.Sets[0], PH, PL, X, Y, S, Least);
    AddSet<NB, true, Near>(In.Sets[1], PH, PL, X, Y, S, Least);
#pragma GCC unroll 4
    for (int K = 0; K < NB; ++K) {
        const int Group = First + Lanes * K;
        bool Clear = true;
        for (int L = 0; L < Lanes; ++L)
            Clear = Clear && Least[K][L] > In.R2Near;
        if (!Clear) {
            CarefulFieldSums(In, Group, Out);
            continue;
        }
        Store(Out.SX + Group, X[K]);
        Store(Out.SY + Group, Y[K]);
        Store(Out.SumInverse + Group, S[K]);
        Store(Out.Gap + Group, Least[K] - In.R2);
    }
}

// The field sums of a whole row, three groups of eight cells at a time so that each charge's
// coordinates serve twenty-four cells.
template <bool Near>
__attribute__((always_inline)) inline void FieldSumsOfRow(const TFieldSumsInput& In, const TFieldSumsOutput& Out)
{
    int First = 0;
    for (; First + 3 * Lanes <= In.Lanes; First += 3 * Lanes)
        FieldSumsOfGroups<3, Near>(In, First, Out);
    if (First + 2 * Lanes <= In.Lanes)
        FieldSumsOfGroups<2, Near>(In, First, Out);
    else if (First < In.Lanes)
        FieldSumsOfGroups<1, Near>(In, First, Out);
}

// Most rows come nowhere near a wire: their sums keep no least d².
__attribute__((always_inline)) inline void FieldSums(const TFieldSumsInput& In, const TFieldSumsOutput& Out)
{
    if (In.LeastDY2 > In.R2Near)
        FieldSumsOfRow<false>(In, Out);
    else
        FieldSumsOfRow<true>(In, Out);
}

// A kernel compiled for each processor level, and the copy for the running processor, chosen
// once. An ordinary pointer rather than a resolver that the loader runs: a resolver runs before
// any run-time library, a thread checker's too, is ready.
template <auto Kernel> struct TDispatched;
template <typename... TArgs, void (*Kernel)(TArgs...)> struct TDispatched<Kernel> {
    using TFunction = void (*)(TArgs...);
    __attribute__((target("arch=x86-64-v4"))) static void V4(TArgs... Args) { Kernel(Args...); }
    __attribute__((target("arch=x86-64-v3"))) static void V3(TArgs... Args) { Kernel(Args...); }
    static void Default(TArgs... Args) { Kernel(Args...); }
    static TFunction Pick()
    {
        __builtin_cpu_init();
        if (__builtin_cpu_supports("x86-64-v4"))
            return V4;
        return __builtin_cpu_supports("x86-64-v3") ? V3 : Default;
    }
    static void Call(TArgs... Args)
    {
        static const TFunction Chosen = Pick();
        Chosen(Args...);
    }
};

// Max becomes the larger magnitude, or NaN for good once V is NaN: a NaN coordinate would pass
// the radius comparison as if it were inside the wire.
void Widen(double& Max, double V)
{
    Max = std::isnan(V) ? V : std::max(Max, std::fabs(V));
}

void Split(long double V, double& High, double& Low)
{
    High = double(V);
    Low = double(V - High);
}

// The colour step of one end of a value interval under Rule: the value mapped (through its
// logarithm when logarithmic), moved outward (Direction -1 or +1) by a few roundings of the
// mapping itself and of the extended reference's, rounded and limited. The logarithm of a
// rounded value moves by up to half a unit absolute, hence the absolute part of the slack.
double EndStep(double V, double Direction, const TSettleRule& Rule)
{
    constexpr double Limit = 1e15;
    const double L = Rule.Logarithmic ? std::log10(std::max(V, SmallestLogValue)) : V;
    double Slack = (std::fabs(L) + std::fabs(Rule.Offset)) * (0x1p-50 / Rule.Step) + 0x1p-1000;
    if (Rule.Logarithmic)
        Slack += 0x1p-50 / Rule.Step;
    const double X = (L - Rule.Offset) / Rule.Step + Direction * Slack;
    return std::clamp(std::nearbyint(std::clamp(X, -Limit, Limit)), Rule.Lowest, Rule.Highest);
}

// The colour step of the whole interval Value ± Bound, when both ends have the same one.
bool SettleStep(double Value, double Bound, const TSettleRule& Rule, qint64& Step)
{
    if (!std::isfinite(Value) || !std::isfinite(Bound))
        return false;
    const double Low = EndStep(Value - Bound, -1, Rule);
    Step = qint64(Low);
    return Low == EndStep(Value + Bound, 1, Rule);
}

// The vector tails of this processor, chosen once at start; null where the plain loops run.
const TPotentialTail PotentialTail = ProcessorRunsVectorKernels() ? PotentialTailAvx512 : nullptr;
const TFieldTail FieldTail = ProcessorRunsVectorKernels() ? FieldTailAvx512 : nullptr;

} // namespace

bool ProcessorRunsVectorKernels()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("x86-64-v4");
}

void TFieldTiles::TChargeSet::Clear()
{
    XH.clear();
    XL.clear();
    YH.clear();
    YL.clear();
}

void TFieldTiles::TChargeSet::Add(long double X, long double Y)
{
    XH.push_back(0);
    XL.push_back(0);
    YH.push_back(0);
    YL.push_back(0);
    Split(X, XH.back(), XL.back());
    Split(Y, YH.back(), YL.back());
}

int TTileGrid::Rechecked() const
{
    return int(std::count(FRechecked.begin(), FRechecked.end(), 1));
}

void TTileGrid::Reset(int Columns, int Rows, int Cell, const std::atomic<bool>* Cancel)
{
    FCell = std::max(Cell, 1);
    FCancel = Cancel;
    FColumns = std::max(Columns, 0);
    FRows = std::max(Rows, 0);
    FValues.assign(std::size_t(FColumns) * FRows, 0);
    FRechecked.assign(FValues.size(), 0);
}

TSettleRule TTileGrid::RuleOf(const TFieldFrame& Frame)
{
    const TColorMapping& M = Frame.Mapping;
    const qint64 Lowest = std::max(M.Lowest, SaturatedValue(-MaxSteps, Frame.ColorScale));
    const qint64 Highest = std::min(M.Highest, SaturatedValue(MaxSteps, Frame.ColorScale));
    return {M.Step, M.Offset, double(Lowest), double(Highest), M.Logarithmic};
}

void TTileGrid::SetExtended(const TFieldModel& Model, const TFieldFrame& Frame, int Column, int Row)
{
    const TPoint P = ScreenToWorld(Model, Frame, FCell * Column + FCell / 2, FCell * Row + FCell / 2);
    const std::size_t Index = std::size_t(Row) * FColumns + Column;
    FValues[Index] =
        std::int16_t(SaturatedValue(FieldValue(Model, Frame.ViewMode, P, Frame.Mapping), Frame.ColorScale));
    FRechecked[Index] = 1;
}

void TTileGrid::Settle(const TFieldModel& Model, const TFieldFrame& Frame, const TSettleRule& Rule, int Column,
                       int Row, double Value, double Bound)
{
    qint64 Step = 0;
    if (SettleStep(Value, Bound, Rule, Step))
        FValues[std::size_t(Row) * FColumns + Column] = std::int16_t(Step);
    else
        SetExtended(Model, Frame, Column, Row);
}

void TFieldTiles::Compute(const TFieldModel& Model, const TFieldFrame& Frame, int Columns, int Rows,
                          TRowWorkers& Workers, int Cell, const std::atomic<bool>* Cancel)
{
    Reset(Columns, Rows, Cell, Cancel);
    if (FValues.empty())
        return;
    FFast = Prepare(Model, Frame);
    FScratch.resize(Workers.Threads());
    for (TScratch& S : FScratch) {
        for (int Sign = 0; Sign < 2; ++Sign) {
            S.DY[Sign].resize(FSets[Sign].Count());
            S.DY2[Sign].resize(FSets[Sign].Count());
            S.Exp[Sign].resize(FLanes);
        }
        for (std::vector<double>& Out : S.Out)
            Out.resize(FLanes);
        S.Open.resize(FLanes);
    }
    Workers.Run(FRows, [this](int Row, int Thread) { ComputeRow(Row, FScratch[Thread]); });
}

// The frame constants; false when some quantity leaves the range in which the double
// computation and its error bound hold, so that every tile takes the extended path.
bool TFieldTiles::Prepare(const TFieldModel& Model, const TFieldFrame& Frame)
{
    FModel = &Model;
    FFrame = Frame;
    FRule = RuleOf(Frame);
    FLanes = (FColumns + Lanes - 1) / Lanes * Lanes;
    FPXH.resize(FLanes);
    FPXL.resize(FLanes);
    FPYH.resize(FRows);
    FPYL.resize(FRows);
    double MaxPX = 0, MaxPY = 0;
    // Lanes past the last tile repeat its centre; their results are never read.
    for (int I = 0; I < FLanes; ++I) {
        const int Column = std::min(I, FColumns - 1);
        Split(ScreenToWorld(Model, Frame, FCell * Column + FCell / 2, 0).X, FPXH[I], FPXL[I]);
        Widen(MaxPX, FPXH[I]);
    }
    for (int J = 0; J < FRows; ++J) {
        Split(ScreenToWorld(Model, Frame, 0, FCell * J + FCell / 2).Y, FPYH[J], FPYL[J]);
        Widen(MaxPY, FPYH[J]);
    }
    if (Model.Charges.empty() || (Frame.ViewMode != vmFi && Frame.ViewMode != vmE) || !SplitCharges(Model))
        return false;
    const long double Q = std::fabs(Model.Charges[0].Q);
    const double R = double(Model.WireR);
    FR2 = R * R;
    FR2Low = FR2 * (1 - 2 * RadiusMargin);
    const double K = double(1 / (Model.Epsilon * TwoPi)) * double(Q);
    FScaleK = Frame.ViewMode == vmFi ? K / 2 : K;
    const double SpanX = MaxPX + FMaxCX, SpanY = MaxPY + FMaxCY;
    const double MaxD2 = std::max((SpanX * SpanX + SpanY * SpanY) * 1.01, FR2);
    // Remainder of the split coordinates' difference, absolute: far below any distance here.
    FDelta = 4 * U * U * (SpanX + SpanY);
    FLogSpan = std::max(std::fabs(std::log(FR2)), std::fabs(std::log(MaxD2))) + 1;
    return std::isnormal(FScaleK) && std::isfinite(MaxD2) && FR2 >= MinSquare && MaxD2 <= MaxSquare &&
           FDelta / R <= 1e-14;
}

// Frames of one scene (a pan, a zoom, another view or scale) find its charges split already; the
// bytes are compared, so a changed charge, however small the change, is split again.
bool TFieldTiles::SplitCharges(const TFieldModel& Model)
{
    const std::vector<TQ>& Charges = Model.Charges;
    if (Charges.size() == FSplitFrom.size() &&
        std::memcmp(Charges.data(), FSplitFrom.data(), Charges.size() * sizeof(TQ)) == 0)
        return FEqualCharges;
    FSplitFrom.clear();
    FSets[0].Clear();
    FSets[1].Clear();
    FMaxCX = FMaxCY = 0;
    const long double Q = std::fabs(Charges[0].Q);
    FEqualCharges = std::all_of(Charges.begin(), Charges.end(), [Q](const TQ& C) { return std::fabs(C.Q) == Q; });
    if (FEqualCharges)
        for (const TQ& C : Charges) {
            TChargeSet& Set = FSets[C.Q > 0 ? 0 : 1];
            Set.Add(C.P.X, C.P.Y);
            Widen(FMaxCX, Set.XH.back());
            Widen(FMaxCY, Set.YH.back());
        }
    FSplitFrom = Charges;
    return FEqualCharges;
}

void TFieldTiles::ComputeRow(int Row, TScratch& Scratch)
{
    if (Cancelled())
        return;
    if (!FFast) {
        for (int I = 0; I < FColumns; ++I)
            SetExtended(*FModel, FFrame, I, Row);
    } else {
        RowDistances(Row, Scratch);
        if (FFrame.ViewMode == vmFi)
            PotentialRow(Row, Scratch);
        else
            FieldRow(Row, Scratch);
    }
    RowDone(Row);
}

void TFieldTiles::SettleOpen(int Row, const TScratch& Scratch, int Opened)
{
    for (int N = 0; N < Opened; ++N)
        SetExtended(*FModel, FFrame, Scratch.Open[N], Row);
}

void TFieldTiles::RowDistances(int Row, TScratch& Scratch) const
{
    const double PH = FPYH[Row], PL = FPYL[Row];
    for (int Sign = 0; Sign < 2; ++Sign) {
        const TChargeSet& Set = FSets[Sign];
        double* DY = Scratch.DY[Sign].data();
        double* DY2 = Scratch.DY2[Sign].data();
        for (int C = 0; C < Set.Count(); ++C) {
            DY[C] = (PH - Set.YH[C]) + (PL - Set.YL[C]);
            DY2[C] = DY[C] * DY[C];
        }
    }
}

// Error bound: each max(d², R²) is within Rho (relative) of the exact square of the distance
// between the extended coordinates, the product adds one rounding per factor, the logarithm
// and the scaling a few more; the model's own extended sum is allowed its rounding as well.
void TFieldTiles::PotentialRow(int Row, TScratch& Scratch)
{
    for (int B = 0; B < FLanes; B += Lanes)
        for (int Sign = 0; Sign < 2; ++Sign) {
            const TChargeSet& Set = FSets[Sign];
            TDispatched<ProductOfSquares>::Call(&FPXH[B], &FPXL[B], Set.XH.data(), Set.XL.data(),
                                                Scratch.DY2[Sign].data(), Set.Count(), FR2, &Scratch.Out[Sign][B],
                                                &Scratch.Exp[Sign][B]);
        }
    const double N = FSets[0].Count() + FSets[1].Count();
    const double Rho = 7 * U + 3 * FDelta / std::sqrt(FR2Low);
    const double Fixed = N * 1.03 * Rho + (N + 4) * 1.01 * U + 3 * U + N * 5 * UL + (N + 3) * N * FLogSpan * UL;
    if (PotentialTail) {
        const TPotentialLanes Lanes{{Scratch.Out[0].data(), Scratch.Out[1].data()},
                                    {Scratch.Exp[0].data(), Scratch.Exp[1].data()}, FScaleK, Fixed};
        SettleOpen(Row, Scratch, PotentialTail(Lanes, FRule, FColumns, &FValues[std::size_t(Row) * FColumns],
                                               Scratch.Open.data()));
        return;
    }
    for (int I = 0; I < FColumns; ++I) {
        const double Powers = double(Scratch.Exp[0][I] - Scratch.Exp[1][I]) * Ln2;
        const double L = std::log(Scratch.Out[0][I] / Scratch.Out[1][I]) + Powers;
        const double Fi = -FScaleK * L;
        const double LogError = Fixed + 2 * U * std::fabs(Powers) + U * std::fabs(L);
        Settle(*FModel, FFrame, FRule, I, Row, Fi, 2 * (FScaleK * (1 + 8 * U) * LogError + 8 * U * std::fabs(Fi)));
    }
}

// Error bound: every term (P - C) / d² is within about 11 roundings of its exact value (the
// bound allows 16) and the sums add one rounding per term, both relative to the sum of the
// terms' magnitudes; that sum is at most sqrt(2) times the sum of 1 / d, which Cauchy-Schwarz
// bounds by sqrt(n sum 1 / d²).
// A charge whose distance lies at the wire's radius within the rounding may count in one
// computation and not in the other: such a tile is computed in extended precision.
void TFieldTiles::FieldRow(int Row, TScratch& Scratch)
{
    std::vector<double>* Out = Scratch.Out;
    TFieldSumsInput In{FPXH.data(), FPXL.data(), FLanes, {}, FR2, FR2 * (1 + 2 * RadiusMargin), HUGE_VAL};
    for (int Sign = 0; Sign < 2; ++Sign) {
        const TChargeSet& Set = FSets[Sign];
        const std::vector<double>& DY2 = Scratch.DY2[Sign];
        In.Sets[Sign] = {Set.XH.data(), Set.XL.data(), Scratch.DY[Sign].data(), DY2.data(), Set.Count()};
        for (double D : DY2)
            In.LeastDY2 = D < In.LeastDY2 ? D : In.LeastDY2;
    }
    TDispatched<FieldSums>::Call(In, TFieldSumsOutput{Out[0].data(), Out[1].data(), Out[2].data(), Out[3].data()});
    const double N = FSets[0].Count() + FSets[1].Count();
    const double Absolute = 10 * N * FDelta / FR2Low;
    if (FieldTail) {
        const TFieldLanes Lanes{Out[0].data(), Out[1].data(), Out[2].data(), Out[3].data(),
                                FScaleK,       N,            Absolute,      RadiusMargin * FR2};
        SettleOpen(Row, Scratch, FieldTail(Lanes, FRule, FColumns, &FValues[std::size_t(Row) * FColumns],
                                           Scratch.Open.data()));
        return;
    }
    for (int I = 0; I < FColumns; ++I) {
        if (Out[3][I] <= RadiusMargin * FR2) {
            SetExtended(*FModel, FFrame, I, Row);
            continue;
        }
        const double SX = Out[0][I], SY = Out[1][I];
        const double E = FScaleK * std::sqrt(SX * SX + SY * SY);
        const double Magnitudes = std::sqrt(2 * N * Out[2][I] * (1 + 16 * U)) * (1 + 4 * U);
        const double Error = (N + 16) * 1.02 * (U + UL) * Magnitudes + Absolute;
        Settle(*FModel, FFrame, FRule, I, Row, E, 2 * (FScaleK * (1 + 8 * U) * Error + 8 * U * E));
    }
}
