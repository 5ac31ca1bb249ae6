// Shadowed and outlined text on a painter, for the splash and about windows.
#pragma once

#include "uColor.h"
#include "uMultiLineText.h"
#include "uRect.h"

#include <QString>

class QFont;
class QPainter;

// One line at (X, Y) over a shadow offset right and down by (point size) div 16 + 1 pixels.
// With BackColor clNone the background stays clear and the shadow is Color with its
// lightness moved by 64 towards the middle; otherwise the shadow's cell is filled with
// BackColor and the shadow is the mix of both colours. The painter is left with a clear
// background and Color as its pen.
void ShadowText(QPainter& Canvas, int X, int Y, const QString& Text, TColor Color,
                TColor BackColor);

// Multi-line, word-wrapped text in Rect with a raised one-pixel outline: drawn diagonally
// offset in the mix of DarkColor and LightColor, then right-down in DarkColor, left-up in
// LightColor and last in place in FaceColor. The background mode is the caller's.
void OutlinedText(QPainter& Canvas, const TRect& Rect, const QString& Text, TColor DarkColor,
                  TColor LightColor, TColor FaceColor, TAlignment Alignment, TTextLayout Layout);

// The font's size in points (for a font given in pixels, the size it has on the screen).
int FontPointSize(const QFont& Font);
