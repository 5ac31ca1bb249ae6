// The chess rating functions of the namespace.
#pragma once

#include "uNamespace.h"

// The rating difference that a score fraction (0..1) shows.
long double EloDifference(long double Score);
// The score fraction among 0, 0.01, …, 1 whose difference is nearest to Difference (the
// smallest such fraction on ties).
long double EloScore(long double Difference);

void RegisterEloFunctions(TFunctionTable& Table);
