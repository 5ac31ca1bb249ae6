// The one adapter through which Qt's painter draws on the pixel memory of a TDBitmap.
#pragma once

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "uColor.h"
#include "uRect.h"

class TDBitmap;

// How the painter meets the bitmap's bottom-up rows.
enum TCanvasOrientation {
    // The rows are put in top-down order while the canvas is open and put back when it
    // closes: Qt paints exactly as on any image (text, pictures) at the cost of two passes
    // over the pixels.
    coUpright,
    // The rows stay where they are and the painter draws through a vertically flipped
    // transform: free, and right for lines and outlines; glyphs may differ from an upright
    // rendering by a fraction of a pixel.
    coFlipped
};

// The box of one line of Text in Metrics' font whose point (X, Y) is the place of the box that
// Align names: Qt's horizontal (left, right, centre) and vertical (top, bottom, centre) alignment
// flags; left and top when none is given.
QRectF AlignedTextBox(const QFontMetricsF& Metrics, double X, double Y, const QString& Text, int Align);

// A painter on a bitmap's own pixels; coordinates are the bitmap's (row 0 at the top). While
// a canvas is open, paint on that bitmap only through it, and do not resize the bitmap.
class TDCanvas {
public:
    explicit TDCanvas(TDBitmap& Bitmap, TCanvasOrientation Orientation = coUpright);
    ~TDCanvas();
    TDCanvas(const TDCanvas&) = delete;
    TDCanvas& operator=(const TDCanvas&) = delete;

    // False on an empty bitmap, where nothing can be painted.
    bool IsActive() const { return FPainter.isActive(); }
    QPainter& Painter() { return FPainter; }

private:
    void FlipRows();

    TDBitmap& FBitmap;
    TCanvasOrientation FOrientation;
    QImage FImage;
    QPainter FPainter;
};

// One line of text of PixelSize pixels centred on (X, Y), turned by Angle radians clockwise, in
// Color over a dark halo so that it reads on any background; drawn as text, so that a vector
// page keeps it as text.
void PaintTurnedText(QPainter& Painter, double X, double Y, double Angle, const QString& Text, TColor Color,
                     double PixelSize);

// Anti-aliased lines and rectangle outlines on a bitmap's own pixels, confined to its clip
// rectangle, with integer coordinates on pixel centres. One canvas serves any number of shapes,
// so a drawing of many small shapes opens the painter once.
class TDVectorCanvas {
public:
    explicit TDVectorCanvas(TDBitmap& Bitmap);
    // The same confined to the rows Top ... Bottom: a painter writes only within its clip, so
    // canvases on separate bands may paint at the same time on separate threads, and their
    // pixels come out as one canvas over the whole bitmap makes them.
    TDVectorCanvas(TDBitmap& Bitmap, int Top, int Bottom);

    // A line of the given pen width, drawn in single-precision coordinates.
    void Line(double X1, double Y1, double X2, double Y2, TColor Color, double Width);
    // The outline (not a fill) of the rectangle with corners (X1, Y1) and (X2, Y2), pen width 1.
    void Outline(double X1, double Y1, double X2, double Y2, TColor Color);
    // Text in Font, placed as AlignedTextBox places it, upright in the bitmap.
    void Text(double X, double Y, const QString& Text, TColor Color, int Align, const QFont& Font);
    // Filled polygons of Corners points each, Count points in all, with outlines of pen width 1.
    void Polygons(const QPointF* Points, int Count, int Corners, TColor Fill, TColor Outline);
    // Text as PaintTurnedText draws it.
    void TurnedText(double X, double Y, double Angle, const QString& Text, TColor Color, double PixelSize);
    // Connected lines through Count points, in one stroke.
    void Polyline(const QPointF* Points, int Count, TColor Color, double Width);

private:
    void Begin();
    bool SetPen(TColor Color, double Width);
    bool OutlineOnPixels(double X1, double Y1, double X2, double Y2, TColor Color);

    TDBitmap& FBitmap;
    TDCanvas FCanvas;
    TRect FClip;
    bool FActive = false;
};
