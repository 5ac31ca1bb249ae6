// Scenes the field benchmarks measure: the program's starting scene for 30 degrees, and for
// other angles two wires at fixed fractions of the wedge.
#pragma once

#include "uMain_Model.h"

#include <cmath>

inline TFieldModel BenchScene(long double AlphaDegrees)
{
    TFieldModel M;
    M.Alpha = AlphaDegrees / 180 * Pi;
    M.Epsilon = 47.2L * VacuumPermittivity;
    M.WireR = 0.00744L;
    if (AlphaDegrees == 30) {
        M.Wires[0] = {{15.628L, 3.19L}, 0.0017607981L};
        M.Wires[1] = {{25.845L, 10.9576L}, -0.0017607981L};
    } else {
        const long double A = M.Alpha;
        M.Wires[0] = {{16 * std::cos(A * 0.3L), 16 * std::sin(A * 0.3L)}, 0.0017607981L};
        M.Wires[1] = {{26 * std::cos(A * 0.55L), 26 * std::sin(A * 0.55L)}, -0.0017607981L};
    }
    M.BuildCharges();
    return M;
}
