// The field picture: the potential or field strength as a false-colour mosaic of 16 x 16
// tiles, with the axes, the wedge sides and a square for every charge.
#pragma once

#include "uMain_ColorMapping.h"
#include "uMain_Model.h"

#include "uColor.h"

#include <QRect>
#include <QString>
#include <QtGlobal>

class TDBitmap;
class TRowWorkers;
class TPictureCanvas;

enum TViewMode { vmStandard, vmFi, vmE };
enum TColorScale { csSpectrum, csSpectrum2, csWhite, csWhite2, csFire, csFire2, csRB };

// Where the frame lies in the zoomed picture: pixels per metre and the back buffer's
// top-left pixel inside the zoomed user area; what it shows and how its values become colours.
struct TFieldFrame {
    long double Scale = 1;
    int OfsX = 0;
    int OfsY = 0;
    TViewMode ViewMode = vmE;
    TColorScale ColorScale = csRB;
    TColorMapping Mapping;
};

constexpr int TileSize = 16;
// One colour step of the fixed mapping is this many volts, or volts per metre.
constexpr long double ColorStep = 2000;

// The colour of a tile from its value in colour steps, as a toolkit colour (0x00BBGGRR).
TColor FieldColor(qint64 V, TColorScale Scale);
// V limited to the range beyond which the scale shows no other colour: FieldColor gives the same
// colour for both.
qint64 SaturatedValue(qint64 V, TColorScale Scale);
// The value of the sample point (X, Y) in colour steps of Mapping for the Fi or E mode.
qint64 FieldValue(const TFieldModel& Model, TViewMode Mode, const TPoint& P, const TColorMapping& Mapping = {});

// The view's user area for the model: its extent rounded to whole metres.
QRect PictureUserArea(const TFieldModel& Model);

// Screen position of a world point; rounded to the nearest pixel, ties to even.
double WorldToScreenX(const TFieldModel& Model, const TFieldFrame& Frame, long double X);
double WorldToScreenY(const TFieldModel& Model, const TFieldFrame& Frame, long double Y);
// World position of the back buffer's pixel (PX, PY).
TPoint ScreenToWorld(const TFieldModel& Model, const TFieldFrame& Frame, long double PX, long double PY);

// Paints the tiles (or black for the standard view) and the overlay into Bitmap, one extended
// precision value per tile: the plain form of the picture that the fast painter must match.
void PaintFieldReference(TDBitmap& Bitmap, const TFieldModel& Model, const TFieldFrame& Frame);
// The axes, the wedge sides and a square for every charge, on the bitmap through one painter or
// on any canvas.
void PaintOverlay(TDBitmap& Bitmap, const TFieldModel& Model, const TFieldFrame& Frame);
// The same, the squares' screen corners computed on the workers' threads first.
void PaintOverlay(TDBitmap& Bitmap, const TFieldModel& Model, const TFieldFrame& Frame, TRowWorkers& Workers);
void PaintOverlay(TPictureCanvas& Canvas, const TFieldModel& Model, const TFieldFrame& Frame);

// The frame-time caption: the milliseconds of Nanoseconds, rounded half away from zero, followed
// by "ms" without a blank ("0ms" below half a millisecond).
QString FrameTimeCaption(qint64 Nanoseconds);
