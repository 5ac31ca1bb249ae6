// Scenes of the field model for the tests of its derived figures: the starting scene's medium,
// radius and charge, with the wires where a test puts them or at fixed fractions of the wedge.
#pragma once

#include "uMain_Model.h"

#include <cmath>

namespace WedgeScenes {

constexpr long double Tau = 0.0017607981L;
constexpr long double Eps = 47.2L * VacuumPermittivity;
constexpr long double WireR = 0.00744L;

inline TPoint Polar(long double R, long double Degrees)
{
    return {R * std::cos(Degrees / 180 * Pi), R * std::sin(Degrees / 180 * Pi)};
}

inline TFieldModel Scene(long double Degrees, bool Exact, TPoint A, TPoint B)
{
    TFieldModel M;
    M.Exact = Exact;
    M.Alpha = Degrees / 180 * Pi;
    M.Epsilon = Eps;
    M.WireR = WireR;
    M.Wires[0] = {A, Tau};
    M.Wires[1] = {B, -Tau};
    M.BuildCharges();
    return M;
}

// Wires at 0.3 and 0.55 of the angle, 16 m and 26 m from the apex.
inline TFieldModel Fractions(long double Degrees, bool Exact)
{
    return Scene(Degrees, Exact, Polar(16, Degrees * 0.3L), Polar(26, Degrees * 0.55L));
}

} // namespace WedgeScenes
