// Fine frames: pixel values through the tile kernels with cells of one pixel, the colours through
// a table over the saturated range of the scale, and the background thread for slow frames.
#include "uMain_Fine.h"

#include "uDBitmap.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// Values beyond these are saturated by every scale.
constexpr qint64 FarBelow = -1000000000000LL, FarAbove = 1000000000000LL;
// The cost of one pixel beyond its charges (the logarithm, the colour), counted in charges.
constexpr double PixelOverhead = 8;

// The work of a frame in millions of pixel-and-charge steps: 1000 by 1000 pixels with 12 charges
// give 1e6 * (12 + 8) / 1e6 = 20.
double Megas(const TFieldModel& Model, int Width, int Height)
{
    return double(Width) * Height * (Model.ChargeCount() + PixelOverhead) / 1e6;
}

// The pixels of every value the scale can give, from its lowest saturated value up.
std::vector<TPixel> PixelTable(const TDBitmap& Bitmap, TColorScale Scale, qint64& Lowest)
{
    // Lowest goes back to the caller as the offset of the table: value V has its pixel at V -
    // Lowest, so a range of -10 to 20 takes 31 entries.
    Lowest = SaturatedValue(FarBelow, Scale);
    const qint64 Highest = SaturatedValue(FarAbove, Scale);
    std::vector<TPixel> Table(std::size_t(Highest - Lowest + 1));
    for (qint64 V = Lowest; V <= Highest; ++V)
        Table[std::size_t(V - Lowest)] = Bitmap.ColorToRGBStack(FieldColor(V, Scale));
    return Table;
}

} // namespace

// The model enters the key through Generation alone, so a change to the model that kept that
// number would let old values pass as current.
TFineKey FineKey(const TFieldModel& Model, const TFieldFrame& Frame, int Width, int Height)
{
    return {Model.Generation, Frame.Scale, Frame.OfsX, Frame.OfsY, Frame.ViewMode, Frame.ColorScale, Frame.Mapping,
            Width, Height};
}

void TFineValues::Compute(const TFieldModel& Model, const TFieldFrame& Frame, int Width, int Height,
                          TRowWorkers& Workers, const std::atomic<bool>* Cancel)
{
    // Kept so that Grid reads the same grid this call filled, even if the model's mode changes
    // afterwards.
    FIsExact = Model.Exact;
    if (FIsExact)
        FExact.Compute(Model, Frame, Width, Height, Workers, 1, Cancel);
    else
        FImages.Compute(Model, Frame, Width, Height, Workers, 1, Cancel);
}

const TTileGrid& TFineValues::Grid() const
{
    if (FIsExact)
        return FExact;
    return FImages;
}

void TFineValues::SetRowDone(const std::function<void(int Row)>& Done)
{
    // Both grids get the callback, because which of them runs is known only when Compute sees the
    // model.
    FImages.SetRowDone(Done);
    FExact.SetRowDone(Done);
}

namespace {

// The pixels of the clipped part of a frame, coloured from their values row by row.
class TPixelRows {
public:
    // FLowest must stay declared before FTable: members are initialised in that order, and
    // PixelTable writes FLowest while it builds the table. Declared later, its initialiser would
    // set it back to 0.
    TPixelRows(TDBitmap& Bitmap, TColorScale Scale, int Columns, int Rows)
        : FBitmap(Bitmap), FTable(PixelTable(Bitmap, Scale, FLowest)), FClip(Bitmap.DrawableRect())
    {
        FRight = std::min(FClip.Right, Columns - 1);
        FBottom = std::min(FClip.Bottom, Rows - 1);
    }
    bool Empty() const { return FClip.Left > FRight || FClip.Top > FBottom; }
    int Top() const { return FClip.Top; }
    int Bottom() const { return FBottom; }
    void Colour(const TFineValues& Values, int Y) const
    {
        // As a row callback this is called for computed rows outside the clip too, and they must
        // not be written.
        if (Y < FClip.Top || Y > FBottom || FClip.Left > FRight)
            return;
        const std::int16_t* From = Values.RowValues(Y);
        TPixel* To = FBitmap.GetPixelAddr(0, Y);
        for (int X = FClip.Left; X <= FRight; ++X)
            To[X] = FTable[std::size_t(From[X] - FLowest)];
    }

private:
    TDBitmap& FBitmap;
    qint64 FLowest = 0;
    std::vector<TPixel> FTable;
    TRect FClip;
    int FRight = 0, FBottom = 0;
};

} // namespace

void FillFinePixels(TDBitmap& Bitmap, const TFineValues& Values, TColorScale Scale, TRowWorkers& Workers)
{
    const TPixelRows Rows(Bitmap, Scale, Values.Columns(), Values.Rows());
    if (Rows.Empty())
        return;
    // Fills that skip the transparent colour go through the bitmap's own blending.
    if (Bitmap.Transparent) {
        const TRect Clip = Bitmap.DrawableRect();
        for (int Y = Clip.Top; Y <= Rows.Bottom(); ++Y)
            for (int X = Clip.Left; X <= std::min(Clip.Right, Values.Columns() - 1); ++X)
                Bitmap.Bar(X, Y, X, Y, FieldColor(Values.Value(X, Y), Scale), ef16);
        return;
    }
    // Each task writes one pixel row of its own, so the workers share only data they read. With
    // Top 10 and Bottom 19 there are ten tasks, and task 0 colours row 10.
    Workers.Run(Rows.Bottom() - Rows.Top() + 1, [&](int Row, int) { Rows.Colour(Values, Rows.Top() + Row); });
}

void ComputeFinePixels(TDBitmap& Bitmap, const TFieldModel& Model, const TFieldFrame& Frame, TFineValues& Values,
                       TRowWorkers& Workers)
{
    // Blending goes through Bar on the calling thread, so all values are computed first instead of
    // being coloured row by row on the workers.
    if (Bitmap.Transparent) {
        Values.Compute(Model, Frame, Bitmap.Width(), Bitmap.Height(), Workers);
        FillFinePixels(Bitmap, Values, Frame.ColorScale, Workers);
        return;
    }
    const TPixelRows Rows(Bitmap, Frame.ColorScale, Bitmap.Width(), Bitmap.Height());
    Values.SetRowDone([&](int Y) { Rows.Colour(Values, Y); });
    Values.Compute(Model, Frame, Bitmap.Width(), Bitmap.Height(), Workers);
    // The callback refers to Rows, a local of this function, so it must be removed before
    // returning; a later Compute on Values would otherwise call into a dead object.
    Values.SetRowDone(nullptr);
}

void PaintFine(TDBitmap& Bitmap, const TFieldModel& Model, const TFieldFrame& Frame, TFineValues& Values,
               TRowWorkers& Workers)
{
    PaintFineField(Bitmap, Model, Frame, Values, Workers);
    PaintOverlay(Bitmap, Model, Frame, Workers);
}

void PaintFineField(TDBitmap& Bitmap, const TFieldModel& Model, const TFieldFrame& Frame, TFineValues& Values,
                    TRowWorkers& Workers)
{
    // Values is left untouched in this view, so it may still hold an earlier frame.
    if (Frame.ViewMode == vmStandard)
        Bitmap.Bar(0x000000, ef16);
    else
        ComputeFinePixels(Bitmap, Model, Frame, Values, Workers);
}

// FThread is the last member declared, so the mutex, the flags and the optionals that Loop uses
// exist before the thread starts.
TFineRefiner::TFineRefiner() : FThread([this] { Loop(); }) {}

TFineRefiner::~TFineRefiner()
{
    {
        const std::lock_guard<std::mutex> Lock(FMutex);
        FStop = true;
        // Makes a frame under way end early, so that join does not wait for all of it; Loop then
        // finds FStop set and returns.
        FCancel = true;
    }
    FWake.notify_one();
    FThread.join();
}

void TFineRefiner::Start(const TFineKey& Key, const TFieldModel& Model, const TFieldFrame& Frame)
{
    {
        const std::lock_guard<std::mutex> Lock(FMutex);
        // A running frame of the same key counts only while it is not cancelled. If A was
        // cancelled in favour of B and A is asked for again, A replaces B as the waiting job.
        if ((FRunning == Key && !FCancel) || (FPending && FPending->Key == Key))
            return;
        if (FRunning)
            FCancel = true;
        FPending = TJob{Key, Model, Frame};
        // The copy is the refining thread's own; nothing of the window is called from there.
        FPending->Model.OnBuilt = nullptr;
    }
    FWake.notify_one();
}

// Returns without waiting for the thread: the frame being made is dropped when Loop sees FCancel
// after Compute.
void TFineRefiner::Cancel()
{
    const std::lock_guard<std::mutex> Lock(FMutex);
    FPending.reset();
    FDoneKey.reset();
    if (FRunning)
        FCancel = true;
}

bool TFineRefiner::Take(const TFineKey& Key, TFineValues& Values, double& Ms)
{
    const std::lock_guard<std::mutex> Lock(FMutex);
    if (FDoneKey != Key)
        return false;
    // The swap copies no values and leaves the caller's old ones in FDone; clearing FDoneKey keeps
    // those from being taken.
    std::swap(Values, FDone);
    FDoneKey.reset();
    Ms = FDoneMs;
    return true;
}

bool TFineRefiner::Busy() const
{
    const std::lock_guard<std::mutex> Lock(FMutex);
    return FPending || FRunning;
}

// The mutex is held throughout except while a frame is computed and while OnReady runs, so the
// window's calls do not wait for a whole frame.
void TFineRefiner::Loop()
{
    TRowWorkers Workers;
    TFineValues Work;
    std::unique_lock<std::mutex> Lock(FMutex);
    for (;;) {
        FWake.wait(Lock, [this] { return FStop || FPending; });
        if (FStop)
            return;
        const TJob Job = std::move(*FPending);
        FPending.reset();
        FRunning = Job.Key;
        // Cleared under the same lock that sets FRunning, so a cancel meant for the previous job
        // cannot stop this one, and one that arrives later is not lost.
        FCancel = false;
        Lock.unlock();
        const auto T0 = std::chrono::steady_clock::now();
        Work.Compute(Job.Model, Job.Frame, Job.Key.Width, Job.Key.Height, Workers, &FCancel);
        const double Ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - T0).count();
        Lock.lock();
        FRunning.reset();
        // A cancelled frame may be incomplete, so it is never published. The loop goes on with the
        // lock held, as the wait requires.
        if (FCancel)
            continue;
        std::swap(FDone, Work);
        FDoneKey = Job.Key;
        FDoneMs = Ms;
        const std::function<void()> Ready = OnReady;
        Lock.unlock();
        // Called with the mutex released, because a callback that uses Take or Busy would lock it
        // again on the same thread.
        if (Ready)
            Ready();
        Lock.lock();
    }
}

// A first guess of the cost before any frame was measured: two threads of this kind of machine.
TFineView::TFineView() : FMsPerMega(0.5) {}

void TFineView::SetOnRefined(std::function<void()> OnRefined)
{
    FRefiner.OnReady = std::move(OnRefined);
}

double TFineView::EstimateMs(const TFieldModel& Model, int Width, int Height) const
{
    return Megas(Model, Width, Height) * FMsPerMega;
}

// The newest frame counts half, so one frame slowed by another program does not decide alone.
void TFineView::Learn(const TFieldModel& Model, int Width, int Height, double Ms)
{
    const double M = Megas(Model, Width, Height);
    // Tiny frames are skipped, as their time says little about the cost per step. From 0.5, a
    // frame of 20 million steps in 40 ms gives (0.5 + 2) / 2 = 1.25.
    if (M > 0.1)
        FMsPerMega = (FMsPerMega + Ms / M) / 2;
}

bool TFineView::Paint(TDBitmap& Bitmap, const TFieldModel& Model, const TFieldFrame& Frame, TFieldPainter& Painter)
{
    if (Frame.ViewMode == vmStandard) {
        Stop();
        Painter.Paint(Bitmap, Model, Frame);
        return false;
    }
    const TFineKey Key = FineKey(Model, Frame, Bitmap.Width(), Bitmap.Height());
    double Ms = 0;
    // Refined values are taken only when those held are for another key; their time then corrects
    // the estimate as well.
    if (FValuesKey != Key && FRefiner.Take(Key, FValues, Ms)) {
        FValuesKey = Key;
        Learn(Model, Key.Width, Key.Height, Ms);
    }
    if (FValuesKey != Key) {
        // At 0.5 ms per million, 2000 by 1000 pixels with 22 charges are 60 million steps or 30
        // ms, which is not above the default budget, so that frame is still made at once.
        if (EstimateMs(Model, Key.Width, Key.Height) > BudgetMs) {
            Painter.Paint(Bitmap, Model, Frame);
            // FValues and its key stay as they are, so going back to the earlier view needs no new
            // computation. Repeated paints of this key do not restart its job.
            FRefiner.Start(Key, Model, Frame);
            return false;
        }
        // Whatever the refiner holds or is making belongs to a view no longer wanted, and it would
        // compete with the frame computed here.
        FRefiner.Cancel();
        const auto T0 = std::chrono::steady_clock::now();
        ComputeFinePixels(Bitmap, Model, Frame, FValues, FWorkers);
        FValuesKey = Key;
        Ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - T0).count();
        Learn(Model, Key.Width, Key.Height, Ms);
    } else
        FillFinePixels(Bitmap, FValues, Frame.ColorScale, FWorkers);
    // The overlay comes last because both branches above overwrite the pixels beneath it.
    PaintOverlay(Bitmap, Model, Frame, FWorkers);
    return true;
}

void TFineView::Stop()
{
    FRefiner.Cancel();
    // Without a key the held values no longer match any frame, so the next Paint of a view with
    // values computes or refines them anew.
    FValuesKey.reset();
}
