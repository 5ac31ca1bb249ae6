/*
 * Evaluates potential and field strength at a point by summing terms prepared once in double
 * precision. The constructor turns the model into a list of image charges or, in exact mode, of
 * exact wires. At sums the list that the mode filled, but hands points inside a wire's radius back
 * to the model.
 */
#include "uMain_FastField.h"

#include <cmath>

TFastField::TFastField(const TFieldModel& Model)
    : FModel(Model), FR2(double(Model.WireR * Model.WireR)), FWedge(Model.Alpha)
{
    const long double K = 1 / (Model.Epsilon * TwoPi);
    if (Model.Exact) {
        for (const TQ& W : Model.Wires) {
            const TExactWire<double> C = MakeExactWire(FWedge, double(W.P.X), double(W.P.Y), double(W.Q * K));
            // A wire skipped here is left out of the sums, yet NearACharge still tests it, because
            // it walks the model's own wires.
            if (!C.Grounded() && W.Q != 0)
                FWires.push_back(C);
        }
        return;
    }
    FCharges.reserve(Model.Charges.size());
    for (const TQ& C : Model.Charges)
        FCharges.push_back({double(C.P.X), double(C.P.Y), double(C.Q * K)});
}

bool TFastField::NearACharge(double X, double Y) const
{
    const auto Near = [&](double CX, double CY) {
        const double DX = X - CX, DY = Y - CY;
        return DX * DX + DY * DY < FR2;
    };
    for (const TQ& W : FModel.Wires)
        if (Near(double(W.P.X), double(W.P.Y)))
            return true;
    if (FModel.Exact)
        return false;
    for (const TCharge& C : FCharges)
        if (Near(C.X, C.Y))
            return true;
    return false;
}

void TFastField::At(double X, double Y, double& Fi, double& EX, double& EY) const
{
    // This has to come before the sums: at the centre of a charge D2 would be zero, and the
    // logarithm and the division below would not be finite.
    if (NearACharge(X, Y)) {
        const TPoint P = {X, Y};
        const TPoint E = FModel.GetE(P);
        Fi = double(FModel.GetFi(P));
        EX = double(E.X);
        EY = double(E.Y);
        return;
    }
    Fi = EX = EY = 0;
    if (FModel.Exact) {
        for (const TExactWire<double>& C : FWires) {
            const TExactView<double> V = ViewWire(FWedge, C, X, Y);
            double WX, WY;
            ExactField(FWedge, C, V, WX, WY);
            Fi += ExactPotential(C, V);
            EX += WX;
            EY += WY;
        }
        return;
    }
    for (const TCharge& C : FCharges) {
        const double DX = X - C.X, DY = Y - C.Y, D2 = DX * DX + DY * DY;
        // Half the logarithm of the squared distance is the logarithm of the distance: for D2 =
        // 100, ln(100) / 2 = ln(10).
        Fi -= C.K * std::log(D2) / 2;
        const double E = C.K / D2;
        EX += E * DX;
        EY += E * DY;
    }
}
