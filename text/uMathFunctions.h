// The arithmetic and comparison functions of the namespace, the operators among them.
#pragma once

#include "uNamespace.h"

// The value of the function x; nothing in this program sets it.
extern TVector VariableX;

// 1·2·…·n for whole n from 0 to 1754, +infinity above, 1 for negative whole numbers, and the
// gamma function of x + 1 for a number with a fraction.
long double Factorial(long double X);
// The gamma function; +infinity where it overflows, not-a-number at its poles.
long double Gamma(long double X);

void RegisterMathFunctions(TFunctionTable& Table);
