// Equipotential and field lines: inside the wedge and off the tile edges, contours on their
// levels and apart, labels on their lines, field lines along the field from A to B or a side, any
// scene finishing with numbers, and the helper thread.
#include "uMain_Lines.h"

#include "WedgeScenes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <random>
#include <set>
#include <sstream>

namespace {

using WedgeScenes::Fractions;

TLineRequest WholePicture(const TFieldModel& M, long double Pixel)
{
    TLineRequest R;
    R.Area = {M.MinX, M.MinY, M.MaxX, M.MaxY};
    R.Pixel = Pixel;
    R.Equipotentials = R.FieldLines = true;
    return R;
}

struct TCase {
    long double Degrees;
    bool Exact;
};
constexpr TCase Cases[] = {{30, false}, {30, true}, {100, true}, {7.3L, true}, {90, false}};

// Views of the wires at a zoom, as the window asks for their lines.
struct TView {
    long double Degrees;
    bool Exact;
    bool ShowConductor;
    long double Zoom;
};
constexpr TView Views[] = {
    {100, true, false, 8}, {30, true, false, 16}, {30, false, true, 4}, {7.3L, true, false, 32},
    {180, true, false, 8}, {45, false, true, 16}, {30, false, false, 16},
};

struct TViewLines {
    TFieldModel Model;
    TFieldFrame Frame;
    TLineRequest Request;
    TFieldLines Lines;
};

// A Width x Height view at the zoom, centred between the wires.
TViewLines ViewLines(const TView& V, int Width = 960, int Height = 600)
{
    TViewLines L;
    L.Model = Fractions(V.Degrees, V.Exact);
    const TPoint Mid
        = {(L.Model.Wires[0].P.X + L.Model.Wires[1].P.X) / 2, (L.Model.Wires[0].P.Y + L.Model.Wires[1].P.Y) / 2};
    L.Frame.Scale = V.Zoom;
    L.Frame.OfsX = int((Mid.X - L.Model.MinX) * V.Zoom) - Width / 2;
    L.Frame.OfsY = int((-Mid.Y - L.Model.MinY) * V.Zoom) - Height / 2;
    L.Request = FrameLineRequest(L.Model, L.Frame, Width, Height, true, true, V.ShowConductor);
    L.Lines = ComputeFieldLines(L.Model, L.Request);
    return L;
}

std::string Describe(const TView& V)
{
    std::ostringstream S;
    S << double(V.Degrees) << (V.Exact ? " exact" : " images") << (V.ShowConductor ? " conductor" : "") << " zoom "
      << double(V.Zoom);
    return S.str();
}

// Screen coordinates of a point, unrounded.
double ScreenX(const TViewLines& L, const TPoint& P)
{
    return double((P.X - L.Model.MinX) * L.Frame.Scale - L.Frame.OfsX);
}
double ScreenY(const TViewLines& L, const TPoint& P)
{
    return double((-P.Y - L.Model.MinY) * L.Frame.Scale - L.Frame.OfsY);
}

// On the border between two tiles, in the canvas's coordinates (pixel centres are whole) or the
// pixels' own.
bool OnTileEdge(double V)
{
    for (const double Edge : {std::round(V / TileSize) * TileSize, std::round((V + 0.5) / TileSize) * TileSize - 0.5})
        if (std::fabs(V - Edge) < 1e-6)
            return true;
    return false;
}

} // namespace

// No point of any line lies in the grounded conductor (beyond the wedge's sides) in exact mode or
// when the conductor is shown, and no stretch of an equipotential runs along the tiles' edges.
TEST(FieldLines, LinesStayInTheWedgeAndOffTheTileEdges)
{
    for (const TView& V : Views) {
        SCOPED_TRACE(Describe(V));
        const TViewLines L = ViewLines(V);
        ASSERT_FALSE(L.Lines.Equipotentials.empty());
        ASSERT_FALSE(L.Lines.FieldLines.empty());
        EXPECT_EQ(L.Request.ClipToWedge, V.Exact || V.ShowConductor);
        int Outside = 0, AlongEdges = 0;
        std::vector<const std::vector<TPoint>*> All;
        for (const TContour& C : L.Lines.Equipotentials)
            All.push_back(&C.Points);
        for (const auto& F : L.Lines.FieldLines)
            All.push_back(&F);
        for (const auto* Line : All)
            for (std::size_t K = 0; K < Line->size(); ++K) {
                Outside += L.Request.ClipToWedge && !InsideWedge(L.Model.Alpha, (*Line)[K]);
                if (K == 0)
                    continue;
                const TPoint &A = (*Line)[K - 1], &B = (*Line)[K];
                const double AX = ScreenX(L, A), AY = ScreenY(L, A), BX = ScreenX(L, B), BY = ScreenY(L, B);
                AlongEdges += std::hypot(AX - BX, AY - BY) > 0.5 &&
                              ((OnTileEdge(AX) && OnTileEdge(BX) && std::fabs(AX - BX) < 1e-6) ||
                               (OnTileEdge(AY) && OnTileEdge(BY) && std::fabs(AY - BY) < 1e-6));
            }
        EXPECT_EQ(Outside, 0);
        EXPECT_EQ(AlongEdges, 0);
    }
}

// Every point of an equipotential lies on its level to the tolerance, measured along the field
// (the points put on a wedge side by the clipping are where the line meets the side instead, and
// at the apex, where the field vanishes, every level meets).
TEST(FieldLines, ContourPointsLieOnTheirLevels)
{
    for (const TView& V : Views) {
        SCOPED_TRACE(Describe(V));
        const TViewLines L = ViewLines(V);
        const long double Pixel = L.Request.Pixel;
        const long double S = std::sin(L.Model.Alpha), C = std::cos(L.Model.Alpha);
        int Wrong = 0;
        std::size_t Points = 0;
        for (const TContour& Line : L.Lines.Equipotentials)
            for (const TPoint& P : Line.Points) {
                if ((L.Request.ClipToWedge && (P.Y == 0 || std::fabs(S * P.X - C * P.Y) < 1e-9L * Pixel)) ||
                    VectorAbs(P) < Pixel)
                    continue;
                ++Points;
                const long double Off = std::fabs(L.Model.GetFi(P) - Line.Level) / VectorAbs(L.Model.GetE(P));
                if (Off > ContourTolerance * Pixel && ++Wrong <= 3)
                    ADD_FAILURE() << "point off its level " << Line.Level << " by " << double(Off / Pixel) << " pixels";
            }
        EXPECT_GT(Points, 200u);
    }
}

// Two drawn equipotentials of different levels never come closer than the gap; next to the wires,
// where the levels crowd, some are left out.
TEST(FieldLines, DrawnLinesKeepTheGap)
{
    for (const TView& V : {TView{30, true, false, 16}, TView{30, false, false, 64}, TView{100, true, false, 8}}) {
        SCOPED_TRACE(Describe(V));
        const TViewLines L = ViewLines(V, 400, 300);
        const std::vector<TContour>& E = L.Lines.Equipotentials;
        std::set<double> Drawn;
        for (const TContour& C : E)
            Drawn.insert(C.Level);
        EXPECT_GT(Drawn.size(), 3u);
        double Nearest = HUGE_VAL;
        for (std::size_t I = 0; I < E.size(); ++I)
            for (std::size_t J = I + 1; J < E.size(); ++J) {
                if (E[I].Level == E[J].Level)
                    continue;
                for (std::size_t A = 0; A + 1 < E[I].Points.size(); ++A)
                    for (std::size_t B = 0; B + 1 < E[J].Points.size(); ++B)
                        Nearest = std::min(Nearest, SegmentsDistance(E[I].Points[A], E[I].Points[A + 1],
                                                                     E[J].Points[B], E[J].Points[B + 1]));
            }
        EXPECT_GE(Nearest / double(L.Request.Pixel), ContourGap * (1 - 1e-9));
    }
}

// Each label sits on its line's level, with its whole box inside the picture, clear of every
// charge and of the other labels.
TEST(FieldLines, LabelsSitOnTheirLinesInsideThePicture)
{
    for (const TView& V : Views) {
        SCOPED_TRACE(Describe(V));
        const TViewLines L = ViewLines(V);
        ASSERT_FALSE(L.Lines.Labels.empty());
        const double Pixel = double(L.Request.Pixel);
        std::vector<std::pair<TPoint, TPoint>> Chords;
        for (const TLineLabel& Label : L.Lines.Labels) {
            const long double Off
                = std::fabs(L.Model.GetFi(Label.At) - Label.Level) / VectorAbs(L.Model.GetE(Label.At));
            EXPECT_LT(Off / Pixel, 0.25L) << "label " << Label.Level << " beside its line";
            // The chord along the text, in world coordinates (the screen's y points down).
            const double HX = std::cos(Label.Angle) * Label.Width / 2 * Pixel,
                         HY = -std::sin(Label.Angle) * Label.Width / 2 * Pixel;
            const TPoint A = {Label.At.X - HX, Label.At.Y - HY}, B = {Label.At.X + HX, Label.At.Y + HY};
            const double Half = LabelPixels / 2 * Pixel;
            for (const TPoint& P : {A, B}) {
                EXPECT_TRUE(P.X - Half >= L.Request.Area.MinX && P.X + Half <= L.Request.Area.MaxX &&
                            P.Y - Half >= L.Request.Area.MinY && P.Y + Half <= L.Request.Area.MaxY);
            }
            for (const TQ& Q : L.Model.Charges)
                EXPECT_GE(SegmentsDistance(Q.P, Q.P, A, B), Half);
            for (const auto& [C, D] : Chords)
                EXPECT_GE(SegmentsDistance(C, D, A, B), LabelPixels * Pixel);
            Chords.push_back({A, B});
            EXPECT_GT(Label.Angle, -Pi / 2);
            EXPECT_LE(Label.Angle, Pi / 2);
        }
    }
}

// Each field line starts on wire A and ends on wire B or exactly on a side, never beyond it, and
// each step follows the field, perpendicular to the equipotentials: the step's direction against
// the gradient of the potential at its middle.
TEST(FieldLines, FieldLinesRunFromWireAAlongTheField)
{
    for (const TCase& C : Cases) {
        SCOPED_TRACE(::testing::Message() << double(C.Degrees) << (C.Exact ? " exact" : " images"));
        const TFieldModel M = Fractions(C.Degrees, C.Exact);
        TLineRequest R = WholePicture(M, 0.25L);
        R.Equipotentials = false;
        const TFieldLines L = ComputeFieldLines(M, R);
        ASSERT_EQ(L.FieldLines.size(), 16u);
        int EndAtB = 0, EndAtSide = 0, Wrong = 0;
        for (const auto& Line : L.FieldLines) {
            ASSERT_GE(Line.size(), 2u);
            const TPoint End = Line.back();
            EXPECT_NEAR(double(Distance(Line.front(), M.Wires[0].P)), double(std::max(M.WireR, 2 * R.Pixel)), 1e-9)
                << "lines start on wire A";
            for (const TPoint& P : Line)
                ASSERT_TRUE(InsideWedge(M.Alpha, P)) << "a field line in the conductor";
            EndAtB += End.X == M.Wires[1].P.X && End.Y == M.Wires[1].P.Y;
            EndAtSide += End.Y == 0 || std::fabs(std::sin(M.Alpha) * End.X - std::cos(M.Alpha) * End.Y) <=
                                            1e-15L * VectorAbs(End);
            for (std::size_t K = 0; K + 2 < Line.size(); ++K) {
                const TPoint Mid = {(Line[K].X + Line[K + 1].X) / 2, (Line[K].Y + Line[K + 1].Y) / 2};
                const long double H = 1e-5L;
                const TPoint Gradient = {(M.GetFi({Mid.X + H, Mid.Y}) - M.GetFi({Mid.X - H, Mid.Y})) / (2 * H),
                                         (M.GetFi({Mid.X, Mid.Y + H}) - M.GetFi({Mid.X, Mid.Y - H})) / (2 * H)};
                const TPoint Step = {Line[K + 1].X - Line[K].X, Line[K + 1].Y - Line[K].Y};
                // The equipotential's tangent is the gradient turned by a right angle.
                const long double Cos
                    = (Step.X * Gradient.Y - Step.Y * Gradient.X) / (VectorAbs(Step) * VectorAbs(Gradient));
                if (std::fabs(Cos) > 0.02L && ++Wrong <= 3)
                    ADD_FAILURE() << "step " << K << " meets the equipotential at cos " << double(Cos);
            }
        }
        EXPECT_EQ(EndAtB + EndAtSide, 16) << "lines from A end at B or at a side";

        // In a narrow wedge the field of A hardly reaches B: its lines end on the sides.
        if (C.Degrees >= 30) {
            EXPECT_GE(EndAtB, 4);
        }
    }
}

// Random angles, places and views in both modes: the lines come within the budget and every
// point is a number.
TEST(FieldLines, AnySceneFinishesWithNumbers)
{
    std::mt19937_64 Random(21);
    std::uniform_real_distribution<long double> Unit(0, 1);
    for (int N = 0; N < 12; ++N) {
        TFieldModel M;
        M.Exact = N % 3 != 0;
        const long double Degrees = N % 3 == 0 ? 45 : 1 + 179 * Unit(Random);
        M.Alpha = Degrees / 180 * Pi;
        M.Epsilon = VacuumPermittivity * (1 + 100 * Unit(Random));
        M.WireR = std::pow(10.0L, -6 + 4 * Unit(Random));
        const long double Tau = std::pow(10.0L, -6 + 6 * Unit(Random));
        const auto Place = [&] {
            const long double R = 1000 * Unit(Random), Phi = M.Alpha * (1.2L * Unit(Random) - 0.1L);
            return TPoint{std::fabs(R * std::cos(Phi)), std::fabs(R * std::sin(Phi))};
        };
        M.Wires[0] = {Place(), Tau};
        M.Wires[1] = {N % 5 == 0 ? M.Wires[0].P : Place(), -Tau};
        M.BuildCharges();
        SCOPED_TRACE(::testing::Message() << N << " alpha " << double(Degrees));
        const TFieldLines L = ComputeFieldLines(M, WholePicture(M, (M.MaxX - M.MinX) / 900));
        for (const TContour& C : L.Equipotentials)
            for (const TPoint& P : C.Points)
                ASSERT_TRUE(std::isfinite(P.X) && std::isfinite(P.Y));
        for (const auto& Line : L.FieldLines)
            for (const TPoint& P : Line)
                ASSERT_TRUE(std::isfinite(P.X) && std::isfinite(P.Y));
    }
}

TEST(FieldLines, CancelledComputationStopsEarly)
{
    const TFieldModel M = Fractions(30, false);
    int Asked = 0;
    const TFieldLines L = ComputeFieldLines(M, WholePicture(M, 0.01L), [&] { return ++Asked > 2; });
    EXPECT_TRUE(L.Equipotentials.empty());
    EXPECT_TRUE(L.FieldLines.empty());
}

// The helper computes each request once and hands the newest result over.
TEST(FieldLines, WorkerComputesTheNewestRequestOnce)
{
    const TFieldModel M = Fractions(100, true);
    std::mutex Mutex;
    std::condition_variable Ready;
    int Results = 0;
    TLineWorker Worker([&] {
        const std::lock_guard Lock(Mutex);
        ++Results;
        Ready.notify_all();
    });
    const auto WaitFor = [&](int Count) {
        std::unique_lock Lock(Mutex);
        return Ready.wait_for(Lock, std::chrono::seconds(60), [&] { return Results >= Count; });
    };
    TLineRequest R = WholePicture(M, 0.25L);
    R.Equipotentials = false;
    Worker.Start(M, 1, R);
    ASSERT_TRUE(WaitFor(1));
    EXPECT_EQ(Worker.Lines().FieldLines.size(), 16u);
    EXPECT_TRUE(Worker.Lines().Equipotentials.empty());
    Worker.Start(M, 1, R);  // the same request again: nothing to do
    R.Equipotentials = true;
    Worker.Start(M, 2, R);
    ASSERT_TRUE(WaitFor(2));
    EXPECT_FALSE(Worker.Lines().Equipotentials.empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::lock_guard Lock(Mutex);
    EXPECT_EQ(Results, 2);
}
