// The picture's canvas on any Qt painter: a page of vector shapes, or a window's strip.
#pragma once

#include "uMain_Canvas.h"

#include <QPainter>
#include <QPainterPath>

// Joins consecutive lines of one colour and width into one path, so that a field line or the
// segments of the equipotentials are one shape each, not thousands.
class TPainterCanvas : public TPictureCanvas {
public:
    // Width x Height is the page's size in its pixels.
    TPainterCanvas(QPainter& Painter, int Width, int Height) : FPainter(Painter), FWidthOfPage(Width), FHeightOfPage(Height)
    {
    }
    ~TPainterCanvas() override { Flush(); }
    TPainterCanvas(const TPainterCanvas&) = delete;
    TPainterCanvas& operator=(const TPainterCanvas&) = delete;

    void Line(double X1, double Y1, double X2, double Y2, TColor Color, double Width) override;
    void Outline(double X1, double Y1, double X2, double Y2, TColor Color) override;
    void Fill(double X1, double Y1, double X2, double Y2, TColor Color) override;
    int Width() const override { return FWidthOfPage; }
    int Height() const override { return FHeightOfPage; }
    void Text(double X, double Y, const QString& Text, TColor Color, int Align, const QFont& Font) override;
    void TurnedText(double X, double Y, double Angle, const QString& Text, TColor Color, double PixelSize) override;
    void Polygons(const std::vector<TScreenPoint>& Points, int Corners, TColor Fill, TColor Outline) override;
    // Vector shapes cut to the region, not a painter's clip, which not every page format keeps.
    void Conductor(const TConductorMask& Mask) override;

private:
    void Flush();

    QPainter& FPainter;
    int FWidthOfPage, FHeightOfPage;
    QPainterPath FPath;
    TColor FColor = 0;
    double FWidth = 1;
};
