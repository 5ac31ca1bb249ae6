// Equipotential lines and field lines over the field picture, computed in world coordinates
// from the model, and the worker thread that computes them while the window goes on.
#pragma once

#include "uMain_Picture.h"
#include "uNewestJob.h"

#include <functional>
#include <mutex>
#include <vector>

// A part of the plane, world y growing upwards.
struct TWorldRect {
    long double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    bool operator==(const TWorldRect&) const = default;
};

struct TLineRequest {
    TWorldRect Area;          // the part of the plane the lines are wanted for
    long double Pixel = 1;    // the world size of one pixel of the picture
    bool Equipotentials = false;
    bool FieldLines = false;
    bool operator==(const TLineRequest&) const = default;
};

struct TFieldLines {
    // Equipotential segments: points 2k and 2k + 1 make one segment at the level Levels[k].
    std::vector<TPoint> Contours;
    std::vector<long double> Levels;
    // Potential between two neighbouring equipotential lines: the colour step times a power of
    // two, as small as the limit on the number of segments allows.
    long double Interval = 0;
    // Field lines from wire A, each a polyline, starting at equal shares of A's flux.
    std::vector<std::vector<TPoint>> FieldLines;
};

// True when the computation should stop because its result is no longer wanted.
using TCancelled = std::function<bool()>;

// Equipotential crossings are found on a grid of sample points and moved onto their level
// along the grid's edge, to within ContourTolerance of the interval (unless the evaluation budget
// runs out first). Field lines are traced with a step that adapts to their curvature.
constexpr long double ContourTolerance = 1e-4L;
TFieldLines ComputeFieldLines(const TFieldModel& Model, const TLineRequest& Request,
                              const TCancelled& Cancelled = {});

// The lines wanted over a Width x Height picture of Frame.
TLineRequest FrameLineRequest(const TFieldModel& Model, const TFieldFrame& Frame, int Width, int Height,
                              bool Equipotentials, bool FieldLines);

// Draws the lines over the picture of the frame, on the bitmap or on any canvas.
void PaintFieldLines(TDBitmap& Bitmap, const TFieldModel& Model, const TFieldFrame& Frame, const TFieldLines& Lines);
void PaintFieldLines(TPictureCanvas& Canvas, const TFieldModel& Model, const TFieldFrame& Frame,
                     const TFieldLines& Lines);

// One helper thread that computes the lines of the newest request; a newer request stops the
// running computation. OnReady runs on the helper thread after a result is stored.
class TLineWorker {
public:
    explicit TLineWorker(std::function<void()> OnReady);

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
    // Below the window's threads and the painter's: the lines wait for a free processor, the
    // typing and the frames never wait for the lines. Last, so that it stops first.
    TNewestJob FJob{10};
};
