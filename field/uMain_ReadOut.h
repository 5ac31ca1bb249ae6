// The read-out under the mouse: where the cursor points in the plane and the field there.
#pragma once

#include "uMain_Model.h"
#include "uMain_Picture.h"

#include <QString>

// Position in metres, potential in V, |E| and its components in V/m at P, from the model in
// extended precision, six significant digits in the user's number format.
// V to six significant digits in the user's number format, with a power of ten from 1E6 on and
// below 1E-3.
QString ReadOutNumber(long double V);
QString ReadOutText(const TFieldModel& Model, const TPoint& P);
// The same with the picture's layers: a point in the grounded conductor (see
// ReadOutInConductor) reads "in the conductor" with a field of 0.
QString ReadOutText(const TFieldModel& Model, const TPoint& P, const TPictureLayers& Layers);

// What the picture shows, in the user's language: the view, the wedge's angle and where the
// two wires are, their coordinates as the read-out writes them.
QString PictureDescriptionText(const TFieldModel& Model, TViewMode View);
