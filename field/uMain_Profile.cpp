/*
 * Samples the field at evenly spaced points of a straight segment and splits its strength into
 * parts along and across the segment. The same test that validates single probes decides which
 * samples get values.
 */
#include "uMain_Profile.h"

#include "uMain_FastField.h"

#include <cmath>
#include <limits>

bool ProbeInField(const TFieldModel& Model, const TPoint& P)
{
    if (!Model.InWedge(P))
        return false;
    for (const TQ& W : Model.Wires)
        if (Distance(W.P, P) < Model.WireR)
            return false;
    return true;
}

TProfile FieldProfile(const TFieldModel& Model, TPoint P0, TPoint P1, int Points)
{
    TProfile Profile;
    const long double Length = Distance(P0, P1);
    // The negation also catches a NaN length; passing it keeps both divisions below from dividing
    // by zero.
    if (!(Length > 0) || Points < 2) {
        Profile.Degenerate = true;
        return Profile;
    }
    const long double UX = (P1.X - P0.X) / Length, UY = (P1.Y - P0.Y) / Length;
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    const TFastField Field(Model);
    Profile.Samples.resize(Points);
    for (int I = 0; I < Points; ++I) {
        const long double T = (long double)I / (Points - 1);
        const TPoint P = {P0.X + (P1.X - P0.X) * T, P0.Y + (P1.Y - P0.Y) * T};
        TProfileSample& S = Profile.Samples[I];
        S.S = double(Length * T);
        if (!ProbeInField(Model, P)) {
            // NaN marks a gap while the sample keeps its index and distance.
            S.Fi = S.E = S.EAlong = S.EAcross = NaN;
            continue;
        }
        double EX, EY;
        Field.At(double(P.X), double(P.Y), S.Fi, EX, EY);
        S.E = std::hypot(EX, EY);
        S.EAlong = double(EX * UX + EY * UY);
        // The across part is positive to the left of the direction of travel.
        S.EAcross = double(EY * UX - EX * UY);
    }
    return Profile;
}
