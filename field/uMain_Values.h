// The potential and the field on a regular grid over a picture, for spreadsheets and scripts.
#pragma once

#include "uMain_Export.h"

#include <QByteArray>

// One point every ValueStep pixels, at the centres of the picture's tiles.
constexpr int ValueStep = TileSize;

// A header "x,y,Fi,Ex,Ey,|E|" and one line per grid point of the Width x Height picture of Frame,
// row by row from the top, in metres, volts and volts per metre; numbers in the fixed format at
// full precision, lines ended by CR LF.
QByteArray ValueGridCSV(const TFieldModel& Model, const TFieldFrame& Frame, int Width, int Height);
