// Geometry of the image view's own scroll bars: where each part lies and what lies under a
// point. Painting and the mouse handling both read it, so the two can never disagree.
#pragma once

#include "uDImage_Layout.h"

#include <QRect>

// What the mouse is over, and what a left press started.
enum TMouseAction {
    mwNone,
    mwScroll,     // the picture area
    mwScrollH,    // thumb of the horizontal bar
    mwScrollHD,   // left arrow
    mwScrollHU,   // right arrow
    mwScrollHD2,  // track left of the thumb
    mwScrollHU2,  // track right of the thumb
    mwScrollV,    // thumb of the vertical bar
    mwScrollVD,   // top arrow
    mwScrollVU,   // bottom arrow
    mwScrollVD2,  // track above the thumb
    mwScrollVU2   // track below the thumb
};

bool IsBarPart(TMouseAction Action);
bool IsHorzBarPart(TMouseAction Action);
bool IsTrackPart(TMouseAction Action);

// The two bars as last painted. A bar that is not painted has length 0 and no parts.
struct TScrollBars {
    TViewMetrics View;
    int HType = 0;
    int VType = 0;
    int NowMaxWidth = 0;
    int NowMaxHeight = 0;
    int ScrollBarHWidth = 0;   // length of the horizontal bar, 0 when not painted
    int ScrollBarVHeight = 0;  // length of the vertical bar, 0 when not painted
    int SliderHX1 = 0, SliderHX2 = -1;  // first and last column of the horizontal thumb
    int SliderVY1 = 0, SliderVY2 = -1;  // first and last row of the vertical thumb
    bool VertArrows = false;  // the vertical bar is wide enough for its arrows
};

// Places both bars for a layout and an offset the way the fill paints them.
TScrollBars PlaceScrollBars(const TImageLayout& Layout, const TViewMetrics& View, QPoint Offset);

// The part of the bars under (X, Y); mwScroll for the picture and for points outside.
TMouseAction MouseWhereAt(const TScrollBars& Bars, int X, int Y);

// The rectangle a bar part covers on the back buffer; empty when the part is absent.
QRect BarPartRect(const TScrollBars& Bars, TMouseAction Part);

// Length of the track of the horizontal / vertical bar (between the arrows).
int HorzTrackLength(const TScrollBars& Bars);
int VertTrackLength(const TScrollBars& Bars);
