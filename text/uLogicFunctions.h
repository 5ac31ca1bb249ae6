// The bitwise functions of the namespace, on operands rounded to 64-bit integers.
#pragma once

#include "uNamespace.h"

void RegisterLogicFunctions(TFunctionTable& Table);
