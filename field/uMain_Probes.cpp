/*
 * Reads, hit-tests and draws up to two probe points kept in world coordinates. Potentials come
 * from the model at the points themselves, while grabbing and drawing first convert them to pixels
 * with the picture's frame, so a probe stays at its place in the field when the view moves.
 */
#include "uMain_Probes.h"

#include "uMain_Profile.h"

#include "uColor.h"
#include "uDCanvas.h"

#include <cmath>

namespace {

// Pixels from a probe's centre within which a press grabs it, and the half width of its cross.
constexpr double GrabRadius = 6, CrossSize = 5;
constexpr TColor ProbeColors[2] = {RGB(255, 40, 40), RGB(40, 40, 255)};
constexpr TColor JoinColor = RGB(255, 255, 255);

} // namespace

TProbeReading ReadProbes(const TFieldModel& Model, const TProbes& Probes)
{
    TProbeReading R;
    for (int I = 0; I < Probes.Placed && I < 2; ++I) {
        R.Valid[I] = ProbeInField(Model, Probes.P[I]);
        if (R.Valid[I])
            R.Fi[I] = Model.GetFi(Probes.P[I]);
    }
    // An invalid or unplaced probe leaves its Fi at 0, so U is a voltage only when both Valid
    // flags are set.
    R.U = R.Fi[0] - R.Fi[1];
    return R;
}

int ProbeAt(const TFieldModel& Model, const TFieldFrame& Frame, const TProbes& Probes, int X, int Y)
{
    // Searched backwards, so that where two probes overlap the one drawn on top is grabbed.
    for (int I = Probes.Placed - 1; I >= 0; --I) {
        const double DX = WorldToScreenX(Model, Frame, Probes.P[I].X) - X;
        const double DY = WorldToScreenY(Model, Frame, Probes.P[I].Y) - Y;
        if (DX * DX + DY * DY <= GrabRadius * GrabRadius)
            return I;
    }
    return -1;
}

void PaintProbes(TDBitmap& Bitmap, const TFieldModel& Model, const TFieldFrame& Frame, const TProbes& Probes)
{
    TDVectorCanvas Canvas(Bitmap);
    double SX[2], SY[2];
    for (int I = 0; I < Probes.Placed && I < 2; ++I) {
        SX[I] = WorldToScreenX(Model, Frame, Probes.P[I].X);
        SY[I] = WorldToScreenY(Model, Frame, Probes.P[I].Y);
    }
    if (Probes.Placed == 2)
        Canvas.Line(SX[0], SY[0], SX[1], SY[1], JoinColor, 1.0);
    for (int I = 0; I < Probes.Placed && I < 2; ++I) {
        Canvas.Line(SX[I] - CrossSize, SY[I] - CrossSize, SX[I] + CrossSize, SY[I] + CrossSize, ProbeColors[I], 2.0);
        Canvas.Line(SX[I] - CrossSize, SY[I] + CrossSize, SX[I] + CrossSize, SY[I] - CrossSize, ProbeColors[I], 2.0);
    }
}
