// Cost of one frame of the field picture, the fast painter beside the plain per-tile painting
// in one run, and of a keystroke in a parameter box up to the finished frame.
#include "FieldScenes.h"
#include "uDImage.h"
#include "uMain_Fine.h"
#include "uMain.h"
#include "uMemorySettings.h"
#include "uOutputFormat.h"

#include <QApplication>
#include <QComboBox>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <ctime>

namespace {

QApplication& App()
{
    static int Argc = 1;
    static char Name[] = "bench";
    static char* Argv[] = {Name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication Instance(Argc, Argv);
    return Instance;
}

// Wall time and processor time of all threads, in milliseconds.
struct TCost {
    double Wall = 0, Processor = 0;
    TCost& operator+=(const TCost& Other)
    {
        Wall += Other.Wall;
        Processor += Other.Processor;
        return *this;
    }
};

template <typename TPaint>
TCost MeanCost(int Runs, TPaint&& Paint)
{
    const auto T0 = std::chrono::steady_clock::now();
    const std::clock_t C0 = std::clock();
    for (int N = 0; N < Runs; ++N)
        Paint();
    const double Processor = double(std::clock() - C0) * 1000 / CLOCKS_PER_SEC;
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - T0).count() / Runs,
            Processor / Runs};
}

// The scene, bitmap and frame of a frame benchmark. Arguments: width, height, view mode, wedge
// angle in thousandths of a degree; zoom 4, colour scale Spectrum.
struct TFrameCase {
    explicit TFrameCase(const benchmark::State& State) : M(BenchScene(State.range(3) / 1000.0L))
    {
        App();
        B.SetSize(int(State.range(0)), int(State.range(1)));
        F.Scale = 4;
        F.ViewMode = TViewMode(State.range(2));
        F.ColorScale = csSpectrum;
    }
    TFieldModel M;
    TDBitmap B;
    TFieldFrame F;
};

// Counters <Name>_ms and <Name>_cpu_ms: the mean wall and processor time of Runs frames.
void CountMeans(benchmark::State& State, const char* Name, const TCost& Cost, double Runs)
{
    State.counters[std::string(Name) + "_ms"] = Cost.Wall / Runs;
    State.counters[std::string(Name) + "_cpu_ms"] = Cost.Processor / Runs;
}

// The timed loop paints with the fast painter; the plain painting of the same frame is timed
// before and after it, and the counters give both means in milliseconds and their ratio.
void BM_Frame(benchmark::State& State)
{
    TFrameCase C(State);
    TFieldPainter Painter;
    const auto Reference = [&] { PaintFieldReference(C.B, C.M, C.F); };
    const int ReferenceRuns = C.M.ChargeCount() > 1000 ? 1 : 5;
    TCost Plain = MeanCost(ReferenceRuns, Reference), Fast;
    for (auto _ : State)
        Fast += MeanCost(1, [&] { Painter.Paint(C.B, C.M, C.F); });
    Plain += MeanCost(ReferenceRuns, Reference);
    const double Frames = double(State.iterations());
    State.counters["charges"] = C.M.ChargeCount();
    CountMeans(State, "fast", Fast, Frames);
    CountMeans(State, "plain", Plain, 2);
    State.counters["ratio"] = Plain.Wall / 2 / (Fast.Wall / Frames);
}

// The fine picture (a value per pixel) beside the tile picture of the same frame, in one run.
// The timed loop makes the fine frame (values, pixels, overlay); the tile frame is timed
// before and after it.
void BM_FineFrame(benchmark::State& State)
{
    TFrameCase C(State);
    TFieldPainter Painter;
    TFieldTiles Values;
    TRowWorkers Workers;
    const auto Tiles = [&] { Painter.Paint(C.B, C.M, C.F); };
    TCost Tile = MeanCost(5, Tiles), Fine;
    for (auto _ : State)
        Fine += MeanCost(1, [&] { PaintFine(C.B, C.M, C.F, Values, Workers); });
    Tile += MeanCost(5, Tiles);
    State.counters["charges"] = C.M.ChargeCount();
    CountMeans(State, "fine", Fine, double(State.iterations()));
    CountMeans(State, "tile", Tile, 2);
    State.counters["rechecked"] = Values.Rechecked();
}

// A new angle typed into the box, through reading every box and rebuilding the model, to the
// view's finished frame and its copy to the window (the backing store of Qt's offscreen
// platform). Arguments: the window's width and height, and which pair of angle texts is typed
// in turn.
void BM_KeystrokeToFrame(benchmark::State& State)
{
    App();
    ReadDisplayFormats();
    TMemorySettings Settings;
    TfMain W(Settings);
    W.resize(State.range(0), State.range(1));
    W.show();
    W.ComboBoxZoom->setEditText("4");
    QApplication::processEvents();
    const QString Angles[2][2] = {{"30", "2*15"}, {"1", "2*0.5"}};
    const auto& Texts = Angles[State.range(2)];
    int N = 0;
    for (auto _ : State) {
        W.ComboBoxAlpha->setEditText(Texts[N++ % 2]);
        W.ScrollImageM->repaint();
    }
    State.counters["charges"] = W.Model().ChargeCount();
}

} // namespace

BENCHMARK(BM_Frame)
    ->Args({906, 583, vmFi, 30000})->Args({906, 583, vmE, 30000})
    ->Args({1920, 1080, vmFi, 30000})->Args({1920, 1080, vmE, 30000})
    ->Args({1920, 1080, vmFi, 1000})->Args({1920, 1080, vmE, 1000})
    ->Args({1920, 1080, vmFi, 1234})->Args({1920, 1080, vmE, 1234})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FineFrame)
    ->Args({1920, 1080, vmFi, 30000})->Args({1920, 1080, vmE, 30000})
    ->Args({1920, 1080, vmFi, 1000})->Args({1920, 1080, vmE, 1000})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KeystrokeToFrame)
    ->Args({906, 648, 0})->Args({906, 648, 1})->Args({1920, 1145, 0})->Args({1920, 1145, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
