// Gravity at the Earth's surface and at a distance from its centre.
#include "uPhysicsFunctions.h"

namespace {

constexpr long double StandardGravity = 9.80665L;  // m/s²
constexpr long double EarthRadius = 6378000.0L;    // m

// Without arguments the standard gravity; with a positive distance from the Earth's centre,
// the gravity there, falling with the square of the distance.
void GravityFunction(const TArgs& Args, TVector& Result)
{
    if (Args.empty()) {
        Result = {StandardGravity};
        return;
    }
    const long double Distance = Scalar(Args.front());
    if (Distance > 0) {
        const long double Ratio = EarthRadius / Distance;
        Result = {StandardGravity * Ratio * Ratio};
    }
}

} // namespace

void RegisterPhysicsFunctions(TFunctionTable& Table)
{
    RegisterFunction(Table, QStringLiteral("Physics"), QStringLiteral("Gravity"),
                     GravityFunction,
                     QStringLiteral("([Distance from the Earth's centre in m]) Gravity [m/s²]."));
}
