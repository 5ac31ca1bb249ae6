// The frame the benchmarks of the picture's layers paint.
#pragma once

#include "uMain_Picture.h"

// Zoom 4, the E view, colour scale Spectrum, the apex 300 pixels from the left edge and the
// wires in view: a frame that shows the sides, the metal beyond them and the field round the
// wires.
inline TFieldFrame ApexFrame(const TFieldModel& M)
{
    TFieldFrame F;
    F.Scale = 4;
    F.OfsX = int(-M.MinX * 4) - 300;
    F.OfsY = int((-40 - M.MinY) * 4);
    F.ViewMode = vmE;
    F.ColorScale = csSpectrum;
    return F;
}
