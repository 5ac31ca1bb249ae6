// Whether the image charges solve the wedge exactly; where they do not, how far the sides are
// from 0 V and how many images lie inside the wedge. A group that closes keeps the sides at
// 0 V even for a wedge of no 180 / n degrees: its images inside the wedge are the fault there.
#pragma once

#include "uMain_Model.h"

struct TImageCheck {
    // The sides are at 0 V: the exact solution, or a wedge of 180 / n degrees whose groups
    // closed balanced.
    bool Exact = true;
    // The largest potential found along both sides, as a share of |FiA|; 0 when Exact.
    long double SideShare = 0;
    // Images inside the wedge, among the wires: there they add charges that are not there.
    int ImagesInside = 0;
};

TImageCheck CheckImages(const TFieldModel& M);
