// The field energy and the Maxwell capacitance coefficients of the two wires against the
// grounded wedge, per unit length.
#pragma once

#include "uMain_Model.h"

// c11 and c22 are positive, c12 and c21 negative and equal: the charges per unit length
// Q_A = c11 Fi_A + c12 Fi_B, Q_B = c21 Fi_A + c22 Fi_B. NaN when the potential coefficients
// are singular (coinciding wires, a wire on a side).
struct TCapacitanceMatrix {
    long double C11 = 0, C12 = 0, C21 = 0, C22 = 0;
};

// W' = 1/2 Tau (FiA - FiB) in J/m.
long double FieldEnergy(const TFieldModel& Model, const TFieldResults& Results);
// The inverse of the potential coefficients, each the potential at a wire's centre of the
// other wire, or of itself, carrying a unit charge alone.
TCapacitanceMatrix CapacitanceMatrix(const TFieldModel& Model);
