// Layout arithmetic of the image view: content size, scroll-bar states, offsets, zoom and the
// source rectangle of the user bitmap, as plain functions over plain values.
#pragma once

#include <QPoint>
#include <QRect>

#include <optional>
#include <vector>

enum TDisplayMode { dmCustom, dmFitImage, dmFitWidth, dmFitHeight };

// Rounds to the nearest integer, halves to even, saturated to the 32-bit range.
int RoundSat(double X);

// What the view knows about its visible area after the last layout.
struct TImageLayout {
    int UserWidth2 = 0;   // user area size in user units
    int UserHeight2 = 0;
    int UserWidth = 0;    // content size in content pixels
    int UserHeight = 0;
    int HType = 0;        // horizontal bar: 0 hidden, 1 shown
    int VType = 0;        // vertical bar: 0 hidden, 1 shown
    int NowMaxWidth = 0;  // back buffer minus the shown bars
    int NowMaxHeight = 0;
    int MaxOfsX = 0;      // UserWidth - NowMaxWidth
    int MaxOfsY = 0;
};

// The view's client size and the thickness of its two bars.
struct TViewMetrics {
    int Width = 0;
    int Height = 0;
    int ScrollBarVWidth = 0;   // width of the vertical bar
    int ScrollBarHHeight = 0;  // height of the horizontal bar
};

// Bar states and visible area for a user area shown at Zoom in a view of the given metrics.
TImageLayout ComputeLayout(const QRect& UserArea, double Zoom, const TViewMetrics& View);

// Clamps an offset pair to 0 .. MaxOfs of the layout (the upper bound first, so a content
// smaller than the view clamps to 0).
QPoint OffsetRange(QPoint Offset, const TImageLayout& Layout);

// The offset that keeps the content point at the middle of a Visible-sized area fixed when the
// zoom goes from OldZoom to NewZoom (not clamped).
QPoint ZoomOffset(QPoint Offset, double OldZoom, double NewZoom, QSize Visible);

// The zoom a fit display mode asks for, or nothing (dmCustom, or a user area without size).
std::optional<double> FitZoom(TDisplayMode Mode, const TImageLayout& Layout, const TViewMetrics& View);

// The least move of Offset along one axis that shows Lo..Hi in a window of Visible pixels.
int OffsetOnRectAxis(int Offset, int Lo, int Hi, int Visible);

// Source and destination rectangles of the blit of the user bitmap for one fill.
struct TSourceBlit {
    int SX = 0, SY = 0, SW = 0, SH = 0;  // in pixels of the drawn source
    int DX = 0, DY = 0, DW = 0, DH = 0;  // on the back buffer
    bool Reduced = false;                // the zoom is below 1: the source is the reduced copy
    QSize ReducedSize;                   // size of that copy
};

// Where the visible part of a Source-sized user bitmap, scrolled to (OffX, OffY) content
// pixels and shown at Zoom, comes from and goes to in a View-sized back buffer.
TSourceBlit PrepareSource(QSize Source, QSize View, double Zoom, qint64 OffX, qint64 OffY);

// Columns (or rows) of the grate lines: the first at (k - Offset) mod k, k = round(Step), then
// every Step pixels while below Limit.
std::vector<int> GrateLines(double Step, int Offset, int Limit);

// Counts fills and measures their rate over intervals of at least one second.
struct TFillRate {
    quint32 IntervalFillCount = 0;
    quint32 IntervalStartTime = 0;  // millisecond clock at the start; 0 = no interval yet
    quint32 FPS = 0;                // last rate in thousandths of a fill per second

    // Counts one fill at the millisecond clock Now (32-bit, wrapping).
    void CountFill(quint32 Now);
};
