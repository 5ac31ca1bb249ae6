// The rulers along the picture's left and bottom edges: round positions in metres where the
// frame shows them, and a scale bar of a round length.
#pragma once

#include "uMain_Picture.h"

#include <QFont>
#include <QRect>
#include <QString>

#include <vector>

class TPictureCanvas;

enum TRulerAxis { raX, raY };

struct TRulerTick {
    double Pixel; // column (x) or row (y) of the picture
    long double Value;
    QString Text;
};
// The round positions that a picture of Length pixels along Axis shows, no two labels closer
// than Spacing pixels.
std::vector<TRulerTick> RulerTicks(const TFieldModel& Model, const TFieldFrame& Frame, TRulerAxis Axis, int Length,
                                   int Spacing);

struct TScaleBar {
    double Pixels = 0;
    long double Metres = 0;
    QString Text;
};
// The longest round length (1, 2 or 5 times a power of ten metres) of at most MaxPixels at
// Scale pixels per metre.
TScaleBar ScaleBarOf(long double Scale, int MaxPixels);

// The left ruler's width and the bottom ruler's height, the scale bar under its labels.
int RulerWidth(const QFont& Font);
int RulerHeight(const QFont& Font);

// The left ruler in Area (the picture's rows beside it), the bottom ruler in Area (the
// picture's columns above it) with the scale bar.
void PaintRulerY(TPictureCanvas& Canvas, const QRect& Area, const TFieldModel& Model, const TFieldFrame& Frame,
                 const QFont& Font);
void PaintRulerX(TPictureCanvas& Canvas, const QRect& Area, const TFieldModel& Model, const TFieldFrame& Frame,
                 const QFont& Font);
