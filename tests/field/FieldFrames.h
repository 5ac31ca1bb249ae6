// Frames of the field picture for the tests: zoom, offsets, view mode and colour scale.
#pragma once

#include "uMain_Picture.h"

inline TFieldFrame FrameAt(long double Scale, int OfsX, int OfsY, TViewMode Mode = vmFi, TColorScale Colors = csSpectrum)
{
    TFieldFrame F;
    F.Scale = Scale;
    F.OfsX = OfsX;
    F.OfsY = OfsY;
    F.ViewMode = Mode;
    F.ColorScale = Colors;
    return F;
}
