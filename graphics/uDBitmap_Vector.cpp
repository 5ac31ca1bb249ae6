// The anti-aliased line and rectangle outline, painted by Qt on the bitmap's own memory.
#include "uDBitmap.h"

#include "uDCanvas.h"

#include <QPainterPath>

TDVectorCanvas::TDVectorCanvas(TDBitmap& Bitmap) : FCanvas(Bitmap, coFlipped), FClip(Bitmap.DrawableRect())
{
    FActive = FCanvas.IsActive() && FClip.Left <= FClip.Right && FClip.Top <= FClip.Bottom;
    if (!FActive)
        return;
    QPainter& Painter = FCanvas.Painter();
    Painter.setClipRect(QRect(QPoint(FClip.Left, FClip.Top), QPoint(FClip.Right, FClip.Bottom)));
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.translate(0.5, 0.5);
    Painter.setBrush(Qt::NoBrush);
}

bool TDVectorCanvas::SetPen(TColor Color, double Width)
{
    if (!FActive || Color == clNone)
        return false;
    FCanvas.Painter().setPen(QPen(ColorToQColor(Color), Width));
    return true;
}

void TDVectorCanvas::Line(double X1, double Y1, double X2, double Y2, TColor Color, double Width)
{
    // Single-precision coordinates, as the line has always been drawn.
    if (SetPen(Color, Width))
        FCanvas.Painter().drawLine(QPointF(float(X1), float(Y1)), QPointF(float(X2), float(Y2)));
}

void TDVectorCanvas::Outline(double X1, double Y1, double X2, double Y2, TColor Color)
{
    // The band between two rectangles half a pen outside and inside the outline: Qt's thin
    // pen would leave the corners three-quarters covered.
    const QRectF Rect = QRectF(QPointF(X1, Y1), QPointF(X2, Y2)).normalized();
    const QRectF Outer = Rect.adjusted(-0.5, -0.5, 0.5, 0.5);
    // A band wholly outside the clip rectangle would paint nothing; it is not built at all.
    if (Outer.right() < FClip.Left - 1 || Outer.left() > FClip.Right + 1 || Outer.bottom() < FClip.Top - 1 ||
        Outer.top() > FClip.Bottom + 1 || !SetPen(Color, 1.0))
        return;
    QPainterPath Band;
    Band.addRect(Outer);
    const QRectF Inner = Rect.adjusted(0.5, 0.5, -0.5, -0.5);
    if (Inner.isValid())
        Band.addRect(Inner);
    FCanvas.Painter().fillPath(Band, FCanvas.Painter().pen().color());
}

void TDBitmap::Bar(double XD1, double YD1, double XD2, double YD2, TColor C, TEffect)
{
    TDVectorCanvas(*this).Outline(XD1, YD1, XD2, YD2, C);
}

void TDBitmap::Line(double X1, double Y1, double X2, double Y2, TColor Color, TEffect, double Width)
{
    TDVectorCanvas(*this).Line(X1, Y1, X2, Y2, Color, Width);
}
