/*
 * Samples the charge density along the two sides by evaluating the field of each wire alone at
 * points on the side and taking its component along the inward normal. If fewer than two points
 * are asked for, or both wires lie at the apex, the curves come back empty.
 */
#include "uMain_SideCurves.h"

#include "uMain_FastField.h"

#include <algorithm>
#include <cmath>

TSideCurves SideCurves(const TFieldModel& Model, int Points)
{
    TSideCurves C;
    const long double Reach = SideCurveReach * std::max(VectorAbs(Model.Wires[0].P), VectorAbs(Model.Wires[1].P));
    if (Points < 2 || !(Reach > 0))
        return C;
    const TFieldModel Alone[2] = {WireAlone(Model, 0), WireAlone(Model, 1)};
    const TFastField Field[2] = {TFastField(Alone[0]), TFastField(Alone[1])};
    C.R.resize(Points);
    // Both ends are included: six points over a reach of 2.5 m lie 0.5 m apart, from 0 to 2.5.
    for (int I = 0; I < Points; ++I)
        C.R[I] = double(Reach * I / (Points - 1));
    for (TWedgeSide Side : {wsXAxis, wsSecond}) {
        // Epsilon times the field along the inward normal, as SideDensity takes it.
        const double CosA = Side == wsXAxis ? 1 : std::cos(double(Model.Alpha));
        const double SinA = Side == wsXAxis ? 0 : std::sin(double(Model.Alpha));
        // At Alpha = 90 degrees the second side runs up the y axis and its normal is (1, 0), into
        // the wedge.
        const double NX = Side == wsXAxis ? 0 : SinA, NY = Side == wsXAxis ? 1 : -CosA;
        const double Epsilon = double(Model.Epsilon);
        const auto Density = [&](int Wire, double R) {
            double Fi, EX, EY;
            Field[Wire].At(R * CosA, R * SinA, Fi, EX, EY);
            return Epsilon * (EX * NX + EY * NY);
        };
        auto& D = C.Density[Side];
        for (auto& Curve : D)
            Curve.resize(Points);
        for (int I = 0; I < Points; ++I) {
            D[scWireA][I] = Density(0, C.R[I]);
            D[scWireB][I] = Density(1, C.R[I]);
            D[scBoth][I] = D[scWireA][I] + D[scWireB][I];
        }
    }
    return C;
}
