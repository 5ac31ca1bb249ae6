// Cost of one frame of the field picture, the fast painter beside the plain per-tile painting
// in one run, the exact solution's frame beside the image charges' one, the equipotential and
// field lines, and of a keystroke in a parameter box or a drag move up to the finished frame.
#include "FieldScenes.h"
#include "uDImage.h"
#include "uDLabel.h"
#include "uMain_Fine.h"
#include "uMain.h"
#include "uMain_Lines.h"
#include "uMain_Workers.h"
#include "uMemorySettings.h"
#include "uOutputFormat.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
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
// before and after it. A fifth argument of 1 draws the exact solution instead of the images.
void BM_FineFrame(benchmark::State& State)
{
    TFrameCase C(State);
    if (State.range(4) != 0) {
        C.M.Exact = true;
        C.M.BuildCharges();
    }
    TFieldPainter Painter;
    TFineValues Values;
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

// The main window shown at the size of the first two arguments, at zoom 4.
void ShowAtZoom4(TfMain& W, const benchmark::State& State)
{
    W.resize(State.range(0), State.range(1));
    W.show();
    W.ComboBoxZoom->setEditText("4");
    QApplication::processEvents();
}

// A key typed into a parameter box, through reading every box and rebuilding the model, to the
// view's finished frame and its copy to the window (the backing store of Qt's offscreen
// platform). Arguments: the window's width and height; the scene (0: the reference scene at
// 30 degrees, 1: a 1 degree wedge of 720 charges, 2: 1.234 degrees, whose image groups stop at
// the cap and whose sides the image check samples); the picture (0: tiles, 1: Fine Picture of
// the image charges, 2: Fine Picture of the exact solution); the view (1: Fi, 2: E); the box
// (0: a "0" typed after the angle and deleted again, so that the scene stays the same; 1: a
// digit typed after wire A's x and deleted again, so that every key changes the scene). The
// window's own event loop paints, as it does for the user, and the wait ends when the frame
// the key asked for is on screen, background refinement included; the counter label_ms gives
// the mean frame time the window showed.
void BM_KeystrokeToFrame(benchmark::State& State)
{
    App();
    ReadDisplayFormats();
    TMemorySettings Settings;
    TfMain W(Settings);
    ShowAtZoom4(W, State);
    if (State.range(3) != 0)
        W.FinePicture1->trigger();
    if (State.range(3) == 2)
        W.Exact1->trigger();
    W.ComboBoxView->setCurrentIndex(int(State.range(4)));
    const char* const Angles[] = {"30.0", "1.0", "1.234"};
    W.ComboBoxAlpha->setEditText(Angles[State.range(2)]);
    QLineEdit* Edit = (State.range(5) == 0 ? W.ComboBoxAlpha : W.ComboBoxXA)->lineEdit();
    Edit->end(false);
    const QString Digit = State.range(5) == 0 ? "0" : "1";
    // The loop below sleeps until an event comes; this one comes every few milliseconds all the
    // same, so that no wait hangs.
    QTimer Wake;
    Wake.start(5);
    const auto AwaitFrame = [&W] {
        while (W.AwaitingFrame() || W.Refining())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };
    AwaitFrame();
    int N = 0;
    double Label = 0;
    for (auto _ : State) {
        // One key a time: a digit, then its deletion.
        const bool Typed = N++ % 2 == 0;
        const Qt::Key Key = Typed ? Qt::Key(Digit[0].unicode()) : Qt::Key_Backspace;
        QKeyEvent Press(QEvent::KeyPress, Key, Qt::NoModifier, Typed ? Digit : "");
        QKeyEvent Release(QEvent::KeyRelease, Key, Qt::NoModifier, Typed ? Digit : "");
        QApplication::sendEvent(Edit, &Press);
        QApplication::sendEvent(Edit, &Release);
        AwaitFrame();
        Label += W.LabelTim->Caption().chopped(2).toDouble();
    }
    State.counters["charges"] = W.Model().ChargeCount();
    State.counters["label_ms"] = Label / double(State.iterations());
    State.counters["width"] = W.ScrollImageM->Bitmap().Width();
    State.counters["height"] = W.ScrollImageM->Bitmap().Height();
}

// The exact solution's frame beside the image charges' frame of the same scene and view, both
// with the fast painter. Arguments as for BM_Frame; the timed loop paints in exact mode, the
// image charges' frame is timed before and after it.
void BM_ExactFrame(benchmark::State& State)
{
    App();
    const TFieldModel Images = BenchScene(State.range(3) / 1000.0L);
    TFieldModel Exact = Images;
    Exact.Exact = true;
    Exact.BuildCharges();
    TDBitmap B;
    B.SetSize(State.range(0), State.range(1));
    TFieldFrame F;
    F.Scale = 4;
    // The same part of the plane in both frames, although their extents differ.
    F.OfsX = int((Images.MinX - Exact.MinX) * F.Scale);
    F.OfsY = int((Images.MinY - Exact.MinY) * F.Scale);
    F.ViewMode = TViewMode(State.range(2));
    F.ColorScale = csSpectrum;
    TFieldFrame FI = F;
    FI.OfsX = FI.OfsY = 0;
    TFieldPainter Painter;
    const auto ImageFrame = [&] { Painter.Paint(B, Images, FI); };
    const int ImageRuns = Images.ChargeCount() > 1000 ? 3 : 10;
    TCost ImageCost = MeanCost(ImageRuns, ImageFrame), ExactCost;
    for (auto _ : State)
        ExactCost += MeanCost(1, [&] { Painter.Paint(B, Exact, F); });
    State.counters["rechecked"] = Painter.Tiles().Rechecked();
    ImageCost += MeanCost(ImageRuns, ImageFrame);
    const double Frames = double(State.iterations());
    State.counters["image_charges"] = Images.ChargeCount();
    State.counters["exact_ms"] = ExactCost.Wall / Frames;
    State.counters["exact_cpu_ms"] = ExactCost.Processor / Frames;
    State.counters["images_ms"] = ImageCost.Wall / 2;
    State.counters["images_cpu_ms"] = ImageCost.Processor / 2;
}

// The lines of a full view: their computation on the helper thread with its workers (per run;
// counter one_thread_ms without them) and their drawing over the frame on the window's thread
// (counter draw_ms). Arguments: exact mode (1) or the
// image charges (0), the wedge angle in thousandths of a degree.
void BM_Lines(benchmark::State& State)
{
    App();
    TFieldModel M = BenchScene(State.range(1) / 1000.0L);
    M.Exact = State.range(0) != 0;
    M.BuildCharges();
    TDBitmap B;
    B.SetSize(1920, 1080);
    TFieldFrame F;
    F.Scale = 16;
    F.OfsX = int((-M.MinX) * F.Scale) - 960;
    F.OfsY = int((-M.MinY - 15) * F.Scale) - 540;
    const TPoint TopLeft = ScreenToWorld(M, F, 0, 0), BottomRight = ScreenToWorld(M, F, 1920, 1080);
    TLineRequest R;
    R.Area = {TopLeft.X, BottomRight.Y, BottomRight.X, TopLeft.Y};
    R.Pixel = 1 / F.Scale;
    R.Equipotentials = R.FieldLines = true;
    TFieldLines Lines;
    TRowWorkers Workers;
    for (auto _ : State)
        Lines = ComputeFieldLines(M, R, {}, &Workers);
    const TCost Serial = MeanCost(3, [&] { ComputeFieldLines(M, R); });
    State.counters["threads"] = Workers.Threads();
    State.counters["one_thread_ms"] = Serial.Wall;
    const TCost Draw = MeanCost(10, [&] { PaintFieldLines(B, M, F, Lines); });
    double Points = 0;
    for (const TContour& C : Lines.Equipotentials)
        Points += double(C.Points.size());
    State.counters["contour_points"] = Points;
    State.counters["labels"] = double(Lines.Labels.size());
    State.counters["draw_ms"] = Draw.Wall;
    TFieldLines Unlabelled = Lines;
    Unlabelled.Labels.clear();
    State.counters["draw_unlabelled_ms"] = MeanCost(10, [&] { PaintFieldLines(B, M, F, Unlabelled); }).Wall;
}

// A mouse move while wire B is dragged, through the boxes and the model rebuilt, to the view's
// finished frame and its copy to the window. Arguments: the window's width and height.
void BM_DragMoveToFrame(benchmark::State& State)
{
    App();
    ReadDisplayFormats();
    TMemorySettings Settings;
    TfMain W(Settings);
    ShowAtZoom4(W, State);
    TDImage* View = W.ScrollImageM;
    View->repaint();
    TFieldFrame F;
    F.Scale = View->Zoom();
    F.OfsX = View->OfsX();
    F.OfsY = View->OfsY();
    const TPoint B = W.Model().Wires[1].P;
    const QPoint Start(int(WorldToScreenX(W.Model(), F, B.X)), int(WorldToScreenY(W.Model(), F, B.Y)));
    QMouseEvent Press(QEvent::MouseButtonPress, Start, View->mapToGlobal(Start), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(View, &Press);
    int N = 0;
    for (auto _ : State) {
        const QPoint P = Start + QPoint(N++ % 2 ? 12 : 4, -4);
        QMouseEvent Move(QEvent::MouseMove, P, View->mapToGlobal(P), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(View, &Move);
        QApplication::processEvents();
        View->repaint();
    }
    State.counters["dragging"] = View->OwnerDragging();
}

} // namespace

BENCHMARK(BM_Lines)
    ->Args({0, 30000})->Args({1, 30000})->Args({1, 1000})->Args({1, 100000})->Args({0, 1000})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExactFrame)
    ->Args({1920, 1080, vmFi, 30000})->Args({1920, 1080, vmE, 30000})
    ->Args({1920, 1080, vmFi, 1000})->Args({1920, 1080, vmE, 1000})
    ->Args({1920, 1080, vmFi, 1234})->Args({1920, 1080, vmE, 1234})
    ->Args({1920, 1080, vmFi, 100000})->Args({1920, 1080, vmE, 100000})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Frame)
    ->Args({906, 583, vmFi, 30000})->Args({906, 583, vmE, 30000})
    ->Args({1920, 1080, vmFi, 30000})->Args({1920, 1080, vmE, 30000})
    ->Args({1920, 1080, vmFi, 1000})->Args({1920, 1080, vmE, 1000})
    ->Args({1920, 1080, vmFi, 1234})->Args({1920, 1080, vmE, 1234})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FineFrame)
    ->Args({1920, 1080, vmFi, 30000, 0})->Args({1920, 1080, vmE, 30000, 0})
    ->Args({1920, 1080, vmFi, 1000, 0})->Args({1920, 1080, vmE, 1000, 0})
    ->Args({1920, 1080, vmFi, 30000, 1})->Args({1920, 1080, vmE, 30000, 1})
    ->Args({1920, 1080, vmFi, 1000, 1})->Args({1920, 1080, vmE, 1000, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
// The keystroke cases: tiles at both window sizes, then at full HD every picture, view and box
// for the reference scene and the 1 degree wedge, and the tiles of the capped groups.
void KeystrokeCases(benchmark::internal::Benchmark* B)
{
    B->Args({906, 648, 0, 0, 2, 0})->Args({906, 648, 1, 0, 2, 0});
    for (int Box = 0; Box <= 1; ++Box) {
        for (int Scene = 0; Scene <= 1; ++Scene)
            B->Args({1920, 1145, Scene, 0, 2, Box});
        for (int Picture = 1; Picture <= 2; ++Picture)
            for (int Scene = 0; Scene <= 1; ++Scene)
                for (int View = 1; View <= 2; ++View)
                    B->Args({1920, 1145, Scene, Picture, View, Box});
    }
    B->Args({1920, 1145, 2, 0, 1, 0})->Args({1920, 1145, 2, 0, 1, 1});
}

BENCHMARK(BM_KeystrokeToFrame)->Apply(KeystrokeCases)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DragMoveToFrame)->Args({906, 648})->Args({1920, 1145})->Unit(benchmark::kMillisecond)->UseRealTime();
