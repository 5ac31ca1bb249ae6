// Equipotential lines of a view: marching squares on a grid of the view's pixels that is offset
// from the tiles, every point moved onto its level by Newton steps along the field, curved
// stretches subdivided, clipped to the wedge when asked, and thinned so that no two drawn lines
// come closer than a few pixels.
#pragma once

#include "uMain_LineField.h"

#include <functional>

class TRowWorkers;
#include <vector>

// A part of the plane, world y growing upwards.
struct TWorldRect {
    long double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    bool operator==(const TWorldRect&) const = default;
};

// One drawn piece of an equipotential line.
struct TContour {
    double Level = 0;
    std::vector<TPoint> Points;
};

struct TContourRequest {
    TWorldRect Area;
    double Pixel = 1;               // world size of one pixel
    std::vector<double> Levels;     // ascending; empty for round levels over the view
    bool ClipToWedge = false;
};

// Grid spacing of the potential samples, in pixels, and the offset of its nodes from the view's
// pixel grid: never on a tile edge, whatever the zoom.
constexpr double ContourCell = 12;
constexpr double ContourOffset = 3.25;
// Points lie on their level to this share of a pixel (along the field).
constexpr double ContourTolerance = 0.02;
// Two drawn lines keep at least this many pixels apart.
constexpr double ContourGap = 4;

// True when the computation should stop because its result is no longer wanted.
using TCancelled = std::function<bool()>;

// The equipotentials of the request (at round levels over the view's values when it names
// none); Workers, when given, share the samples and the refinement.
std::vector<TContour> TraceContours(const TLineField& Field, const TContourRequest& Request,
                                    const TCancelled& Cancelled = {}, TRowWorkers* Workers = nullptr);

// The least distance between the segments A-B and C-D.
double SegmentsDistance(const TPoint& A, const TPoint& B, const TPoint& C, const TPoint& D);

// The wedge 0 <= angle <= Alpha (Alpha up to pi), sides included.
bool InsideWedge(long double Alpha, const TPoint& P);
