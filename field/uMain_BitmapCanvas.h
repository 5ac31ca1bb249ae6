// The picture's canvas on a bitmap: anti-aliased lines and text through one painter, the
// conductor straight into the pixels.
#pragma once

#include "uMain_Canvas.h"

#include "uDCanvas.h"

class TRowWorkers;

class TBitmapCanvas : public TPictureCanvas {
public:
    // The conductor's rows are shared with the workers when given.
    explicit TBitmapCanvas(TDBitmap& Bitmap, TRowWorkers* Workers = nullptr);
    int Width() const override;
    int Height() const override;
    void Line(double X1, double Y1, double X2, double Y2, TColor Color, double Width) override;
    void Outline(double X1, double Y1, double X2, double Y2, TColor Color) override;
    // Written straight into the rows, corners rounded to whole pixels.
    void Fill(double X1, double Y1, double X2, double Y2, TColor Color) override;
    void Text(double X, double Y, const QString& Text, TColor Color, int Align, const QFont& Font) override;
    void Polygons(const std::vector<TScreenPoint>& Points, int Corners, TColor Fill, TColor Outline) override;
    void Conductor(const TConductorMask& Mask) override;
    void TurnedText(double X, double Y, double Angle, const QString& Text, TColor Color, double PixelSize) override;
    void Polyline(const QPointF* Points, int Count, TColor Color, double Width) override;

private:
    TDBitmap& FBitmap;
    TRowWorkers* FWorkers;
    TDVectorCanvas FCanvas;
};
