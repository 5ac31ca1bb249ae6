// What the overlay of the field picture and the strips around it are drawn on: the bitmap's anti-aliased lines, or the
// vector shapes of a page. Coordinates are pixels of the picture.
#pragma once

#include "uColor.h"

#include <QFont>
#include <QString>

class TPictureCanvas {
public:
    virtual ~TPictureCanvas() = default;
    // A line of the given pen width.
    virtual void Line(double X1, double Y1, double X2, double Y2, TColor Color, double Width) = 0;
    // The outline of the rectangle with corners (X1, Y1) and (X2, Y2), pen width 1.
    virtual void Outline(double X1, double Y1, double X2, double Y2, TColor Color) = 0;
    // The rectangle from (X1, Y1) to (X2, Y2) filled, without an outline: on whole pixels the
    // pixels X1 ... X2 - 1 and Y1 ... Y2 - 1.
    virtual void Fill(double X1, double Y1, double X2, double Y2, TColor Color) = 0;
    // One line of text in Font, its box placed by AlignedTextBox (uDCanvas.h).
    virtual void Text(double X, double Y, const QString& Text, TColor Color, int Align, const QFont& Font) = 0;
};
