// The angle functions of the namespace, in the process-wide angle unit.
#pragma once

#include "uNamespace.h"

// 0 radians (the unit of this program), 1 grads, 2 full turns, 3 degrees.
extern int AngleUnit;

// Radians per unit of AngleUnit.
long double RadiansPerAngleUnit();

void RegisterGoniometricFunctions(TFunctionTable& Table);
