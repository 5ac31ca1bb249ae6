// The figures shown beside the Results window's own: field energy, capacitance matrix and the
// charge induced on the sides, computed together from one model state.
#pragma once

#include "uMain_Capacitance.h"
#include "uMain_Induced.h"

struct TFieldExtras {
    long double Energy = 0;  // J/m
    TCapacitanceMatrix C;    // F/m
    TInducedCharges Induced; // C/m
};

TFieldExtras ComputeExtras(const TFieldModel& Model);
