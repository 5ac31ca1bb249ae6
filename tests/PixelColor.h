// The colour of a bitmap pixel as a toolkit colour (0x00BBGGRR), for pixel checks.
#pragma once

#include "uDBitmap.h"

inline TColor PixelColor(const TDBitmap& B, int X, int Y)
{
    const TPixel P = *B.GetPixelAddr(X, Y);
    return RGB((P >> 16) & 0xFF, (P >> 8) & 0xFF, P & 0xFF);
}
