// The voltmeter's two probe points in the plane: their potentials and difference, where they
// lie on the picture, and their marks over it.
#pragma once

#include "uMain_Picture.h"

class TDBitmap;

struct TProbes {
    // How many of the two points have been placed (0 to 2).
    int Placed = 0;
    TPoint P[2];
};

struct TProbeReading {
    // A probe outside the wedge or inside a wire has no value the model describes.
    bool Valid[2] = {false, false};
    long double Fi[2] = {0, 0};
    // Fi[0] - Fi[1] when both are valid.
    long double U = 0;
};

TProbeReading ReadProbes(const TFieldModel& Model, const TProbes& Probes);

// The index of the placed probe within a few pixels of the screen point, else -1.
int ProbeAt(const TFieldModel& Model, const TFieldFrame& Frame, const TProbes& Probes, int X, int Y);
// A cross on each placed probe and a line between the two.
void PaintProbes(TDBitmap& Bitmap, const TFieldModel& Model, const TFieldFrame& Frame, const TProbes& Probes);
