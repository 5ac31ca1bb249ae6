// The potential and field strength in double precision for tracing lines: the image charges'
// sums or the exact solution's conformal map, with the model's own extended values where the
// double formulas lose their footing (within two wire radii of a wire, at the apex).
#pragma once

#include "uMain_Model.h"

#include <vector>

class TLineField {
public:
    explicit TLineField(const TFieldModel& Model);

    double Fi(double X, double Y) const;
    // The potential and the field strength vector (EX, EY) together.
    double FiE(double X, double Y, double& EX, double& EY) const;
    const TFieldModel& Model() const { return FModel; }

private:
    // One wire of the exact solution, with the parts of the map that belong to it alone.
    struct TWire {
        double X = 0, Y = 0, LogR = 0, SinHalf = 0, CosHalf = 1, SinP = 0, K = 0;
    };
    // The charges of the image set, all of one magnitude Q when Uniform.
    struct TCharges {
        std::vector<double> X, Y, Q;
        bool Uniform = true;
    };

    bool NearSingularity(double X, double Y) const;
    double ModelFiE(double X, double Y, double* EX, double* EY) const;
    double ImageFiE(double X, double Y, double* EX, double* EY) const;
    double ImageFi(double X, double Y) const;
    double ExactFiE(double X, double Y, double* EX, double* EY) const;

    const TFieldModel& FModel;
    double FR2 = 0, FGuard2 = 0, FApex2 = 0;
    double FK = 0; // 1 / (2 pi Epsilon)
    TCharges FCharges;
    double FP = 1, FAlpha = 0, FCut = 0;
    TWire FWires[2];
    int FWireCount = 0;
    // Two wires of opposite charges, as the model always has them.
    bool FOpposite = false;
};
