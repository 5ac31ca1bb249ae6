// Equipotential lines with value labels and field lines over the field picture, computed in
// world coordinates from the model, and the worker thread that computes them while the window goes on.
#pragma once

#include "uMain_LineLabels.h"
#include "uMain_Picture.h"
#include "uNewestJob.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

struct TLineRequest {
    TWorldRect Area;          // the part of the plane the lines are wanted for
    long double Pixel = 1;    // the world size of one pixel of the picture
    bool Equipotentials = false;
    bool FieldLines = false;
    // No line beyond the wedge's sides, where the grounded conductor lies.
    bool ClipToWedge = false;
    // The potentials of the equipotentials, ascending; empty for round levels over the view.
    std::vector<double> Levels;
    bool operator==(const TLineRequest&) const = default;
};

struct TFieldLines {
    // The drawn pieces of the equipotentials, open under their labels.
    std::vector<TContour> Equipotentials;
    std::vector<TLineLabel> Labels;
    // Field lines from wire A, each a polyline, starting at equal shares of A's flux.
    std::vector<std::vector<TPoint>> FieldLines;
};

constexpr int FieldLineCount = 16;

// The lines of the request; Workers, when given, share the samples and the refinement.
TFieldLines ComputeFieldLines(const TFieldModel& Model, const TLineRequest& Request,
                              const TCancelled& Cancelled = {}, TRowWorkers* Workers = nullptr);

// The lines wanted over a Width x Height picture of Frame; clipped to the wedge in exact mode
// and whenever the conductor is shown.
TLineRequest FrameLineRequest(const TFieldModel& Model, const TFieldFrame& Frame, int Width, int Height,
                              bool Equipotentials, bool FieldLines, bool ShowConductor = false);

// Draws the lines and labels over the picture of the frame, on the bitmap or on any canvas.
void PaintFieldLines(TDBitmap& Bitmap, const TFieldModel& Model, const TFieldFrame& Frame, const TFieldLines& Lines);
void PaintFieldLines(TPictureCanvas& Canvas, const TFieldModel& Model, const TFieldFrame& Frame,
                     const TFieldLines& Lines);

// One helper thread that computes the lines of the newest request; a newer request stops the
// running computation. OnReady runs on the helper thread after a result is stored.
class TLineWorker {
public:
    explicit TLineWorker(std::function<void()> OnReady);
    ~TLineWorker();

    // Starts computing the lines of Model for Request, unless the same model generation and
    // request are already done or under way.
    void Start(const TFieldModel& Model, quint64 Generation, const TLineRequest& Request);
    // The lines of the last finished computation, and the model generation they belong to.
    TFieldLines Lines(quint64* Generation = nullptr) const;

private:
    const std::function<void()> FOnReady;

    mutable std::mutex FMutex;
    TLineRequest FRequest;
    quint64 FGeneration = ~quint64(0);
    TFieldLines FLines;
    quint64 FLinesGeneration = ~quint64(0);
    // The helpers of the computation, used on the helper thread only.
    std::unique_ptr<TRowWorkers> FWorkers;
    // Below the window's threads and the painter's: the lines wait for a free processor, the
    // typing and the frames never wait for the lines. Last, so that it stops first.
    TNewestJob FJob{10};
};
