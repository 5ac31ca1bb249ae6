// Cost of the strips round the field picture: the legend and both rulers of a 1920 x 1080
// frame, painted on the figure's bitmap as the window and a saved picture paint them, beside the
// frame of the picture itself in the same run; and what every choice of the View menu together
// adds to a frame.
#include "ApexFrame.h"
#include "FieldScenes.h"
#include "uMain_BitmapCanvas.h"
#include "uMain_Figure.h"
#include "uMain_Painter.h"
#include "uMain_Workers.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <chrono>

namespace {

QGuiApplication& App()
{
    static int Argc = 1;
    static char Name[] = "bench";
    static char* Argv[] = {Name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication Instance(Argc, Argv);
    return Instance;
}

template <typename TPaint>
double MeanMs(int Runs, TPaint&& Paint)
{
    const auto T0 = std::chrono::steady_clock::now();
    for (int N = 0; N < Runs; ++N)
        Paint();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - T0).count() / Runs;
}

// Argument: the view mode (1 Fi, 2 E); zoom 4, colour scale Spectrum. Counters: the strips' and
// the picture's mean milliseconds and the strips' share of the frame.
void BM_FigureStrips(benchmark::State& State)
{
    App();
    const TFieldModel M = BenchScene(30);
    TFieldFrame F;
    F.Scale = 4;
    F.ViewMode = TViewMode(State.range(0));
    F.ColorScale = csSpectrum;
    const QFont Font = FigureFont();
    const TFigureLayout Layout = FigureLayout(QSize(1920, 1080), F, true, true, Font);
    TDBitmap Figure, Picture;
    Figure.SetSize(Layout.Size.width(), Layout.Size.height());
    Picture.SetSize(1920, 1080);
    TFieldPainter Painter;
    const auto Frame = [&] { Painter.Paint(Picture, M, F); };
    double FrameMs = MeanMs(5, Frame), StripsMs = 0;
    for (auto _ : State)
        StripsMs += MeanMs(1, [&] {
            TBitmapCanvas Canvas(Figure);
            PaintFigureStrips(Canvas, Layout, M, F, Font, 1e5L);
        });
    FrameMs = (FrameMs + MeanMs(5, Frame)) / 2;
    StripsMs /= double(State.iterations());
    State.counters["strips_ms"] = StripsMs;
    State.counters["frame_ms"] = FrameMs;
    State.counters["share"] = StripsMs / FrameMs;
}

// The legend, the rulers, the conductor and the arrows together, against the plain overlay in
// the same run, over the reference scene's field painted once (zoom 4, E view, the apex in view).
// Counters: the mean milliseconds of both and what the choices add.
void BM_EveryViewChoice(benchmark::State& State)
{
    App();
    const TFieldModel M = BenchScene(30);
    TFieldFrame F = ApexFrame(M);
    const QFont Font = FigureFont();
    const TFigureLayout Layout = FigureLayout(QSize(1920, 1080), F, true, true, Font);
    TDBitmap Figure, Picture;
    Figure.SetSize(Layout.Size.width(), Layout.Size.height());
    Picture.SetSize(1920, 1080);
    TFieldPainter().PaintField(Picture, M, F);
    TRowWorkers Workers;
    TFieldFrame Plain = F, Chosen = F;
    Chosen.Layers = {true, false, true};
    double PlainMs = 0, ChosenMs = 0;
    for (auto _ : State) {
        PlainMs += MeanMs(1, [&] { PaintOverlay(Picture, M, Plain, Workers); });
        ChosenMs += MeanMs(1, [&] {
            PaintOverlay(Picture, M, Chosen, Workers);
            TBitmapCanvas Canvas(Figure);
            PaintFigureStrips(Canvas, Layout, M, F, Font, 1e5L);
        });
    }
    PlainMs /= double(State.iterations());
    ChosenMs /= double(State.iterations());
    State.counters["plain_ms"] = PlainMs;
    State.counters["chosen_ms"] = ChosenMs;
    State.counters["added_ms"] = ChosenMs - PlainMs;
}

} // namespace

BENCHMARK(BM_EveryViewChoice)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FigureStrips)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
