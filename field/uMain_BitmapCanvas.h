// The overlay's canvas on a bitmap: anti-aliased lines through one painter.
#pragma once

#include "uMain_Canvas.h"

#include "uDCanvas.h"

class TBitmapCanvas : public TPictureCanvas {
public:
    explicit TBitmapCanvas(TDBitmap& Bitmap);
    void Line(double X1, double Y1, double X2, double Y2, TColor Color, double Width) override;
    void Outline(double X1, double Y1, double X2, double Y2, TColor Color) override;
    void Text(double X, double Y, double Angle, const QString& Text, TColor Color, double PixelSize) override;
    void Polyline(const QPointF* Points, int Count, TColor Color, double Width) override;

private:
    TDVectorCanvas FCanvas;
};
