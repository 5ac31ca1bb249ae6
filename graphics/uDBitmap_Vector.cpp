// The anti-aliased line and rectangle outline, painted by Qt on the bitmap's own memory.
#include "uDBitmap.h"

#include "uDCanvas.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

TDVectorCanvas::TDVectorCanvas(TDBitmap& Bitmap)
    : FBitmap(Bitmap), FCanvas(Bitmap, coFlipped), FClip(Bitmap.DrawableRect())
{
    Begin();
}

TDVectorCanvas::TDVectorCanvas(TDBitmap& Bitmap, int Top, int Bottom)
    : FBitmap(Bitmap), FCanvas(Bitmap, coFlipped), FClip(Bitmap.DrawableRect())
{
    FClip.Top = std::max(FClip.Top, Top);
    FClip.Bottom = std::min(FClip.Bottom, Bottom);
    Begin();
}

void TDVectorCanvas::Begin()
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

// With its corners on pixel centres the band covers whole pixels: exactly the rectangle's
// border, which is written straight into the rows (the flipped canvas leaves them in place).
bool TDVectorCanvas::OutlineOnPixels(double X1, double Y1, double X2, double Y2, TColor Color)
{
    constexpr double Limit = 1e9;
    for (double V : {X1, Y1, X2, Y2})
        if (!(std::fabs(V) < Limit) || V != std::trunc(V))
            return false;
    if (X1 == X2 || Y1 == Y2)
        return false;
    if (FActive && Color != clNone)
        FBitmap.Rec(int(X1), int(Y1), int(X2), int(Y2), Color, ef16);
    return true;
}

void TDVectorCanvas::Outline(double X1, double Y1, double X2, double Y2, TColor Color)
{
    if (OutlineOnPixels(X1, Y1, X2, Y2, Color))
        return;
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

void TDVectorCanvas::Text(double X, double Y, const QString& Text, TColor Color, int Align, const QFont& Font)
{
    if (!SetPen(Color, 1.0))
        return;
    QPainter& Painter = FCanvas.Painter();
    Painter.save();
    // Glyphs sit on the pixel grid, not on the pixel centres the lines use.
    Painter.translate(-0.5, -0.5);
    Painter.setFont(Font);
    const QRectF Box = AlignedTextBox(QFontMetricsF(Font), X, Y, Text, Align);
    Painter.drawText(Box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, Text);
    Painter.restore();
}

QRectF AlignedTextBox(const QFontMetricsF& Metrics, double X, double Y, const QString& Text, int Align)
{
    const double W = Metrics.horizontalAdvance(Text), H = Metrics.height();
    const double Left = Align & Qt::AlignRight ? X - W : Align & Qt::AlignHCenter ? X - W / 2 : X;
    const double Top = Align & Qt::AlignBottom ? Y - H : Align & Qt::AlignVCenter ? Y - H / 2 : Y;
    return QRectF(Left, Top, W, H);
}

void TDVectorCanvas::Polygons(const QPointF* Points, int Count, int Corners, TColor Fill, TColor Outline)
{
    if (Corners < 3 || Fill == clNone || !SetPen(Outline, 1.0))
        return;
    QPainter& Painter = FCanvas.Painter();
    Painter.setBrush(ColorToQColor(Fill));
    for (int N = 0; N + Corners <= Count; N += Corners)
        Painter.drawPolygon(Points + N, Corners);
    Painter.setBrush(Qt::NoBrush);
}

void TDVectorCanvas::TurnedText(double X, double Y, double Angle, const QString& Text, TColor Color, double PixelSize)
{
    if (FActive && Color != clNone)
        PaintTurnedText(FCanvas.Painter(), X, Y, Angle, Text, Color, PixelSize);
}

void TDVectorCanvas::Polyline(const QPointF* Points, int Count, TColor Color, double Width)
{
    if (Count >= 2 && SetPen(Color, Width))
        FCanvas.Painter().drawPolyline(Points, Count);
}

void TDBitmap::Bar(double XD1, double YD1, double XD2, double YD2, TColor C, TEffect)
{
    TDVectorCanvas(*this).Outline(XD1, YD1, XD2, YD2, C);
}

void TDBitmap::Line(double X1, double Y1, double X2, double Y2, TColor Color, TEffect, double Width)
{
    TDVectorCanvas(*this).Line(X1, Y1, X2, Y2, Color, Width);
}
