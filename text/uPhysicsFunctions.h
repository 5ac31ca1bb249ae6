// The physics functions of the namespace.
#pragma once

#include "uNamespace.h"

void RegisterPhysicsFunctions(TFunctionTable& Table);
