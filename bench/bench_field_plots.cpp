// Cost of the plot windows' refill after a change of the scene: a line profile of 2000 points
// and the surface charge density along both sides, in both modes; and the integrated induced
// charges that the Surface Charge and Results windows show.
#include "FieldScenes.h"
#include "uMain_Extras.h"
#include "uMain_Profile.h"
#include "uMain_SideCurves.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int ProfilePoints = 2000;
constexpr int SidePoints = 1000;

TFieldModel Scene(const benchmark::State& State)
{
    TFieldModel M = BenchScene(State.range(0));
    M.Exact = State.range(1) != 0;
    M.BuildCharges();
    return M;
}

// From half wire A's distance to one and a half wire B's: inside the wedge for any angle.
TProfile Profile(const TFieldModel& M)
{
    const TPoint A = M.Wires[0].P, B = M.Wires[1].P;
    return FieldProfile(M, {A.X / 2, A.Y / 2}, {B.X * 1.5L, B.Y * 1.5L}, ProfilePoints);
}

void BM_Profile(benchmark::State& State)
{
    const TFieldModel M = Scene(State);
    for (auto _ : State)
        benchmark::DoNotOptimize(Profile(M));
    State.counters["charges"] = M.ChargeCount();
}

// The same points through the model's extended-precision GetFi and GetE: the reference the
// double-precision sampling is compared with.
void BM_ProfileModel(benchmark::State& State)
{
    const TFieldModel M = Scene(State);
    const TPoint A = M.Wires[0].P, B = M.Wires[1].P;
    const TPoint P0 = {A.X / 2, A.Y / 2}, P1 = {B.X * 1.5L, B.Y * 1.5L};
    for (auto _ : State)
        for (int I = 0; I < ProfilePoints; ++I) {
            const long double T = (long double)I / (ProfilePoints - 1);
            const TPoint P = {P0.X + (P1.X - P0.X) * T, P0.Y + (P1.Y - P0.Y) * T};
            benchmark::DoNotOptimize(M.GetFi(P));
            benchmark::DoNotOptimize(M.GetE(P));
        }
}

void BM_SideCurves(benchmark::State& State)
{
    const TFieldModel M = Scene(State);
    for (auto _ : State)
        benchmark::DoNotOptimize(SideCurves(M, SidePoints));
    State.counters["charges"] = M.ChargeCount();
}

// What one change costs the open plot windows: both together.
void BM_PlotRefill(benchmark::State& State)
{
    const TFieldModel M = Scene(State);
    for (auto _ : State) {
        benchmark::DoNotOptimize(Profile(M));
        benchmark::DoNotOptimize(SideCurves(M, SidePoints));
    }
    State.counters["charges"] = M.ChargeCount();
}

void BM_InducedCharges(benchmark::State& State)
{
    const TFieldModel M = Scene(State);
    for (auto _ : State)
        benchmark::DoNotOptimize(ComputeExtras(M));
    State.counters["charges"] = M.ChargeCount();
}

} // namespace

// Arguments: the wedge angle in degrees, and 1 for the exact mode.
BENCHMARK(BM_Profile)->Args({30, 0})->Args({30, 1})->Args({7, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProfileModel)->Args({30, 0})->Args({30, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SideCurves)->Args({30, 0})->Args({30, 1})->Args({7, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotRefill)->Args({30, 0})->Args({30, 1})->Args({7, 0})->Args({7, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InducedCharges)->Args({30, 0})->Args({30, 1})->Args({7, 1})->Args({100, 0})->Unit(benchmark::kMillisecond);
