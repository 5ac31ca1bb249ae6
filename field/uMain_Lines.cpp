// Equipotential lines by marching squares with crossings moved onto their level, inside the
// wedge (outside lies the grounded conductor), and field lines by an adaptive midpoint rule,
// both within a budget of model evaluations.
#include "uMain_Lines.h"

#include "uDBitmap.h"
#include "uMain_BitmapCanvas.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr TColor ContourColor = 0xE0E0E0;
constexpr TColor FieldLineColor = 0x00FFFF;
// Grid spacing of the potential samples, in pixels, before the budget widens it.
constexpr long double SamplePixels = 8;
// Equipotential segments in one set at most; a finer interval would hide the picture anyway.
constexpr long double MaxSegments = 6000;
constexpr int FieldLineCount = 16;
// Charge terms (one charge of the image set, or four for the exact solution's wire) the
// model may sum for one set of lines: a few seconds of one processor at most.
constexpr long double Budget = 6e7L;

// Counts the model's work and asks, now and then, whether to stop.
class TEvaluator {
public:
    TEvaluator(const TFieldModel& Model, const TCancelled& Cancelled)
        : FModel(Model), FCancelled(Cancelled), FCost(Model.Exact ? 8 : std::max(Model.ChargeCount(), 1))
    {
    }
    long double Fi(const TPoint& P) { return Spend(), FModel.GetFi(P); }
    TPoint E(const TPoint& P) { return Spend(), FModel.GetE(P); }
    bool Exhausted() const { return FSpent > Budget; }
    bool Stopped()
    {
        if (!FStopped && (Exhausted() || (FCancelled && FCancelled())))
            FStopped = true;
        return FStopped;
    }
    long double Cost() const { return FCost; }
    const TFieldModel& Model() const { return FModel; }

private:
    void Spend() { FSpent += FCost; }

    const TFieldModel& FModel;
    const TCancelled& FCancelled;
    long double FCost;
    long double FSpent = 0;
    bool FStopped = false;
};

bool InsideWedge(const TFieldModel& M, const TPoint& P)
{
    return P.Y >= 0 && std::atan2(P.Y, P.X) <= M.Alpha;
}

// Potential samples on a regular grid over the area.
struct TSampleGrid {
    int NX = 0, NY = 0;
    long double X0 = 0, Y0 = 0, Step = 1;
    std::vector<long double> Values;
    std::vector<unsigned char> Inside;  // the node lies in the wedge or on a side
    long double At(int I, int J) const { return Values[std::size_t(J) * NX + I]; }
    // Only the wedge has equipotentials to show; outside it lies the grounded conductor.
    bool CellInWedge(int I, int J) const
    {
        const std::size_t K = std::size_t(J) * NX + I;
        return Inside[K] || Inside[K + 1] || Inside[K + NX] || Inside[K + NX + 1];
    }
    TPoint Point(int I, int J) const { return {X0 + I * Step, Y0 + J * Step}; }
};

bool SampleGrid(TEvaluator& Eval, const TLineRequest& R, TSampleGrid& G)
{
    const long double Width = R.Area.MaxX - R.Area.MinX, Height = R.Area.MaxY - R.Area.MinY;
    G.Step = SamplePixels * R.Pixel;
    // Half the budget for the samples: the grid widens until it fits.
    while ((Width / G.Step + 2) * (Height / G.Step + 2) * Eval.Cost() > Budget / 2)
        G.Step *= 1.5L;
    if (!(G.Step > 0) || !std::isfinite(Width / G.Step))
        return false;
    G.NX = int(Width / G.Step) + 2;
    G.NY = int(Height / G.Step) + 2;
    G.X0 = R.Area.MinX;
    G.Y0 = R.Area.MinY;
    G.Values.resize(std::size_t(G.NX) * G.NY);
    G.Inside.resize(G.Values.size());
    for (int J = 0; J < G.NY; ++J) {
        if (Eval.Stopped())
            return false;
        for (int I = 0; I < G.NX; ++I) {
            const TPoint P = G.Point(I, J);
            G.Inside[std::size_t(J) * G.NX + I] = InsideWedge(Eval.Model(), P);
            G.Values[std::size_t(J) * G.NX + I] = Eval.Fi(P);
        }
    }
    return true;
}

// The levels k * Interval that lie between two values.
void LevelRange(long double A, long double B, long double Interval, long double& First, long double& Last)
{
    First = std::ceil(std::min(A, B) / Interval);
    Last = std::floor(std::max(A, B) / Interval);
}

// The smallest interval, the colour step times a power of two, that keeps the segments within
// MaxSegments.
long double ChooseInterval(const TSampleGrid& G)
{
    long double Interval = ColorStep;
    for (int K = 0; K < 200; ++K, Interval *= 2) {
        long double Segments = 0;
        for (int J = 0; J + 1 < G.NY && Segments <= MaxSegments; ++J)
            for (int I = 0; I + 1 < G.NX; ++I) {
                if (!G.CellInWedge(I, J))
                    continue;
                const long double V[] = {G.At(I, J), G.At(I + 1, J), G.At(I + 1, J + 1), G.At(I, J + 1)};
                long double First, Last;
                LevelRange(*std::min_element(V, V + 4), *std::max_element(V, V + 4), Interval, First, Last);
                Segments += std::max(Last - First + 1, 0.0L);
            }
        if (Segments <= MaxSegments)
            return Interval;
    }
    return 0;
}

// The point of the edge from P (potential FP) to Q (potential FQ) where the potential is Level:
// false position with the Illinois step, which keeps the root bracketed. False where the
// potential jumps across the level instead (on the cut opposite the wedge, where the exact
// solution's arguments wrap round).
bool Crossing(TEvaluator& Eval, TPoint P, long double FP, TPoint Q, long double FQ, long double Level,
              long double Tolerance, TPoint& At)
{
    long double A = 0, B = 1, FA = FP - Level, FB = FQ - Level;
    int Side = 0;
    for (int N = 0; N < 60 && !Eval.Exhausted(); ++N) {
        const long double T = std::clamp((A * FB - B * FA) / (FB - FA), A, B);
        At = {P.X + T * (Q.X - P.X), P.Y + T * (Q.Y - P.Y)};
        const long double F = Eval.Fi(At) - Level;
        if (std::fabs(F) <= Tolerance)
            return true;
        if (!std::isfinite(F))
            return false;
        if ((F > 0) == (FB > 0)) {
            B = T, FB = F;
            if (Side == 1)
                FA /= 2;
            Side = 1;
        } else {
            A = T, FA = F;
            if (Side == -1)
                FB /= 2;
            Side = -1;
        }
    }
    return false;
}

// The segments of one level in one grid cell; the corners go round the cell, and a saddle is
// split by the value at the cell's centre.
void CellSegments(TEvaluator& Eval, const TSampleGrid& G, int I, int J, long double Level, long double Tolerance,
                  TFieldLines& Out)
{
    const TPoint P[4] = {G.Point(I, J), G.Point(I + 1, J), G.Point(I + 1, J + 1), G.Point(I, J + 1)};
    const long double V[4] = {G.At(I, J), G.At(I + 1, J), G.At(I + 1, J + 1), G.At(I, J + 1)};
    int Edges[4], Count = 0;
    for (int K = 0; K < 4; ++K)
        if ((V[K] >= Level) != (V[(K + 1) % 4] >= Level))
            Edges[Count++] = K;
    if (Count == 4 && ((V[0] + V[1] + V[2] + V[3]) / 4 >= Level) != (V[0] >= Level))
        std::rotate(Edges, Edges + 3, Edges + 4);  // pairs (3, 0) and (1, 2)
    for (int S = 0; S + 1 < Count; S += 2) {
        TPoint Ends[2];
        bool Found = true;
        for (int E = 0; E < 2 && Found; ++E) {
            const int K = Edges[S + E];
            Found = Crossing(Eval, P[K], V[K], P[(K + 1) % 4], V[(K + 1) % 4], Level, Tolerance, Ends[E]);
        }
        if (!Found)
            continue;
        Out.Contours.insert(Out.Contours.end(), Ends, Ends + 2);
        Out.Levels.push_back(Level);
    }
}

void Equipotentials(TEvaluator& Eval, const TLineRequest& R, TFieldLines& Out)
{
    TSampleGrid G;
    if (!SampleGrid(Eval, R, G))
        return;
    Out.Interval = ChooseInterval(G);
    if (Out.Interval == 0)
        return;
    const long double Tolerance = ContourTolerance * Out.Interval;
    for (int J = 0; J + 1 < G.NY; ++J) {
        if (Eval.Stopped())
            return;
        for (int I = 0; I + 1 < G.NX; ++I) {
            if (!G.CellInWedge(I, J))
                continue;
            const long double V[] = {G.At(I, J), G.At(I + 1, J), G.At(I + 1, J + 1), G.At(I, J + 1)};
            long double First, Last;
            LevelRange(*std::min_element(V, V + 4), *std::max_element(V, V + 4), Out.Interval, First, Last);
            for (long double K = First; K <= Last; ++K)
                CellSegments(Eval, G, I, J, K * Out.Interval, Tolerance, Out);
        }
    }
}

// Unit vector along the field, or false where the field has no direction.
bool Direction(TEvaluator& Eval, const TPoint& P, TPoint& D)
{
    const TPoint E = Eval.E(P);
    const long double Abs = VectorAbs(E);
    if (!(Abs > 0) || !std::isfinite(Abs))
        return false;
    D = {E.X / Abs, E.Y / Abs};
    return true;
}

// Points on a small circle around wire A at equal shares of the flux through it.
std::vector<TPoint> FieldLineStarts(TEvaluator& Eval, long double Radius)
{
    constexpr int Samples = 256;
    const TPoint A = Eval.Model().Wires[0].P;
    std::vector<long double> Cumulative(Samples + 1, 0);
    for (int K = 0; K < Samples; ++K) {
        const long double Phi = TwoPi * (K + 0.5L) / Samples;
        const TPoint N = {std::cos(Phi), std::sin(Phi)};
        const TPoint E = Eval.E({A.X + Radius * N.X, A.Y + Radius * N.Y});
        const long double Flux = E.X * N.X + E.Y * N.Y;
        Cumulative[K + 1] = Cumulative[K] + (std::isfinite(Flux) ? std::max(Flux, 0.0L) : 0);
    }
    std::vector<TPoint> Starts;
    if (!(Cumulative[Samples] > 0))
        return Starts;
    for (int L = 0; L < FieldLineCount; ++L) {
        const long double Share = Cumulative[Samples] * (L + 0.5L) / FieldLineCount;
        const int K = int(std::upper_bound(Cumulative.begin(), Cumulative.end(), Share) - Cumulative.begin()) - 1;
        const long double Within = (Share - Cumulative[K]) / std::max(Cumulative[K + 1] - Cumulative[K], 1e-300L);
        const long double Phi = TwoPi * (K + std::clamp(Within, 0.0L, 1.0L)) / Samples;
        Starts.push_back({A.X + Radius * std::cos(Phi), A.Y + Radius * std::sin(Phi)});
    }
    return Starts;
}

bool Within(const TWorldRect& R, const TPoint& P)
{
    return P.X >= R.MinX && P.X <= R.MaxX && P.Y >= R.MinY && P.Y <= R.MaxY;
}

// Follows the field from Start until it reaches wire B, a side of the wedge or leaves the area
// (widened by half its size). Each step compares the midpoint rule with a plain Euler step and
// halves or doubles the step to keep their distance near a fiftieth of a pixel.
std::vector<TPoint> TraceFieldLine(TEvaluator& Eval, const TLineRequest& R, TPoint P, long double EndRadius)
{
    const TFieldModel& M = Eval.Model();
    const long double Wide = std::max(R.Area.MaxX - R.Area.MinX, R.Area.MaxY - R.Area.MinY) / 2;
    const TWorldRect Bounds = {R.Area.MinX - Wide, R.Area.MinY - Wide, R.Area.MaxX + Wide, R.Area.MaxY + Wide};
    const long double Tolerance = R.Pixel / 50, MinStep = R.Pixel / 1000, MaxStep = 8 * R.Pixel;
    std::vector<TPoint> Line{P};
    long double H = R.Pixel;
    for (int N = 0; N < 20000 && !Eval.Stopped(); ++N) {
        TPoint D0, D1;
        if (!Direction(Eval, P, D0) || !Direction(Eval, {P.X + H / 2 * D0.X, P.Y + H / 2 * D0.Y}, D1))
            break;
        const long double Error = H * std::hypot(D1.X - D0.X, D1.Y - D0.Y);
        if (Error > Tolerance && H > MinStep) {
            H /= 2;
            continue;
        }
        P = {P.X + H * D1.X, P.Y + H * D1.Y};
        Line.push_back(P);
        if (Distance(P, M.Wires[1].P) <= EndRadius) {
            Line.push_back(M.Wires[1].P);
            break;
        }
        if (!InsideWedge(M, P) || !Within(Bounds, P))
            break;
        if (Error < Tolerance / 4)
            H = std::min(H * 2, MaxStep);
    }
    return Line;
}

void FieldLines(TEvaluator& Eval, const TLineRequest& R, TFieldLines& Out)
{
    const long double Radius = std::max(Eval.Model().WireR, 2 * R.Pixel);
    for (const TPoint& Start : FieldLineStarts(Eval, Radius)) {
        if (Eval.Stopped())
            return;
        Out.FieldLines.push_back(TraceFieldLine(Eval, R, Start, Radius));
    }
}

} // namespace

TFieldLines ComputeFieldLines(const TFieldModel& Model, const TLineRequest& Request, const TCancelled& Cancelled)
{
    TFieldLines Out;
    TEvaluator Eval(Model, Cancelled);
    if (Model.Charges.empty() || !(Request.Pixel > 0))
        return Out;
    if (Request.Equipotentials)
        Equipotentials(Eval, Request, Out);
    if (Request.FieldLines)
        FieldLines(Eval, Request, Out);
    return Out;
}

TLineRequest FrameLineRequest(const TFieldModel& Model, const TFieldFrame& Frame, int Width, int Height,
                              bool Equipotentials, bool FieldLines)
{
    TLineRequest Request;
    Request.Equipotentials = Equipotentials;
    Request.FieldLines = FieldLines;
    const TPoint TopLeft = ScreenToWorld(Model, Frame, 0, 0);
    const TPoint BottomRight = ScreenToWorld(Model, Frame, Width, Height);
    Request.Area = {TopLeft.X, BottomRight.Y, BottomRight.X, TopLeft.Y};
    Request.Pixel = 1 / Frame.Scale;
    return Request;
}

void PaintFieldLines(TDBitmap& Bitmap, const TFieldModel& Model, const TFieldFrame& Frame, const TFieldLines& Lines)
{
    TBitmapCanvas Canvas(Bitmap);
    PaintFieldLines(Canvas, Model, Frame, Lines);
}

void PaintFieldLines(TPictureCanvas& Canvas, const TFieldModel& Model, const TFieldFrame& Frame,
                     const TFieldLines& Lines)
{
    const auto SX = [&](const TPoint& P) { return WorldToScreenX(Model, Frame, P.X); };
    const auto SY = [&](const TPoint& P) { return WorldToScreenY(Model, Frame, P.Y); };
    for (std::size_t K = 0; K + 1 < Lines.Contours.size(); K += 2)
        Canvas.Line(SX(Lines.Contours[K]), SY(Lines.Contours[K]), SX(Lines.Contours[K + 1]),
                    SY(Lines.Contours[K + 1]), ContourColor, 1.0);
    for (const std::vector<TPoint>& Line : Lines.FieldLines)
        for (std::size_t K = 0; K + 1 < Line.size(); ++K)
            Canvas.Line(SX(Line[K]), SY(Line[K]), SX(Line[K + 1]), SY(Line[K + 1]), FieldLineColor, 1.0);
}

TLineWorker::TLineWorker(std::function<void()> OnReady) : FOnReady(std::move(OnReady)) {}

void TLineWorker::Start(const TFieldModel& Model, quint64 Generation, const TLineRequest& Request)
{
    {
        const std::lock_guard Lock(FMutex);
        if (Generation == FGeneration && Request == FRequest)
            return;
        FGeneration = Generation;
        FRequest = Request;
    }
    TFieldModel Copy = Model;
    Copy.OnBuilt = nullptr;
    FJob.Post([this, Copy = std::move(Copy), Generation, Request](const TNewestJob::TStale& Stale) {
        TFieldLines Lines = ComputeFieldLines(Copy, Request, Stale);
        {
            const std::lock_guard Lock(FMutex);
            if (Stale())
                return;
            FLines = std::move(Lines);
            FLinesGeneration = Generation;
        }
        if (FOnReady)
            FOnReady();
    });
}

TFieldLines TLineWorker::Lines(quint64* Generation) const
{
    const std::lock_guard Lock(FMutex);
    if (Generation)
        *Generation = FLinesGeneration;
    return FLines;
}
