// What the overlay of the field picture is drawn on: the bitmap's anti-aliased lines, or the
// vector shapes of a page. Coordinates are pixels of the picture.
#pragma once

#include "uColor.h"

#include <QPointF>
#include <QString>

class TPictureCanvas {
public:
    virtual ~TPictureCanvas() = default;
    // A line of the given pen width.
    virtual void Line(double X1, double Y1, double X2, double Y2, TColor Color, double Width) = 0;
    // The outline of the rectangle with corners (X1, Y1) and (X2, Y2), pen width 1.
    virtual void Outline(double X1, double Y1, double X2, double Y2, TColor Color) = 0;
    // Connected lines through Count points; by default one Line per stretch.
    virtual void Polyline(const QPointF* Points, int Count, TColor Color, double Width)
    {
        for (int K = 1; K < Count; ++K)
            Line(Points[K - 1].x(), Points[K - 1].y(), Points[K].x(), Points[K].y(), Color, Width);
    }
    // One line of text of PixelSize pixels centred on (X, Y), turned by Angle radians clockwise.
    virtual void Text(double X, double Y, double Angle, const QString& Text, TColor Color, double PixelSize) = 0;
};
