// Equipotential and field lines: contours on their levels, field lines along the field and
// across the equipotentials, any scene finishing with numbers, and the helper thread.
#include "uMain_Lines.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <random>

namespace {

TFieldModel Scene(long double Degrees, bool Exact)
{
    TFieldModel M;
    M.Exact = Exact;
    M.Alpha = Degrees / 180 * Pi;
    M.Epsilon = 47.2L * VacuumPermittivity;
    M.WireR = 0.00744L;
    M.Wires[0] = {{16 * std::cos(M.Alpha * 0.3L), 16 * std::sin(M.Alpha * 0.3L)}, 0.0017607981L};
    M.Wires[1] = {{26 * std::cos(M.Alpha * 0.55L), 26 * std::sin(M.Alpha * 0.55L)}, -0.0017607981L};
    M.BuildCharges();
    return M;
}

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

} // namespace

TEST(FieldLines, ContourPointsLieOnTheirLevels)
{
    for (const TCase& C : Cases) {
        SCOPED_TRACE(::testing::Message() << double(C.Degrees) << (C.Exact ? " exact" : " images"));
        const TFieldModel M = Scene(C.Degrees, C.Exact);
        const TFieldLines L = ComputeFieldLines(M, WholePicture(M, 0.25L));
        ASSERT_GT(L.Levels.size(), 100u);
        ASSERT_EQ(L.Contours.size(), 2 * L.Levels.size());
        // The interval is the colour step times a power of two.
        const long double Steps = L.Interval / ColorStep;
        EXPECT_EQ(Steps, std::exp2(std::round(std::log2(Steps))));
        int Wrong = 0;
        for (std::size_t K = 0; K < L.Contours.size(); ++K) {
            const long double Level = L.Levels[K / 2];
            EXPECT_EQ(std::fmod(Level, L.Interval), 0);
            const long double Off = std::fabs(M.GetFi(L.Contours[K]) - Level);
            if (Off > ContourTolerance * L.Interval * 1.001L && ++Wrong <= 3)
                ADD_FAILURE() << "point " << K << " is " << double(Off) << " V off its level " << double(Level);
        }
    }
}

// Each step of a field line follows the field, which is perpendicular to the equipotentials:
// the step's direction against the gradient of the potential at its middle.
TEST(FieldLines, FieldLinesCrossTheEquipotentialsAtRightAngles)
{
    for (const TCase& C : Cases) {
        SCOPED_TRACE(::testing::Message() << double(C.Degrees) << (C.Exact ? " exact" : " images"));
        const TFieldModel M = Scene(C.Degrees, C.Exact);
        TLineRequest R = WholePicture(M, 0.25L);
        R.Equipotentials = false;
        const TFieldLines L = ComputeFieldLines(M, R);
        ASSERT_EQ(L.FieldLines.size(), 16u);
        int EndAtB = 0, EndAtSide = 0, Wrong = 0;
        for (const auto& Line : L.FieldLines) {
            ASSERT_GE(Line.size(), 2u);
            const TPoint End = Line.back();
            EndAtB += End.X == M.Wires[1].P.X && End.Y == M.Wires[1].P.Y;
            EndAtSide += End.Y < 0 || std::atan2(End.Y, End.X) > M.Alpha;
            for (std::size_t K = 0; K + 2 < Line.size(); ++K) {
                const TPoint Mid = {(Line[K].X + Line[K + 1].X) / 2, (Line[K].Y + Line[K + 1].Y) / 2};
                const long double H = 1e-5L;
                const TPoint Gradient = {(M.GetFi({Mid.X + H, Mid.Y}) - M.GetFi({Mid.X - H, Mid.Y})) / (2 * H),
                                         (M.GetFi({Mid.X, Mid.Y + H}) - M.GetFi({Mid.X, Mid.Y - H})) / (2 * H)};
                const TPoint Step = {Line[K + 1].X - Line[K].X, Line[K + 1].Y - Line[K].Y};
                // The equipotential's tangent is the gradient turned by a right angle.
                const long double Cos = (Step.X * Gradient.Y - Step.Y * Gradient.X) / (VectorAbs(Step) * VectorAbs(Gradient));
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
        for (const TPoint& P : L.Contours)
            ASSERT_TRUE(std::isfinite(P.X) && std::isfinite(P.Y));
        for (const auto& Line : L.FieldLines)
            for (const TPoint& P : Line)
                ASSERT_TRUE(std::isfinite(P.X) && std::isfinite(P.Y));
    }
}

TEST(FieldLines, CancelledComputationStopsEarly)
{
    const TFieldModel M = Scene(30, false);
    int Asked = 0;
    const TFieldLines L = ComputeFieldLines(M, WholePicture(M, 0.01L), [&] { return ++Asked > 2; });
    EXPECT_TRUE(L.Contours.empty());
    EXPECT_TRUE(L.FieldLines.empty());
}

// The helper computes each request once and hands the newest result over.
TEST(FieldLines, WorkerComputesTheNewestRequestOnce)
{
    const TFieldModel M = Scene(100, true);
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
    EXPECT_TRUE(Worker.Lines().Contours.empty());
    Worker.Start(M, 1, R);  // the same request again: nothing to do
    R.Equipotentials = true;
    Worker.Start(M, 2, R);
    ASSERT_TRUE(WaitFor(2));
    EXPECT_FALSE(Worker.Lines().Contours.empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::lock_guard Lock(Mutex);
    EXPECT_EQ(Results, 2);
}
