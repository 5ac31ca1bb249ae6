// The read-out under the mouse: where the cursor points in the plane and the field there.
#pragma once

#include "uMain_Model.h"

#include <QString>

// Position in metres, potential in V, |E| and its components in V/m at P, from the model in
// extended precision, six significant digits in the user's number format.
QString ReadOutText(const TFieldModel& Model, const TPoint& P);
