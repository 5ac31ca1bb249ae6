// The surface charge density along both grounded sides as curves: sample points from the apex
// outwards, for each wire alone and for both together.
#pragma once

#include "uMain_Induced.h"

#include <vector>

enum TSideCurve { scWireA, scWireB, scBoth };

struct TSideCurves {
    // Distances from the apex in metres, shared by every curve.
    std::vector<double> R;
    // Density in C/m^2: [side][curve][point].
    std::vector<double> Density[2][3];
};

// The sides are sampled out to this many times the farther wire's distance from the apex, where
// the density has fallen to a small part of its peak.
constexpr double SideCurveReach = 2.5;

// Points samples per side, evenly spaced from the apex out to the reach.
TSideCurves SideCurves(const TFieldModel& Model, int Points);
