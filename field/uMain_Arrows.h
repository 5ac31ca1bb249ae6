// Arrows of the field strength on a regular grid of the frame.
//
// The arrows stand every ArrowSpacing pixels of the zoomed picture (so they scroll with it and
// are laid anew at every zoom), centred on their grid point and pointing along E. Their length
// grows with the logarithm of |E|: the strongest arrow of the frame is ArrowMaxLength pixels
// long, and each decade below it takes ArrowPixelsPerDecade pixels off, down to ArrowMinLength.
// No arrow stands where the read-out stands in the conductor, within a wire, or where |E| is 0.
#pragma once

#include "uMain_Picture.h"

#include <vector>

class TPictureCanvas;
class TRowWorkers;

constexpr int ArrowSpacing = 40;
constexpr double ArrowMaxLength = 32, ArrowMinLength = 6, ArrowPixelsPerDecade = 8;

// One arrow on the screen: its centre, the unit vector of its direction (x right, y down) and
// its length in pixels.
struct TFieldArrow {
    double X = 0, Y = 0;
    double DX = 0, DY = 0;
    double Length = 0;
};

// The arrows of a frame of Width x Height pixels; the field values on the workers' threads
// when given.
std::vector<TFieldArrow> ComputeArrows(const TFieldModel& Model, const TFieldFrame& Frame, int Width, int Height,
                                       TRowWorkers* Workers = nullptr);
// Draws the arrows as white shapes outlined in black, so that they stand out on every colour
// scale; all in one shape.
void PaintArrows(TPictureCanvas& Canvas, const std::vector<TFieldArrow>& Arrows);
