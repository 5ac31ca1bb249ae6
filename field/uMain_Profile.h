// The field along a segment of the picture: potential, field strength and the field's
// components along and across the segment, at evenly spaced points.
#pragma once

#include "uMain_Model.h"

#include <vector>

// The quantities at one sample point; NaN where the point lies inside a wire, whose centre
// the model does not resolve, or outside the wedge.
struct TProfileSample {
    double S = 0;        // distance from the segment's start in metres
    double Fi = 0;       // V
    double E = 0;        // |E| in V/m
    double EAlong = 0;   // component along the segment, from its start to its end
    double EAcross = 0;  // component across it, to the left of the direction of travel
};

struct TProfile {
    std::vector<TProfileSample> Samples;
    // The segment has no length: there is no direction to take the components along.
    bool Degenerate = false;
};

// Points samples from P0 to P1, both ends included.
TProfile FieldProfile(const TFieldModel& Model, TPoint P0, TPoint P1, int Points);

// Whether the point is a probe point the model describes: inside the wedge (its sides
// included) and outside both wires.
bool ProbeInField(const TFieldModel& Model, const TPoint& P);
