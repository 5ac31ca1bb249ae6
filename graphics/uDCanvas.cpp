// Wraps a bitmap's pixel block as a QImage so that QPainter draws on the same memory.
#include "uDCanvas.h"

#include "uDBitmap.h"

#include <algorithm>
#include <cmath>

TDCanvas::TDCanvas(TDBitmap& Bitmap, TCanvasOrientation Orientation)
    : FBitmap(Bitmap), FOrientation(Orientation)
{
    if (Bitmap.Empty())
        return;
    // The image starts at the lowest address, so its row 0 is the bitmap's bottom row.
    FImage = QImage(reinterpret_cast<uchar*>(Bitmap.GLData()), Bitmap.Width(), Bitmap.Height(),
                    Bitmap.ByteX(), Bitmap.PixelFormat());
    if (FOrientation == coUpright)
        FlipRows();
    FPainter.begin(&FImage);
    if (FOrientation == coFlipped)
        FPainter.setTransform(QTransform(1, 0, 0, -1, 0, Bitmap.Height()));
}

TDCanvas::~TDCanvas()
{
    if (!FPainter.isActive())
        return;
    FPainter.end();
    if (FOrientation == coUpright)
        FlipRows();
}

void TDCanvas::FlipRows()
{
    const int Width = FBitmap.Width();
    for (int Top = 0, Bottom = FBitmap.Height() - 1; Top < Bottom; ++Top, --Bottom) {
        const PPixel Upper = FBitmap.GetPixelAddr(0, Top);
        std::swap_ranges(Upper, Upper + Width, FBitmap.GetPixelAddr(0, Bottom));
    }
}

void PaintTurnedText(QPainter& Painter, double X, double Y, double Angle, const QString& Text, TColor Color,
                     double PixelSize)
{
    Painter.save();
    QFont Font = Painter.font();
    Font.setPixelSize(std::max(1, int(std::lround(PixelSize))));
    Painter.setFont(Font);
    const QFontMetricsF Metrics(Font);
    const QPointF Origin(-Metrics.horizontalAdvance(Text) / 2, (Metrics.ascent() - Metrics.descent()) / 2);
    Painter.translate(X, Y);
    Painter.rotate(Angle * 180 / 3.14159265358979323846);
    // The halo: the text in black a pixel off in the four diagonal directions.
    Painter.setPen(QColor(0, 0, 0));
    for (const QPointF Offset : {QPointF(-1, -1), QPointF(1, -1), QPointF(-1, 1), QPointF(1, 1)})
        Painter.drawText(Origin + Offset, Text);
    Painter.setPen(ColorToQColor(Color));
    Painter.drawText(Origin, Text);
    Painter.restore();
}
