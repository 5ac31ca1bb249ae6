// The fine picture: every pixel coloured from its own value, through the same colour scales and
// the same fast-path-and-recheck rule as the tiles. A frame too slow to make while the user
// types is shown as tiles first and refined on a thread of its own.
#pragma once

#include "uMain_Painter.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// Everything a fine frame depends on; values made under one key are shown only under that key.
struct TFineKey {
    unsigned Generation = 0;
    long double Scale = 0;
    int OfsX = 0, OfsY = 0;
    TViewMode ViewMode = vmE;
    TColorScale ColorScale = csRB;
    TColorMapping Mapping;
    int Width = 0, Height = 0;
    bool operator==(const TFineKey&) const = default;
};

TFineKey FineKey(const TFieldModel& Model, const TFieldFrame& Frame, int Width, int Height);

// The values of a fine frame, from the image charges or from the exact solution as the model is
// set, with the grid's read access.
class TFineValues {
public:
    // The value of every pixel of a Width x Height frame of the Fi or E view: the fast double
    // evaluation wherever its error bound settles the colour, the model's own value elsewhere.
    void Compute(const TFieldModel& Model, const TFieldFrame& Frame, int Width, int Height, TRowWorkers& Workers,
                 const std::atomic<bool>* Cancel = nullptr);
    const TTileGrid& Grid() const;
    qint64 Value(int Column, int Row) const { return Grid().Value(Column, Row); }
    const std::int16_t* RowValues(int Row) const { return Grid().RowValues(Row); }
    int Columns() const { return Grid().Columns(); }
    int Rows() const { return Grid().Rows(); }
    int Rechecked() const { return Grid().Rechecked(); }
    // Called with each row once its values are final; see TTileGrid::SetRowDone.
    void SetRowDone(const std::function<void(int Row)>& Done);

private:
    TFieldTiles FImages;
    TExactTiles FExact;
    bool FIsExact = false;
};


// Colours every pixel of Bitmap from its value (one value per pixel, Bitmap's size).
void FillFinePixels(TDBitmap& Bitmap, const TFineValues& Values, TColorScale Scale, TRowWorkers& Workers);
// Computes the values of Frame at Bitmap's size into Values and colours each pixel row as soon as
// its values are made, on the thread that made them.
void ComputeFinePixels(TDBitmap& Bitmap, const TFieldModel& Model, const TFieldFrame& Frame, TFineValues& Values,
                       TRowWorkers& Workers);

// The whole fine picture of Frame: the values into Values, the pixels and the overlay into
// Bitmap. The standard view has no values: black and the overlay.
void PaintFine(TDBitmap& Bitmap, const TFieldModel& Model, const TFieldFrame& Frame, TFineValues& Values,
               TRowWorkers& Workers);
// The pixels (or black) alone, for a picture whose overlay is drawn elsewhere.
void PaintFineField(TDBitmap& Bitmap, const TFieldModel& Model, const TFieldFrame& Frame, TFineValues& Values,
                    TRowWorkers& Workers);

// Makes fine frames on a thread of its own, one at a time; a new frame cancels the one being
// made. Finished values wait until the window takes them for the same key.
class TFineRefiner {
public:
    TFineRefiner();
    ~TFineRefiner();
    TFineRefiner(const TFineRefiner&) = delete;
    TFineRefiner& operator=(const TFineRefiner&) = delete;

    // Called on the refining thread when values are ready to be taken; set before Start.
    std::function<void()> OnReady;

    // Starts the frame of Key on a copy of Model, unless it is already under way.
    void Start(const TFineKey& Key, const TFieldModel& Model, const TFieldFrame& Frame);
    // Drops the waiting frame and the finished one, and stops the one being made.
    void Cancel();
    // Moves the finished values of Key into Values, and the milliseconds they took into Ms;
    // false when there are none.
    bool Take(const TFineKey& Key, TFineValues& Values, double& Ms);
    // A frame is waiting or being made.
    bool Busy() const;

private:
    struct TJob {
        TFineKey Key;
        TFieldModel Model;
        TFieldFrame Frame;
    };
    void Loop();

    mutable std::mutex FMutex;
    std::condition_variable FWake;
    std::optional<TJob> FPending;
    std::optional<TFineKey> FRunning;
    std::atomic<bool> FCancel{false};
    TFineValues FDone;
    std::optional<TFineKey> FDoneKey;
    double FDoneMs = 0;
    bool FStop = false;
    std::thread FThread;
};

// The fine picture of the window's view: made at once when the frame is quick, otherwise the
// tile picture at once and the fine one when the refining thread has made it.
class TFineView {
public:
    TFineView();

    // A frame estimated to take longer than this many milliseconds is refined in the background.
    double BudgetMs = 30;

    // Called on the refining thread when a refined frame is ready: the window asks for a fill.
    void SetOnRefined(std::function<void()> OnRefined);
    // Paints Frame into Bitmap; true when it shows the fine picture, false when it shows the
    // tiles of Painter (the standard view, or a frame still being refined).
    bool Paint(TDBitmap& Bitmap, const TFieldModel& Model, const TFieldFrame& Frame, TFieldPainter& Painter);
    // The fine picture was switched off: no frame is refined any more.
    void Stop();
    bool Refining() const { return FRefiner.Busy(); }

private:
    double EstimateMs(const TFieldModel& Model, int Width, int Height) const;
    void Learn(const TFieldModel& Model, int Width, int Height, double Ms);

    TRowWorkers FWorkers;
    TFineValues FValues;
    std::optional<TFineKey> FValuesKey;
    // Milliseconds per million pixel-and-charge evaluations, learnt from the frames made.
    double FMsPerMega;
    TFineRefiner FRefiner;
};
