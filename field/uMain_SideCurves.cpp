#include "uMain_SideCurves.h"

#include <algorithm>
#include <cmath>

TSideCurves SideCurves(const TFieldModel& Model, int Points)
{
    TSideCurves C;
    const long double Reach = SideCurveReach * std::max(VectorAbs(Model.Wires[0].P), VectorAbs(Model.Wires[1].P));
    if (Points < 2 || !(Reach > 0))
        return C;
    const TFieldModel Alone[2] = {WireAlone(Model, 0), WireAlone(Model, 1)};
    C.R.resize(Points);
    for (int I = 0; I < Points; ++I)
        C.R[I] = double(Reach * I / (Points - 1));
    for (TWedgeSide Side : {wsXAxis, wsSecond}) {
        auto& D = C.Density[Side];
        for (auto& Curve : D)
            Curve.resize(Points);
        for (int I = 0; I < Points; ++I) {
            const long double A = SideDensity(Alone[0], Side, C.R[I]);
            const long double B = SideDensity(Alone[1], Side, C.R[I]);
            D[scWireA][I] = double(A);
            D[scWireB][I] = double(B);
            D[scBoth][I] = double(A + B);
        }
    }
    return C;
}
