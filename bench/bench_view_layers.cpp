// Cost of the layers the View menu adds over a frame: the conductor's hatched metal and the
// field arrows, beside the plain overlay in the same run.
#include "ApexFrame.h"
#include "FieldScenes.h"
#include "uDBitmap.h"
#include "uMain_Painter.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <ctime>

namespace {

void App()
{
    static int Argc = 1;
    static char Name[] = "bench";
    static char* Argv[] = {Name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication Instance(Argc, Argv);
}

// The layers by number: bit 0 the conductor, bit 1 the arrows.
TPictureLayers Layers(int Bits)
{
    return {(Bits & 1) != 0, false, (Bits & 2) != 0};
}

// Args: width, height, angle in hundredths of a degree, exact (0 or 1), layers. The frame shows
// the wires and the apex at zoom 4 with the E view; the overlay alone is timed, over the field
// painted once.
void BM_OverlayLayers(benchmark::State& State)
{
    App();
    TFieldModel M = BenchScene(State.range(2) / 100.0L);
    M.Exact = State.range(3) != 0;
    M.BuildCharges();
    TFieldFrame F = ApexFrame(M);
    F.Layers = Layers(int(State.range(4)));
    TDBitmap B;
    B.SetSize(int(State.range(0)), int(State.range(1)));
    TFieldPainter Painter;
    Painter.PaintField(B, M, F);
    TRowWorkers Workers;
    const std::clock_t C0 = std::clock();
    for (auto _ : State) {
        PaintOverlay(B, M, F, Workers);
        benchmark::DoNotOptimize(B.Data());
    }
    State.counters["cpu_ms"] = double(std::clock() - C0) * 1000 / CLOCKS_PER_SEC / double(State.iterations());
    State.counters["charges"] = double(M.ChargeCount());
}

} // namespace

BENCHMARK(BM_OverlayLayers)
    ->ArgsProduct({{1920}, {1080}, {3000}, {0, 1}, {0, 1, 2, 3}})
    ->ArgsProduct({{1920}, {1080}, {100, 10000}, {0}, {0, 3}})
    ->ArgsProduct({{1920}, {1080}, {10000}, {1}, {0, 3}})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
