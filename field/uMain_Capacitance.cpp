// Field energy and capacitance coefficients from the potentials of each wire alone.
#include "uMain_Capacitance.h"

#include "uMain_Induced.h"

#include <cmath>
#include <limits>

long double FieldEnergy(const TFieldModel& Model, const TFieldResults& Results)
{
    return Model.Wires[0].Q * (Results.FiA - Results.FiB) / 2;
}

TCapacitanceMatrix CapacitanceMatrix(const TFieldModel& Model)
{
    constexpr long double NaN = std::numeric_limits<long double>::quiet_NaN();
    if (Model.Charges.empty() || Model.WiresCoincide() || Model.Wires[0].Q == 0)
        return {NaN, NaN, NaN, NaN};
    // P[i][j]: the potential at wire i per unit charge on wire j.
    long double P[2][2];
    for (int J = 0; J < 2; ++J) {
        const TFieldModel Alone = WireAlone(Model, J);
        for (int I = 0; I < 2; ++I)
            P[I][J] = Alone.GetFi(Model.Wires[I].P) / Model.Wires[J].Q;
    }
    const long double Det = P[0][0] * P[1][1] - P[0][1] * P[1][0];
    if (!(std::fabs(Det) > 0) || !std::isfinite(Det))
        return {NaN, NaN, NaN, NaN};
    return {P[1][1] / Det, -P[0][1] / Det, -P[1][0] / Det, P[0][0] / Det};
}
