// Whether the image charges solve the wedge exactly; where they do not, how far the sides are
// from 0 V and how many images lie inside the wedge. A group that closes keeps the sides at
// 0 V even for a wedge of no 180 / n degrees: its images inside the wedge are the fault there.
#pragma once

#include "uMain_Model.h"

#include <functional>

struct TImageCheck {
    // The sides are at 0 V: the exact solution, or a wedge of 180 / n degrees whose groups
    // closed balanced.
    bool Exact = true;
    // The largest potential found along both sides, as a share of |FiA|; 0 when Exact.
    long double SideShare = 0;
    // Images inside the wedge, among the wires: there they add charges that are not there.
    int ImagesInside = 0;
};

// Runs Work(I) once for every I of [0, Count), in any order and on any threads, and returns when
// all are done.
using TForEach = std::function<void(int Count, const std::function<void(int I)>& Work)>;

// The check of M. The side samples (a few dozen potentials over every charge, the check's cost
// when a group stops at the cap) go through ForEach when one is given, one after another
// otherwise; the result is the same either way.
TImageCheck CheckImages(const TFieldModel& M, const TForEach& ForEach = nullptr);
