#include "uMain_PainterCanvas.h"

#include "uDCanvas.h"

void TPainterCanvas::Line(double X1, double Y1, double X2, double Y2, TColor Color, double Width)
{
    if (Color != FColor || Width != FWidth)
        Flush();
    FColor = Color;
    FWidth = Width;
    const QPointF From(X1, Y1), To(X2, Y2);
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

void TPainterCanvas::Flush()
{
    if (FPath.isEmpty())
        return;
    FPainter.setPen(QPen(ColorToQColor(FColor), FWidth));
    FPainter.setBrush(Qt::NoBrush);
    FPainter.drawPath(FPath);
    FPath.clear();
}
