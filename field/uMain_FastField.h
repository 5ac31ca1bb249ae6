// The model's potential and field strength in double precision for plots that sample
// thousands of points on every change: one pass over the charges gives both, without the square
// roots and extended-precision functions of the model's own evaluation.
#pragma once

#include "uMain_Exact.h"
#include "uMain_Model.h"

#include <vector>

class TFastField {
public:
    // Model must outlive the object and stay unchanged while it is used.
    explicit TFastField(const TFieldModel& Model);

    // Potential in V and field strength in V/m at (X, Y). Within a wire's radius of any charge
    // the model's own evaluation decides, as it treats the wire as a disc.
    void At(double X, double Y, double& Fi, double& EX, double& EY) const;
    // (X, Y) lies within a wire's radius of a charge: of a wire, or in image mode of an image.
    bool NearACharge(double X, double Y) const;

private:

    struct TCharge {
        double X, Y, K;  // K = Q / (2 pi Epsilon)
    };
    const TFieldModel& FModel;
    double FR2;
    std::vector<TCharge> FCharges;
    TExactWedge<double> FWedge;
    std::vector<TExactWire<double>> FWires;
};
