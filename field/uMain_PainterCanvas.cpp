/*
 * Draws lines, boxes, texts, polygons and the conductor with a QPainter. Line only gathers
 * segments of one colour and width into a path, and Flush strokes that path in one go. The other
 * drawing methods call Flush first, so shapes land in the order of the calls; segments still
 * gathered stay undrawn until the next Flush.
 */
#include "uMain_PainterCanvas.h"

#include "uMain_Conductor.h"

#include "uDCanvas.h"

#include <cmath>
#include <numbers>

namespace {

// The conductor's part of the page: the page without the wedge, whose far edge is a polygon of
// WedgeSteps chords so distant that the page lies within it.
constexpr int WedgeSteps = 8;

QPainterPath ConductorRegion(const TConductorMask& Mask, int Width, int Height)
{
    const QPointF Apex(Mask.ApexX(), Mask.ApexY());
    // With a full turn in 8 steps the chords' middles still lie at cos(22.5°), about 0.92 of
    // Reach, from the apex, while no page corner is farther than half of Reach.
    const double Reach = 2 * (std::fabs(Apex.x()) + std::fabs(Apex.y()) + Width + Height) + 1;
    double Angle = std::atan2(Mask.SideY(), Mask.SideX());
    // atan2 ends at 180 degrees: a side at 270 degrees arrives as -90 and is turned back here.
    if (Angle < 0)
        Angle += 2 * std::numbers::pi;
    QPolygonF Wedge;
    Wedge << Apex;
    for (int K = 0; K <= WedgeSteps; ++K) {
        const double A = Angle * K / WedgeSteps;
        // Angles count counterclockwise but the page's y grows downward, hence the minus.
        Wedge << Apex + Reach * QPointF(std::cos(A), -std::sin(A));
    }
    QPainterPath Page, Inside;
    Page.addRect(QRectF(0, 0, Width, Height));
    Inside.addPolygon(Wedge);
    Inside.closeSubpath();
    return Page.subtracted(Inside);
}

// The hatch's stripes x + y in [c - HatchWidth / 2, c + HatchWidth / 2] around the centres of
// the pixels that the bitmap's hatch darkens, cut to Region: shapes of their own, since not every
// page format keeps a painter's clipping.
QPainterPath HatchStripes(const QPainterPath& Region, const TConductorMask& Mask, int Width, int Height)
{
    const long long Phase = (static_cast<long long>(Mask.PictureX()) + Mask.PictureY()) % HatchPeriod;
    // Pixel (x, y) has its centre at x + y + 1 along the sum, so a stripe of 3 pixels starting at
    // sum 0 is centred on 2. Starting one period early covers the top left corner, even when a
    // negative picture position makes Phase negative.
    const double First = 0.5 * (HatchWidth + 1) - double(Phase) - HatchPeriod, Half = 0.5 * HatchWidth;
    const double Top = -1, Bottom = Height + 1;
    QPainterPath Stripes;
    for (double C = First; C < Width + Height + HatchPeriod; C += HatchPeriod) {
        // On a stripe's edge x = c - y, so its ends at Top and Bottom are shifted sideways; both
        // lie outside the page.
        Stripes.addPolygon(QPolygonF({QPointF(C - Half - Top, Top), QPointF(C + Half - Top, Top),
                                      QPointF(C + Half - Bottom, Bottom), QPointF(C - Half - Bottom, Bottom)}));
        Stripes.closeSubpath();
    }
    return Region.intersected(Stripes);
}

} // namespace

void TPainterCanvas::Line(double X1, double Y1, double X2, double Y2, TColor Color, double Width)
{
    if (Color != FColor || Width != FWidth)
        Flush();
    FColor = Color;
    FWidth = Width;
    const QPointF From(X1, Y1), To(X2, Y2);
    // A segment starting where the last one ended continues the polyline, so its corners are
    // joined.
    if (FPath.isEmpty() || FPath.currentPosition() != From)
        FPath.moveTo(From);
    FPath.lineTo(To);
}

void TPainterCanvas::Outline(double X1, double Y1, double X2, double Y2, TColor Color)
{
    Flush();
    FPainter.setPen(QPen(ColorToQColor(Color), 1.0));
    FPainter.setBrush(Qt::NoBrush);
    FPainter.drawRect(QRectF(QPointF(X1, Y1), QPointF(X2, Y2)).normalized());
}

void TPainterCanvas::Fill(double X1, double Y1, double X2, double Y2, TColor Color)
{
    Flush();
    FPainter.fillRect(QRectF(QPointF(X1, Y1), QPointF(X2, Y2)), ColorToQColor(Color));
}

void TPainterCanvas::Text(double X, double Y, const QString& Text, TColor Color, int Align, const QFont& Font)
{
    Flush();
    FPainter.setPen(ColorToQColor(Color));
    FPainter.setFont(Font);
    FPainter.drawText(AlignedTextBox(QFontMetricsF(Font, FPainter.device()), X, Y, Text, Align),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, Text);
}

void TPainterCanvas::TurnedText(double X, double Y, double Angle, const QString& Text, TColor Color, double PixelSize)
{
    Flush();
    PaintTurnedText(FPainter, X, Y, Angle, Text, Color, PixelSize);
}

void TPainterCanvas::Polygons(const std::vector<TScreenPoint>& Points, int Corners, TColor Fill, TColor Outline)
{
    Flush();
    QPainterPath Shapes;
    // Without the test of Corners a zero would loop forever. Leftover points are ignored: 10
    // points with 4 corners give two shapes.
    for (std::size_t N = 0; Corners > 0 && N + std::size_t(Corners) <= Points.size(); N += std::size_t(Corners)) {
        Shapes.moveTo(Points[N].X, Points[N].Y);
        for (std::size_t K = N + 1; K < N + std::size_t(Corners); ++K)
            Shapes.lineTo(Points[K].X, Points[K].Y);
        Shapes.closeSubpath();
    }
    FPainter.setPen(QPen(ColorToQColor(Outline), 1.0));
    FPainter.setBrush(ColorToQColor(Fill));
    FPainter.drawPath(Shapes);
    FPainter.setBrush(Qt::NoBrush);
}

void TPainterCanvas::Conductor(const TConductorMask& Mask)
{
    Flush();
    const QPainterPath Region = ConductorRegion(Mask, FWidthOfPage, FHeightOfPage);
    FPainter.save();
    FPainter.setPen(Qt::NoPen);
    FPainter.setBrush(ColorToQColor(ConductorColor));
    FPainter.drawPath(Region);
    FPainter.setBrush(ColorToQColor(ConductorHatchColor));
    FPainter.drawPath(HatchStripes(Region, Mask, FWidthOfPage, FHeightOfPage));
    FPainter.restore();
}

void TPainterCanvas::Flush()
{
    if (FPath.isEmpty())
        return;
    FPainter.setPen(QPen(ColorToQColor(FColor), FWidth));
    // A brush left from an earlier shape would fill the open polylines.
    FPainter.setBrush(Qt::NoBrush);
    FPainter.drawPath(FPath);
    FPath.clear();
}
