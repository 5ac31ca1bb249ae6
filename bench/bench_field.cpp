// Cost of the field model: one potential or field evaluation, and a rebuild of the charges.
#include "FieldScenes.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GetFi(benchmark::State& State)
{
    const TFieldModel M = BenchScene(State.range(0));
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
    const TFieldModel M = BenchScene(State.range(0));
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
    TFieldModel M = BenchScene(State.range(0) / 1000.0L);
    for (auto _ : State)
        M.BuildCharges();
    State.counters["charges"] = M.ChargeCount();
}

} // namespace

// Arguments: the wedge angle in degrees (for BuildCharges in thousandths of a degree).
BENCHMARK(BM_GetFi)->Arg(30)->Arg(1);
BENCHMARK(BM_GetE)->Arg(30)->Arg(1);
BENCHMARK(BM_BuildCharges)->Arg(30000)->Arg(1000)->Arg(1234)->Unit(benchmark::kMicrosecond);
