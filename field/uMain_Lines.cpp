// Equipotential lines with labels and field lines, in double precision from the model, and
// the helper thread that computes them.
#include "uMain_Lines.h"

#include "uDBitmap.h"
#include "uMain_BitmapCanvas.h"
#include "uMain_LineLevels.h"
#include "uMain_Workers.h"
#include "uOutputFormat.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr TColor ContourColor = 0xE0E0E0;
constexpr TColor LabelColor = 0xFFFFFF;
constexpr TColor FieldLineColor = 0x00FFFF;
// Steps of one field line at most.
constexpr int MaxFieldLineSteps = 20000;
// Charge terms one field line may sum (two evaluations a step), so that a set of thousands of
// image charges does not keep the helper busy for seconds; every line gets some steps.
constexpr double FieldLineBudget = 2e6;
constexpr int MinFieldLineSteps = 500;

TContourRequest ContourRequestOf(const TLineRequest& R)
{
    TContourRequest C;
    C.Area = R.Area;
    C.Pixel = double(R.Pixel);
    C.Levels = R.Levels;
    C.ClipToWedge = R.ClipToWedge;
    return C;
}

void Equipotentials(const TLineField& Field, const TLineRequest& R, const TCancelled& Cancelled, TRowWorkers* Workers,
                    TFieldLines& Out)
{
    const TContourRequest C = ContourRequestOf(R);
    Out.Equipotentials = TraceContours(Field, C, Cancelled, Workers);
    std::vector<TPoint> Charges;
    for (const TQ& Q : Field.Model().Charges)
        Charges.push_back(Q.P);
    Out.Labels = PlaceLabels(Out.Equipotentials, R.Area, C.Pixel, Charges, double(Field.Model().WireR));
}

// Unit vector along the field, or false where the field has no direction.
bool Direction(const TLineField& Field, const TPoint& P, TPoint& D)
{
    double EX, EY;
    Field.FiE(double(P.X), double(P.Y), EX, EY);
    const double Abs = std::hypot(EX, EY);
    if (!(Abs > 0) || !std::isfinite(Abs))
        return false;
    D = {EX / Abs, EY / Abs};
    return true;
}

// Points on a small circle around wire A, inside the wedge, at equal shares of the flux through
// the circle.
std::vector<TPoint> FieldLineStarts(const TLineField& Field, long double Radius)
{
    constexpr int Samples = 256;
    const TFieldModel& M = Field.Model();
    const TPoint A = M.Wires[0].P;
    const auto OnCircle = [&](long double Phi) {
        return TPoint{A.X + Radius * std::cos(Phi), A.Y + Radius * std::sin(Phi)};
    };
    std::vector<long double> Cumulative(Samples + 1, 0);
    for (int K = 0; K < Samples; ++K) {
        const long double Phi = TwoPi * (K + 0.5L) / Samples;
        const TPoint P = OnCircle(Phi);
        double EX, EY;
        Field.FiE(double(P.X), double(P.Y), EX, EY);
        const long double Flux = InsideWedge(M.Alpha, P) ? EX * std::cos(Phi) + EY * std::sin(Phi) : 0;
        Cumulative[K + 1] = Cumulative[K] + (std::isfinite(Flux) ? std::max(Flux, 0.0L) : 0);
    }
    std::vector<TPoint> Starts;
    if (!(Cumulative[Samples] > 0))
        return Starts;
    for (int L = 0; L < FieldLineCount; ++L) {
        const long double Share = Cumulative[Samples] * (L + 0.5L) / FieldLineCount;
        const int K = int(std::upper_bound(Cumulative.begin(), Cumulative.end(), Share) - Cumulative.begin()) - 1;
        const long double Within = (Share - Cumulative[K]) / std::max(Cumulative[K + 1] - Cumulative[K], 1e-300L);
        Starts.push_back(OnCircle(TwoPi * (K + std::clamp(Within, 0.0L, 1.0L)) / Samples));
    }
    return Starts;
}

bool Within(const TWorldRect& R, const TPoint& P)
{
    return P.X >= R.MinX && P.X <= R.MaxX && P.Y >= R.MinY && P.Y <= R.MaxY;
}

// Where the step from P to Q leaves the wedge: on the side it crosses, exactly.
TPoint SidePoint(long double Alpha, const TPoint& P, const TPoint& Q)
{
    const long double S = std::sin(Alpha), C = std::cos(Alpha);
    const long double P1 = P.Y, Q1 = Q.Y, P2 = S * P.X - C * P.Y, Q2 = S * Q.X - C * Q.Y;
    const long double T1 = Q1 < 0 ? P1 / (P1 - Q1) : 2, T2 = Q2 < 0 ? P2 / (P2 - Q2) : 2;
    const long double T = std::clamp(std::min(T1, T2), 0.0L, 1.0L);
    const TPoint X = {P.X + T * (Q.X - P.X), P.Y + T * (Q.Y - P.Y)};
    if (T1 <= T2)
        return {X.X, 0};
    const long double Along = X.X * C + X.Y * S;
    return {Along * C, Along * S};
}

// Follows the field from Start until it reaches wire B, a side of the wedge (where it ends on the
// side), leaves the area widened by half its size or uses up its steps. Each step compares the
// midpoint rule with a plain Euler step and halves or doubles the step to keep their distance
// near a fiftieth of a pixel.
std::vector<TPoint> TraceFieldLine(const TLineField& Field, const TLineRequest& R, TPoint P, long double EndRadius,
                                   const TCancelled& Cancelled)
{
    const TFieldModel& M = Field.Model();
    const long double Wide = std::max(R.Area.MaxX - R.Area.MinX, R.Area.MaxY - R.Area.MinY) / 2;
    const TWorldRect Bounds = {R.Area.MinX - Wide, R.Area.MinY - Wide, R.Area.MaxX + Wide, R.Area.MaxY + Wide};
    const long double Tolerance = R.Pixel / 50, MinStep = R.Pixel / 1000, MaxStep = 8 * R.Pixel;
    std::vector<TPoint> Line{P};
    long double H = R.Pixel;
    const int Steps = int(std::clamp(FieldLineBudget / 2 / std::max(M.ChargeCount(), 1), double(MinFieldLineSteps),
                                     double(MaxFieldLineSteps)));
    for (int N = 0; N < Steps; ++N) {
        if (N % 256 == 0 && Cancelled && Cancelled())
            break;
        TPoint D0, D1;
        if (!Direction(Field, P, D0) || !Direction(Field, {P.X + H / 2 * D0.X, P.Y + H / 2 * D0.Y}, D1))
            break;
        const long double Error = H * std::hypot(D1.X - D0.X, D1.Y - D0.Y);
        if (Error > Tolerance && H > MinStep) {
            H /= 2;
            continue;
        }
        const TPoint Q = {P.X + H * D1.X, P.Y + H * D1.Y};
        if (!InsideWedge(M.Alpha, Q)) {
            Line.push_back(SidePoint(M.Alpha, P, Q));
            break;
        }
        P = Q;
        Line.push_back(P);
        if (Distance(P, M.Wires[1].P) <= EndRadius) {
            Line.push_back(M.Wires[1].P);
            break;
        }
        if (!Within(Bounds, P))
            break;
        if (Error < Tolerance / 4)
            H = std::min(H * 2, MaxStep);
    }
    return Line;
}

void FieldLines(const TLineField& Field, const TLineRequest& R, const TCancelled& Cancelled, TFieldLines& Out)
{
    const TFieldModel& M = Field.Model();
    if (!InsideWedge(M.Alpha, M.Wires[0].P))
        return;
    const long double Radius = std::max(M.WireR, 2 * R.Pixel);
    for (const TPoint& Start : FieldLineStarts(Field, Radius)) {
        if (Cancelled && Cancelled())
            return;
        Out.FieldLines.push_back(TraceFieldLine(Field, R, Start, Radius, Cancelled));
    }
}

} // namespace

TFieldLines ComputeFieldLines(const TFieldModel& Model, const TLineRequest& Request, const TCancelled& Cancelled,
                              TRowWorkers* Workers)
{
    TFieldLines Out;
    if (Model.Charges.empty() || !(Request.Pixel > 0))
        return Out;
    const TLineField Field(Model);
    if (Request.Equipotentials)
        Equipotentials(Field, Request, Cancelled, Workers, Out);
    if (Request.FieldLines)
        FieldLines(Field, Request, Cancelled, Out);
    if (Cancelled && Cancelled())
        return {};
    return Out;
}

TLineRequest FrameLineRequest(const TFieldModel& Model, const TFieldFrame& Frame, int Width, int Height,
                              bool Equipotentials, bool FieldLines, bool ShowConductor)
{
    TLineRequest Request;
    Request.Equipotentials = Equipotentials;
    Request.FieldLines = FieldLines;
    Request.ClipToWedge = ShowConductor || Model.Exact;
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
    // Not rounded to whole pixels as the overlay's marks are: the lines stay smooth.
    const auto SX = [&](const TPoint& P) { return double((P.X - Model.MinX) * Frame.Scale - Frame.OfsX); };
    const auto SY = [&](const TPoint& P) { return double((-P.Y - Model.MinY) * Frame.Scale - Frame.OfsY); };
    std::vector<QPointF> Points;
    const auto Polyline = [&](const std::vector<TPoint>& Line, TColor Color) {
        Points.clear();
        for (const TPoint& P : Line)
            Points.emplace_back(SX(P), SY(P));
        Canvas.Polyline(Points.data(), int(Points.size()), Color, 1.0);
    };
    for (const TContour& C : Lines.Equipotentials)
        Polyline(C.Points, ContourColor);
    for (const std::vector<TPoint>& Line : Lines.FieldLines)
        Polyline(Line, FieldLineColor);
    for (const TLineLabel& L : Lines.Labels)
        Canvas.TurnedText(SX(L.At), SY(L.At), L.Angle, LevelText(L.Level, DisplayDecimalChar()), LabelColor, LabelPixels);
}

TLineWorker::TLineWorker(std::function<void()> OnReady) : FOnReady(std::move(OnReady)) {}

TLineWorker::~TLineWorker() = default;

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
        // Made on the helper thread, so that its threads share the helper's low priority.
        if (!FWorkers)
            FWorkers = std::make_unique<TRowWorkers>();
        TFieldLines Lines = ComputeFieldLines(Copy, Request, Stale, FWorkers.get());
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
