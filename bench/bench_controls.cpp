// Cost of the image view beyond its owner's fill: a 1920 x 1080 refill with an empty OnFill
// (base fill, layout, bars, copy to the window), set against the cheapest fill an owner does.
#include "uDImage.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;

// The widgets need an application; the benchmark runs on Qt's offscreen platform.
QApplication& App()
{
    static int Argc = 1;
    static char Name[] = "bench_controls";
    static char* Argv[] = {Name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication Instance(Argc, Argv);
    return Instance;
}

// A shown view whose content is larger than the window both ways, so both bars are painted.
std::unique_ptr<TDImage> ShownView(bool OwnerFills)
{
    App();
    auto View = std::make_unique<TDImage>();
    View->resize(Width, Height);
    View->OnFill = [V = View.get(), OwnerFills](QObject*) {
        V->SetUserArea(QRect(0, 0, 4 * Width, 4 * Height));
        if (OwnerFills)
            V->Bitmap().Bar(clNavy, ef16);
    };
    View->show();
    QApplication::processEvents();
    View->ScrollTo(Width, Height);
    return View;
}

void Refill(benchmark::State& State, bool OwnerFills)
{
    const std::unique_ptr<TDImage> View = ShownView(OwnerFills);
    for (auto _ : State) {
        View->Invalidate();
        View->repaint();
    }
    State.SetItemsProcessed(State.iterations() * Width * Height);
}

// The refill the view costs on its own.
void BM_RefillEmptyOnFill(benchmark::State& State)
{
    Refill(State, false);
}
BENCHMARK(BM_RefillEmptyOnFill)->Unit(benchmark::kMillisecond);

// With the cheapest real fill (one opaque Bar over the back buffer), for comparison.
void BM_RefillBarOnFill(benchmark::State& State)
{
    Refill(State, true);
}
BENCHMARK(BM_RefillBarOnFill)->Unit(benchmark::kMillisecond);

// A paint without a fill: only the copy of the back buffer to the window.
void BM_PaintWithoutFill(benchmark::State& State)
{
    const std::unique_ptr<TDImage> View = ShownView(false);
    for (auto _ : State)
        View->repaint();
    State.SetItemsProcessed(State.iterations() * Width * Height);
}
BENCHMARK(BM_PaintWithoutFill)->Unit(benchmark::kMillisecond);

}  // namespace
