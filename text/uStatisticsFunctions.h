// The statistics functions of the namespace; each takes any number of arguments.
#pragma once

#include "uNamespace.h"

void RegisterStatisticsFunctions(TFunctionTable& Table);
