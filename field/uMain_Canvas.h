// What the overlay of the field picture and the strips around it are drawn on: the bitmap's anti-aliased lines, or the
// vector shapes of a page. Coordinates are pixels of the picture.
#pragma once

#include "uColor.h"

#include <QFont>
#include <QPointF>
#include <QString>

#include <vector>

class TConductorMask;

struct TScreenPoint {
    double X = 0, Y = 0;
};

class TPictureCanvas {
public:
    virtual ~TPictureCanvas() = default;
    // The picture's size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // A line of the given pen width.
    virtual void Line(double X1, double Y1, double X2, double Y2, TColor Color, double Width) = 0;
    // The outline of the rectangle with corners (X1, Y1) and (X2, Y2), pen width 1.
    virtual void Outline(double X1, double Y1, double X2, double Y2, TColor Color) = 0;
    // The rectangle from (X1, Y1) to (X2, Y2) filled, without an outline: on whole pixels the
    // pixels X1 ... X2 - 1 and Y1 ... Y2 - 1.
    virtual void Fill(double X1, double Y1, double X2, double Y2, TColor Color) = 0;
    // One line of text in Font, its box placed by AlignedTextBox (uDCanvas.h).
    virtual void Text(double X, double Y, const QString& Text, TColor Color, int Align, const QFont& Font) = 0;
    // Filled polygons of Corners points each, one after another in Points, outlined with pen
    // width 1.
    virtual void Polygons(const std::vector<TScreenPoint>& Points, int Corners, TColor Fill, TColor Outline) = 0;
    // The grounded conductor outside the wedge, hatched: the pixels of the mask on a bitmap, a
    // hatch clipped to the region on a page.
    virtual void Conductor(const TConductorMask& Mask) = 0;
    // Connected lines through Count points; by default one Line per stretch.
    virtual void Polyline(const QPointF* Points, int Count, TColor Color, double Width)
    {
        for (int K = 1; K < Count; ++K)
            Line(Points[K - 1].x(), Points[K - 1].y(), Points[K].x(), Points[K].y(), Color, Width);
    }
    // One line of text of PixelSize pixels centred on (X, Y), turned by Angle radians clockwise.
    virtual void TurnedText(double X, double Y, double Angle, const QString& Text, TColor Color, double PixelSize) = 0;
};
