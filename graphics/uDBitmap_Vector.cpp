// The anti-aliased line and rectangle outline, painted by Qt on the bitmap's own memory.
#include "uDBitmap.h"

#include "uDCanvas.h"

#include <QPainterPath>

namespace {

// Starts an anti-aliased pen of the colour on the canvas, confined to the clip rectangle,
// with integer coordinates on pixel centres; false when there is nothing to draw on.
bool BeginPen(TDCanvas& Canvas, const TDBitmap& Bitmap, TColor Color, double Width)
{
    const TRect Clip = Bitmap.DrawableRect();
    if (!Canvas.IsActive() || Color == clNone || Clip.Right < Clip.Left || Clip.Bottom < Clip.Top)
        return false;
    QPainter& Painter = Canvas.Painter();
    Painter.setClipRect(QRect(QPoint(Clip.Left, Clip.Top), QPoint(Clip.Right, Clip.Bottom)));
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.translate(0.5, 0.5);
    Painter.setPen(QPen(ColorToQColor(Color), Width));
    Painter.setBrush(Qt::NoBrush);
    return true;
}

} // namespace

void TDBitmap::Bar(double XD1, double YD1, double XD2, double YD2, TColor C, TEffect)
{
    TDCanvas Canvas(*this, coFlipped);
    if (!BeginPen(Canvas, *this, C, 1.0))
        return;
    // The band between two rectangles half a pen outside and inside the outline: Qt's thin
    // pen would leave the corners three-quarters covered.
    const QRectF Outline = QRectF(QPointF(XD1, YD1), QPointF(XD2, YD2)).normalized();
    QPainterPath Band;
    Band.addRect(Outline.adjusted(-0.5, -0.5, 0.5, 0.5));
    const QRectF Inner = Outline.adjusted(0.5, 0.5, -0.5, -0.5);
    if (Inner.isValid())
        Band.addRect(Inner);
    Canvas.Painter().fillPath(Band, Canvas.Painter().pen().color());
}

void TDBitmap::Line(double X1, double Y1, double X2, double Y2, TColor Color, TEffect,
                    double Width)
{
    TDCanvas Canvas(*this, coFlipped);
    // Single-precision coordinates, as the line has always been drawn.
    if (BeginPen(Canvas, *this, Color, Width))
        Canvas.Painter().drawLine(QPointF(float(X1), float(Y1)), QPointF(float(X2), float(Y2)));
}
