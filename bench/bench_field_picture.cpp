// Cost of one frame of the field picture, and of a keystroke in a parameter box up to the
// finished frame.
#include "FieldScenes.h"
#include "uDImage.h"
#include "uMain.h"
#include "uMemorySettings.h"
#include "uOutputFormat.h"

#include <QApplication>
#include <QComboBox>
#include <benchmark/benchmark.h>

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

// Arguments: width, height, view mode, wedge angle in degrees.
void BM_Frame(benchmark::State& State)
{
    App();
    const TFieldModel M = BenchScene(State.range(3));
    TDBitmap B;
    B.SetSize(State.range(0), State.range(1));
    TFieldFrame F;
    F.Scale = 4;
    F.ViewMode = TViewMode(State.range(2));
    F.ColorScale = csSpectrum;
    for (auto _ : State)
        PaintField(B, M, F);
    State.counters["charges"] = M.ChargeCount();
}

// A new angle typed into the box, through reading every box and rebuilding the model, to the
// view's finished frame at the window's starting size.
void BM_KeystrokeToFrame(benchmark::State& State)
{
    App();
    ReadDisplayFormats();
    TMemorySettings Settings;
    TfMain W(Settings);
    W.resize(906, 648);
    W.ComboBoxZoom->setEditText("4");
    W.ScrollImageM->grab();
    const QString Angles[] = {"30", "2*15"};
    int N = 0;
    for (auto _ : State) {
        W.ComboBoxAlpha->setEditText(Angles[N++ % 2]);
        W.ScrollImageM->grab();
    }
}

} // namespace

BENCHMARK(BM_Frame)
    ->Args({906, 583, vmFi, 30})->Args({906, 583, vmE, 30})
    ->Args({1920, 1080, vmFi, 30})->Args({1920, 1080, vmE, 30})
    ->Args({906, 583, vmFi, 1})->Args({906, 583, vmE, 1})
    ->Args({1920, 1080, vmFi, 1})->Args({1920, 1080, vmE, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeToFrame)->Unit(benchmark::kMillisecond);
