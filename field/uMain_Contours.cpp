// Equipotentials: samples, cell segments chained into lines, points on their levels, clipping
// and thinning.
#include "uMain_Contours.h"

#include "uMain_LineLevels.h"
#include "uMain_Workers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace {

// A cell keeps at most this many levels, the roundest; more could not keep the gap anyway.
constexpr int MaxLevelsPerCell = 2;
// Pieces left shorter than this many pixels by the thinning are dropped, not drawn as dashes.
constexpr double MinPiecePixels = 12;
// Midpoints are added where the line bends away from its chord by more than this many pixels.
constexpr double SagPixels = 0.15;
constexpr int MaxSubdivision = 3;

struct TXY {
    double X = 0, Y = 0;
};

double Dist2(TXY A, TXY B)
{
    return (A.X - B.X) * (A.X - B.X) + (A.Y - B.Y) * (A.Y - B.Y);
}

// The wedge as two half planes: above the x axis and on the near side of the second side.
struct TWedgeSides {
    double SinA = 0, CosA = 1;
    double Side1(TXY P) const { return P.Y; }
    double Side2(TXY P) const { return SinA * P.X - CosA * P.Y; }
};

// Work(Task, Thread) for every task, on the workers when there are any.
template <typename TWork>
void ForEach(TRowWorkers* Workers, int Tasks, TWork&& Work)
{
    if (Workers)
        Workers->Run(Tasks, Work);
    else
        for (int T = 0; T < Tasks; ++T)
            Work(T, 0);
}

// Potential samples at the nodes of the offset grid; row 0 at the top of the view.
struct TSamples {
    int NX = 0, NY = 0;
    double X0 = 0, Y0 = 0, Step = 1;
    std::vector<double> Values;
    double At(int I, int J) const { return Values[std::size_t(J) * NX + I]; }
    TXY Node(int I, int J) const { return {X0 + I * Step, Y0 - J * Step}; }
};

bool Sample(const TLineField& Field, const TContourRequest& R, const TCancelled& Cancelled, TRowWorkers* Workers,
            TSamples& S)
{
    S.Step = ContourCell * R.Pixel;
    const double Width = double(R.Area.MaxX - R.Area.MinX), Height = double(R.Area.MaxY - R.Area.MinY);
    if (!(S.Step > 0) || !std::isfinite(Width / S.Step) || !std::isfinite(Height / S.Step) ||
        Width / S.Step * (Height / S.Step) > 4e6)
        return false;
    S.NX = int(std::ceil(Width / S.Step)) + 3;
    S.NY = int(std::ceil(Height / S.Step)) + 3;
    S.X0 = double(R.Area.MinX) + (ContourOffset - ContourCell) * R.Pixel;
    S.Y0 = double(R.Area.MaxY) - (ContourOffset - ContourCell) * R.Pixel;
    S.Values.resize(std::size_t(S.NX) * S.NY);
    const auto Row = [&](int J, int) {
        for (int I = 0; I < S.NX; ++I) {
            const TXY P = S.Node(I, J);
            S.Values[std::size_t(J) * S.NX + I] = Field.Fi(P.X, P.Y);
        }
    };
    ForEach(Workers, S.NY, Row);
    return !(Cancelled && Cancelled());
}

// The levels asked for, or round ones over the samples (those in the wedge when clipped).
std::vector<double> LevelsOf(const TContourRequest& R, const TSamples& S, const TWedgeSides& W)
{
    if (!R.Levels.empty())
        return R.Levels;
    std::vector<double> Values;
    for (int J = 0; J < S.NY; ++J)
        for (int I = 0; I < S.NX; ++I)
            if (!R.ClipToWedge || (W.Side1(S.Node(I, J)) >= 0 && W.Side2(S.Node(I, J)) >= 0))
                Values.push_back(S.At(I, J));
    return ViewLevels(Values);
}

// The cell lies wholly beyond one side of the wedge.
bool CellOutside(const TWedgeSides& W, const TXY (&C)[4])
{
    bool Beyond1 = true, Beyond2 = true;
    for (const TXY& P : C) {
        Beyond1 = Beyond1 && W.Side1(P) < 0;
        Beyond2 = Beyond2 && W.Side2(P) < 0;
    }
    return Beyond1 || Beyond2;
}

// The chained crossings: each node is a level's crossing of one grid edge, found again through
// the list of its edge's crossings.
struct TChains {
    struct TNode {
        TXY P;
        int Level = 0;
        int Next[2] = {-1, -1};
        int OnEdge = -1; // the next crossing of the same edge
    };
    std::vector<TNode> Nodes;
    std::vector<int> EdgeFirst;

    explicit TChains(std::size_t Edges) : EdgeFirst(Edges, -1) {}

    int NodeOf(std::size_t Edge, int Level, TXY P)
    {
        for (int N = EdgeFirst[Edge]; N >= 0; N = Nodes[std::size_t(N)].OnEdge)
            if (Nodes[std::size_t(N)].Level == Level)
                return N;
        Nodes.push_back({P, Level, {-1, -1}, EdgeFirst[Edge]});
        return EdgeFirst[Edge] = int(Nodes.size()) - 1;
    }
    void Link(int A, int B)
    {
        for (const auto& [From, To] : {std::pair{A, B}, std::pair{B, A}}) {
            int* Slot = Nodes[From].Next[0] < 0 ? &Nodes[From].Next[0] : &Nodes[From].Next[1];
            *Slot = To;
        }
    }
};

// The levels of one cell: those its corners straddle, the roundest when there are too many.
void CellLevels(const std::vector<double>& Levels, const std::vector<int>& Roundness, double Min, double Max,
                std::vector<int>& Out)
{
    Out.clear();
    const int Lo = int(std::upper_bound(Levels.begin(), Levels.end(), Min) - Levels.begin());
    const int Hi = int(std::upper_bound(Levels.begin(), Levels.end(), Max) - Levels.begin());
    for (int K = Lo; K < Hi; ++K)
        Out.push_back(K);
    if (int(Out.size()) <= MaxLevelsPerCell)
        return;
    std::stable_sort(Out.begin(), Out.end(), [&](int A, int B) { return Roundness[A] > Roundness[B]; });
    // Whole classes of roundness only, so that neighbouring cells keep the same levels.
    int Keep = MaxLevelsPerCell;
    while (Keep > 0 && Roundness[Out[Keep - 1]] == Roundness[Out[Keep]])
        --Keep;
    Out.resize(Keep);
}

// Marching squares: corners 0 (I, J), 1 (I + 1, J), 2 (I + 1, J + 1), 3 (I, J + 1); edge K joins
// corner K and K + 1. A saddle is split by the mean of the corners.
void CellSegments(const TSamples& S, int I, int J, int LevelIndex, double Level, TChains& Chains)
{
    const double V[4] = {S.At(I, J), S.At(I + 1, J), S.At(I + 1, J + 1), S.At(I, J + 1)};
    const TXY P[4] = {S.Node(I, J), S.Node(I + 1, J), S.Node(I + 1, J + 1), S.Node(I, J + 1)};
    const std::size_t Node = std::size_t(J) * S.NX + I;
    const std::size_t EdgeId[4] = {2 * Node, 2 * (Node + 1) + 1, 2 * (Node + S.NX), 2 * Node + 1};
    int Edges[4], Count = 0;
    for (int K = 0; K < 4; ++K)
        if ((V[K] >= Level) != (V[(K + 1) % 4] >= Level))
            Edges[Count++] = K;
    if (Count == 4 && ((V[0] + V[1] + V[2] + V[3]) / 4 >= Level) != (V[0] >= Level))
        std::rotate(Edges, Edges + 3, Edges + 4);
    for (int N = 0; N + 1 < Count; N += 2) {
        int Ends[2];
        for (int E = 0; E < 2; ++E) {
            const int K = Edges[N + E], L = (K + 1) % 4;
            const double T = (Level - V[K]) / (V[L] - V[K]);
            Ends[E] = Chains.NodeOf(EdgeId[K], LevelIndex,
                                    {P[K].X + T * (P[L].X - P[K].X), P[K].Y + T * (P[L].Y - P[K].Y)});
        }
        if (Ends[0] != Ends[1])
            Chains.Link(Ends[0], Ends[1]);
    }
}

// The node sequences of the chains: open ones from their ends, then the closed ones.
std::vector<std::vector<int>> WalkChains(const TChains& C)
{
    std::vector<std::vector<int>> Lines;
    std::vector<char> Seen(C.Nodes.size(), 0);
    const auto Walk = [&](int Start) {
        std::vector<int> Line;
        for (int From = -1, At = Start; At >= 0 && !Seen[At];) {
            Seen[At] = 1;
            Line.push_back(At);
            const TChains::TNode& N = C.Nodes[At];
            const int To = N.Next[0] != From ? N.Next[0] : N.Next[1];
            From = At;
            At = To;
            if (At == Start)
                Line.push_back(Start);
        }
        if (Line.size() >= 2)
            Lines.push_back(std::move(Line));
    };
    for (int K = 0; K < int(C.Nodes.size()); ++K)
        if (!Seen[K] && (C.Nodes[K].Next[0] < 0 || C.Nodes[K].Next[1] < 0))
            Walk(K);
    for (int K = 0; K < int(C.Nodes.size()); ++K)
        if (!Seen[K])
            Walk(K);
    return Lines;
}

// Moves P onto the level along the field, within Reach; false where Newton does not settle.
bool OntoLevel(const TLineField& Field, double Level, double Tolerance, double Reach, TXY& P)
{
    TXY Q = P;
    for (int N = 0; N < 4; ++N) {
        double EX, EY;
        const double Off = Field.FiE(Q.X, Q.Y, EX, EY) - Level;
        const double E2 = EX * EX + EY * EY;
        if (!(E2 > 0) || !std::isfinite(Off) || !std::isfinite(E2))
            return false;
        const double Step = std::fabs(Off) / std::sqrt(E2);
        if (Step <= Tolerance) {
            P = Q;
            return true;
        }
        Q = {Q.X + Off * EX / E2, Q.Y + Off * EY / E2};
        if (Dist2(Q, P) > Reach * Reach)
            return false;
    }
    return false;
}

// The points of one chain on their level, with midpoints where the line bends.
class TRefiner {
public:
    TRefiner(const TLineField& Field, double Pixel) : FField(Field), FPixel(Pixel) {}

    // The chain's stretches on the level: a crossing that Newton cannot put on it ends one.
    std::vector<std::vector<TXY>> Refine(const TChains& C, const std::vector<int>& Chain, double Level)
    {
        FLevel = Level;
        std::vector<std::vector<TXY>> Out(1);
        for (const int N : Chain) {
            TXY P = C.Nodes[std::size_t(N)].P;
            if (!OntoLevel(FField, Level, ContourTolerance * FPixel, ContourCell * FPixel, P)) {
                if (!Out.back().empty())
                    Out.emplace_back();
                continue;
            }
            if (!Out.back().empty())
                Subdivide(Out.back().back(), P, 0, Out.back());
            Out.back().push_back(P);
        }
        std::erase_if(Out, [](const std::vector<TXY>& Line) { return Line.size() < 2; });
        return Out;
    }

private:
    void Subdivide(TXY A, TXY B, int Depth, std::vector<TXY>& Out)
    {
        if (Depth >= MaxSubdivision || Dist2(A, B) < 2.25 * FPixel * FPixel)
            return;
        const TXY Mid = {(A.X + B.X) / 2, (A.Y + B.Y) / 2};
        TXY P = Mid;
        if (!OntoLevel(FField, FLevel, ContourTolerance * FPixel, std::sqrt(Dist2(A, B)) / 2, P) ||
            Dist2(P, Mid) < SagPixels * SagPixels * FPixel * FPixel)
            return;
        Subdivide(A, P, Depth + 1, Out);
        Out.push_back(P);
        Subdivide(P, B, Depth + 1, Out);
    }

    const TLineField& FField;
    double FPixel;
    double FLevel = 0;
};

// The point of the segment A-B where Side (linear along it) is zero, put exactly on that side.
TXY SidePoint(const TWedgeSides& W, TXY A, TXY B, double SA, double SB, bool First)
{
    const double T = SA / (SA - SB);
    TXY P = {A.X + T * (B.X - A.X), A.Y + T * (B.Y - A.Y)};
    if (First)
        return {P.X, 0};
    const double Along = P.X * W.CosA + P.Y * W.SinA;
    return {Along * W.CosA, Along * W.SinA};
}

// The parts of a line inside the wedge; parts that only run along a side are left out, the side
// is drawn already.
std::vector<std::vector<TXY>> ClipToWedge(const TWedgeSides& W, const std::vector<TXY>& Line, double Pixel)
{
    std::vector<std::vector<TXY>> Pieces;
    std::vector<TXY> Piece;
    const double OnSide = 5 * ContourTolerance * Pixel;
    const auto Close = [&] {
        const bool OnSidesOnly = std::all_of(Piece.begin(), Piece.end(), [&](TXY P) {
            return std::min(std::fabs(W.Side1(P)), std::fabs(W.Side2(P))) < OnSide;
        });
        if (Piece.size() >= 2 && !OnSidesOnly)
            Pieces.push_back(Piece);
        Piece.clear();
    };
    for (std::size_t K = 0; K + 1 < Line.size(); ++K) {
        TXY A = Line[K], B = Line[K + 1];
        bool Visible = true;
        for (const bool First : {true, false}) {
            const double SA = First ? W.Side1(A) : W.Side2(A), SB = First ? W.Side1(B) : W.Side2(B);
            if (SA < 0 && SB < 0) {
                Visible = false;
                break;
            }
            if (SA < 0)
                A = SidePoint(W, A, B, SA, SB, First);
            else if (SB < 0)
                B = SidePoint(W, A, B, SA, SB, First);
        }
        if (!Visible) {
            Close();
            continue;
        }
        if (Piece.empty() || Dist2(Piece.back(), A) > 0) {
            Close();
            Piece.push_back(A);
        }
        Piece.push_back(B);
    }
    Close();
    return Pieces;
}

double SegmentDist2(TXY P, TXY A, TXY B)
{
    const double DX = B.X - A.X, DY = B.Y - A.Y, L2 = DX * DX + DY * DY;
    const double T = L2 > 0 ? std::clamp(((P.X - A.X) * DX + (P.Y - A.Y) * DY) / L2, 0.0, 1.0) : 0;
    return Dist2(P, {A.X + T * DX, A.Y + T * DY});
}

bool SegmentsCross(TXY A, TXY B, TXY C, TXY D)
{
    const auto Cross = [](TXY O, TXY P, TXY Q) { return (P.X - O.X) * (Q.Y - O.Y) - (P.Y - O.Y) * (Q.X - O.X); };
    const double D1 = Cross(A, B, C), D2 = Cross(A, B, D), D3 = Cross(C, D, A), D4 = Cross(C, D, B);
    return ((D1 > 0) != (D2 > 0)) && ((D3 > 0) != (D4 > 0));
}

double SegmentsDist2(TXY A, TXY B, TXY C, TXY D)
{
    if (SegmentsCross(A, B, C, D))
        return 0;
    return std::min({SegmentDist2(A, C, D), SegmentDist2(B, C, D), SegmentDist2(C, A, B), SegmentDist2(D, A, B)});
}

// The drawn segments in square buckets of the gap's size over the view (the buckets at its
// border take what lies beyond), each bucket a list through FNext.
class TSpacing {
public:
    TSpacing(double Gap, TXY Min, TXY Max) : FGap(Gap), FMin(Min)
    {
        FNX = int(std::clamp(std::ceil((Max.X - Min.X) / Gap), 1.0, 4096.0));
        FNY = int(std::clamp(std::ceil((Max.Y - Min.Y) / Gap), 1.0, 4096.0));
        FHead.assign(std::size_t(FNX) * FNY, -1);
    }

    // The segment keeps the gap to every segment added.
    bool Clear(TXY A, TXY B) const
    {
        const TXY Lo = {std::min(A.X, B.X) - FGap, std::min(A.Y, B.Y) - FGap};
        const TXY Hi = {std::max(A.X, B.X) + FGap, std::max(A.Y, B.Y) + FGap};
        const int I0 = Column(Lo.X), I1 = Column(Hi.X), J0 = Row(Lo.Y), J1 = Row(Hi.Y);
        for (int J = J0; J <= J1; ++J)
            for (int I = I0; I <= I1; ++I)
                for (int E = FHead[std::size_t(J) * FNX + I]; E >= 0; E = FNext[std::size_t(E)]) {
                    const auto& [C, D] = FSegments[std::size_t(FSegmentOf[std::size_t(E)])];
                    if (std::max(C.X, D.X) < Lo.X || std::min(C.X, D.X) > Hi.X || std::max(C.Y, D.Y) < Lo.Y ||
                        std::min(C.Y, D.Y) > Hi.Y)
                        continue;
                    if (SegmentsDist2(A, B, C, D) < FGap * FGap)
                        return false;
                }
        return true;
    }

    void Add(TXY A, TXY B)
    {
        const int Segment = int(FSegments.size());
        FSegments.push_back({A, B});
        for (int J = Row(std::min(A.Y, B.Y)); J <= Row(std::max(A.Y, B.Y)); ++J)
            for (int I = Column(std::min(A.X, B.X)); I <= Column(std::max(A.X, B.X)); ++I) {
                int& Head = FHead[std::size_t(J) * FNX + I];
                FNext.push_back(Head);
                FSegmentOf.push_back(Segment);
                Head = int(FNext.size()) - 1;
            }
    }

private:
    int Column(double X) const { return int(std::clamp(std::floor((X - FMin.X) / FGap), 0.0, double(FNX - 1))); }
    int Row(double Y) const { return int(std::clamp(std::floor((Y - FMin.Y) / FGap), 0.0, double(FNY - 1))); }

    double FGap;
    TXY FMin;
    int FNX = 1, FNY = 1;
    std::vector<int> FHead, FNext, FSegmentOf;
    std::vector<std::pair<TXY, TXY>> FSegments;
};

struct TPiece {
    int Level = 0;
    std::vector<TXY> Points;
};

double Length(const std::vector<TXY>& Points, std::size_t First, std::size_t Last)
{
    double L = 0;
    for (std::size_t K = First; K < Last; ++K)
        L += std::sqrt(Dist2(Points[K], Points[K + 1]));
    return L;
}

// The roundest levels first, then those nearest 0 V, then the longest pieces: each keeps the
// runs of its segments that stay clear of every line kept before it.
std::vector<TContour> Thin(std::vector<TPiece> Pieces, const std::vector<double>& Levels,
                           const std::vector<int>& Roundness, const TContourRequest& R)
{
    std::vector<double> Lengths(Pieces.size());
    for (std::size_t K = 0; K < Pieces.size(); ++K)
        Lengths[K] = Length(Pieces[K].Points, 0, Pieces[K].Points.size() - 1);
    std::vector<std::size_t> Order(Pieces.size());
    std::iota(Order.begin(), Order.end(), 0);
    std::stable_sort(Order.begin(), Order.end(), [&](std::size_t A, std::size_t B) {
        const int LA = Pieces[A].Level, LB = Pieces[B].Level;
        if (Roundness[LA] != Roundness[LB])
            return Roundness[LA] > Roundness[LB];
        if (std::fabs(Levels[LA]) != std::fabs(Levels[LB]))
            return std::fabs(Levels[LA]) < std::fabs(Levels[LB]);
        return Lengths[A] > Lengths[B];
    });
    const double Pixel = R.Pixel;
    TSpacing Spacing(ContourGap * Pixel, {double(R.Area.MinX), double(R.Area.MinY)},
                     {double(R.Area.MaxX), double(R.Area.MaxY)});
    std::vector<TContour> Out;
    for (const std::size_t K : Order) {
        const std::vector<TXY>& P = Pieces[K].Points;
        std::vector<char> Clear(P.size() - 1);
        for (std::size_t S = 0; S + 1 < P.size(); ++S)
            Clear[S] = Spacing.Clear(P[S], P[S + 1]);
        for (std::size_t S = 0; S < Clear.size();) {
            std::size_t E = S;
            while (E < Clear.size() && Clear[E] == Clear[S])
                ++E;
            if (Clear[S] && Length(P, S, E) >= MinPiecePixels * Pixel) {
                TContour C;
                C.Level = Levels[std::size_t(Pieces[K].Level)];
                for (std::size_t N = S; N <= E; ++N)
                    C.Points.push_back({P[N].X, P[N].Y});
                for (std::size_t N = S; N < E; ++N)
                    Spacing.Add(P[N], P[N + 1]);
                Out.push_back(std::move(C));
            }
            S = E;
        }
    }
    return Out;
}

// The crossings of every cell's levels, chained across the cells.
TChains CrossLevels(
    const TSamples& S, const TContourRequest& R, const TWedgeSides& W, const std::vector<int>& Roundness, bool Exact)
{
    // Next to the apex the exact solution's arguments meet their cut.
    const double ApexGuard2 = Exact ? 4 * S.Step * S.Step : -1;
    TChains Chains(2 * S.Values.size() + 2);
    std::vector<int> Levels;
    for (int J = 0; J + 1 < S.NY; ++J)
        for (int I = 0; I + 1 < S.NX; ++I) {
            const TXY C[4] = {S.Node(I, J), S.Node(I + 1, J), S.Node(I + 1, J + 1), S.Node(I, J + 1)};
            if ((R.ClipToWedge && CellOutside(W, C)) || Dist2(C[0], {}) < ApexGuard2)
                continue;
            const double V[4] = {S.At(I, J), S.At(I + 1, J), S.At(I + 1, J + 1), S.At(I, J + 1)};
            CellLevels(R.Levels, Roundness, *std::min_element(V, V + 4), *std::max_element(V, V + 4), Levels);
            for (const int L : Levels)
                CellSegments(S, I, J, L, R.Levels[std::size_t(L)], Chains);
        }
    return Chains;
}

} // namespace

double SegmentsDistance(const TPoint& A, const TPoint& B, const TPoint& C, const TPoint& D)
{
    const auto XY = [](const TPoint& P) { return TXY{double(P.X), double(P.Y)}; };
    return std::sqrt(SegmentsDist2(XY(A), XY(B), XY(C), XY(D)));
}

bool InsideWedge(long double Alpha, const TPoint& P)
{
    const long double Slack = 1e-12L * (std::fabs(P.X) + std::fabs(P.Y));
    return P.Y >= -Slack && std::sin(Alpha) * P.X - std::cos(Alpha) * P.Y >= -Slack;
}

std::vector<TContour> TraceContours(
    const TLineField& Field, const TContourRequest& Request, const TCancelled& Cancelled, TRowWorkers* Workers)
{
    const TFieldModel& M = Field.Model();
    // The straight wedge's second side is the x axis again, without sin(pi)'s rounding.
    const double SinA = double(std::sin(M.Alpha));
    const TWedgeSides W{std::fabs(SinA) < 1e-15 ? 0 : SinA, double(std::cos(M.Alpha))};
    TSamples S;
    if (!Sample(Field, Request, Cancelled, Workers, S))
        return {};
    TContourRequest R = Request;
    R.Levels = LevelsOf(Request, S, W);
    if (R.Levels.empty())
        return {};
    const std::vector<int> Roundness = LevelRoundness(R.Levels);
    const TChains Chains = CrossLevels(S, R, W, Roundness, M.Exact);
    const std::vector<std::vector<int>> Walks = WalkChains(Chains);
    // Each chain's refined pieces in its own slot, so that the result does not depend on the
    // threads.
    std::vector<std::vector<TPiece>> Refined(Walks.size());
    ForEach(Workers, int(Walks.size()), [&](int K, int) {
        if (K % 64 == 0 && Cancelled && Cancelled())
            return;
        const std::vector<int>& Chain = Walks[std::size_t(K)];
        const int Level = Chains.Nodes[std::size_t(Chain[0])].Level;
        TRefiner Refiner(Field, R.Pixel);
        for (std::vector<TXY>& Line : Refiner.Refine(Chains, Chain, R.Levels[std::size_t(Level)])) {
            if (!R.ClipToWedge) {
                Refined[std::size_t(K)].push_back({Level, std::move(Line)});
                continue;
            }
            for (std::vector<TXY>& Piece : ClipToWedge(W, Line, R.Pixel))
                Refined[std::size_t(K)].push_back({Level, std::move(Piece)});
        }
    });
    if (Cancelled && Cancelled())
        return {};
    std::vector<TPiece> Pieces;
    for (std::vector<TPiece>& Chain : Refined)
        for (TPiece& Piece : Chain)
            Pieces.push_back(std::move(Piece));
    return Thin(std::move(Pieces), R.Levels, Roundness, R);
}
