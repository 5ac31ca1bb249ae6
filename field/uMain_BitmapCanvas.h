// The picture's canvas on a bitmap: anti-aliased lines and text through one painter.
#pragma once

#include "uMain_Canvas.h"

#include "uDCanvas.h"

class TBitmapCanvas : public TPictureCanvas {
public:
    explicit TBitmapCanvas(TDBitmap& Bitmap);
    void Line(double X1, double Y1, double X2, double Y2, TColor Color, double Width) override;
    void Outline(double X1, double Y1, double X2, double Y2, TColor Color) override;
    // Written straight into the rows, corners rounded to whole pixels.
    void Fill(double X1, double Y1, double X2, double Y2, TColor Color) override;
    void Text(double X, double Y, const QString& Text, TColor Color, int Align, const QFont& Font) override;

private:
    TDBitmap& FBitmap;
    TDVectorCanvas FCanvas;
};
