#include "uMain_Extras.h"

#include <cmath>
#include <limits>

TFieldExtras ComputeExtras(const TFieldModel& Model)
{
    TFieldExtras X;
    // Coinciding wires cancel: no energy stored, and no potential difference to give one.
    X.Energy = Model.WiresCoincide() || Model.Charges.empty() ? std::numeric_limits<long double>::quiet_NaN()
                                                              : FieldEnergy(Model, Model.ComputeResults());
    X.C = CapacitanceMatrix(Model);
    X.Induced = InducedCharges(Model);
    return X;
}
