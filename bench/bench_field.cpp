// Cost of the field model: one potential or field evaluation, and a rebuild of the charges.
#include "uMain_Model.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

TFieldModel Scene(long double AlphaDegrees)
{
    TFieldModel M;
    M.Alpha = AlphaDegrees / 180 * Pi;
    M.Epsilon = 47.2L * VacuumPermittivity;
    M.WireR = 0.00744L;
    if (AlphaDegrees == 30) {
        M.Wires[0] = {{15.628L, 3.19L}, 0.0017607981L};
        M.Wires[1] = {{25.845L, 10.9576L}, -0.0017607981L};
    } else {
        const long double A = M.Alpha;
        M.Wires[0] = {{16 * std::cos(A * 0.3L), 16 * std::sin(A * 0.3L)}, 0.0017607981L};
        M.Wires[1] = {{26 * std::cos(A * 0.55L), 26 * std::sin(A * 0.55L)}, -0.0017607981L};
    }
    M.BuildCharges();
    return M;
}

void BM_GetFi(benchmark::State& State)
{
    const TFieldModel M = Scene(State.range(0));
    TPoint P{3.3L, 4.4L};
    for (auto _ : State) {
        benchmark::DoNotOptimize(M.GetFi(P));
        P.X += 1e-9L;
    }
    State.SetItemsProcessed(State.iterations() * M.ChargeCount());
    State.counters["charges"] = M.ChargeCount();
}

void BM_GetE(benchmark::State& State)
{
    const TFieldModel M = Scene(State.range(0));
    TPoint P{3.3L, 4.4L};
    for (auto _ : State) {
        benchmark::DoNotOptimize(M.GetE(P));
        P.X += 1e-9L;
    }
    State.SetItemsProcessed(State.iterations() * M.ChargeCount());
    State.counters["charges"] = M.ChargeCount();
}

void BM_BuildCharges(benchmark::State& State)
{
    TFieldModel M = Scene(State.range(0) / 1000.0L);
    for (auto _ : State)
        M.BuildCharges();
    State.counters["charges"] = M.ChargeCount();
}

} // namespace

// Arguments: the wedge angle in degrees (for BuildCharges in thousandths of a degree).
BENCHMARK(BM_GetFi)->Arg(30)->Arg(1);
BENCHMARK(BM_GetE)->Arg(30)->Arg(1);
BENCHMARK(BM_BuildCharges)->Arg(30000)->Arg(1000)->Arg(1234)->Unit(benchmark::kMicrosecond);
