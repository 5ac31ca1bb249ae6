/*
 * Places a picture with its optional rulers and legend in one figure, then paints the strips
 * around it. FigureLayout leaves the rectangle of a strip that is off empty, and PaintFigureStrips
 * skips empty ones, so the layout alone decides what is drawn.
 */
#include "uMain_Figure.h"

#include "uMain_Canvas.h"
#include "uMain_Legend.h"
#include "uMain_Rulers.h"

#include <QGuiApplication>

QFont FigureFont()
{
    return QGuiApplication::font();
}

TFigureLayout FigureLayout(QSize Picture, const TFieldFrame& Frame, bool Legend, bool Rulers, const QFont& Font)
{
    TFigureLayout L;
    const int Left = Rulers ? RulerWidth(Font) : 0, Bottom = Rulers ? RulerHeight(Font) : 0;
    const int Right = Legend && LegendScaleOf(Frame).Shown ? LegendWidth(Font) : 0;
    L.Picture = QRect(QPoint(Left, 0), Picture);
    if (Rulers) {
        L.RulerY = QRect(0, 0, Left, Picture.height());
        L.RulerX = QRect(Left, Picture.height(), Picture.width(), Bottom);
    }
    if (Right > 0)
        L.Legend = QRect(Left + Picture.width(), 0, Right, Picture.height());
    // With an 800 by 600 picture, Left 40, Bottom 20 and Right 60, the figure is 900 by 620 and
    // the legend starts at x = 840.
    L.Size = QSize(Left + Picture.width() + Right, Picture.height() + Bottom);
    return L;
}

void PaintFigureStrips(TPictureCanvas& Canvas, const TFigureLayout& Layout, const TFieldModel& Model,
                       const TFieldFrame& Frame, const QFont& Font, std::optional<long double> Marked)
{
    if (!Layout.RulerY.isEmpty()) {
        // The corners beside the bottom ruler belong to the strips too.
        const int Top = Layout.RulerX.top(), Bottom = Layout.Size.height();
        Canvas.Fill(0, Top, Layout.RulerX.left(), Bottom, 0xFFFFFF);
        // QRect::right() is the last column inside the ruler, so the corner begins one column
        // further on.
        Canvas.Fill(Layout.RulerX.right() + 1, Top, Layout.Size.width(), Bottom, 0xFFFFFF);
        PaintRulerY(Canvas, Layout.RulerY, Model, Frame, Font);
        PaintRulerX(Canvas, Layout.RulerX, Model, Frame, Font);
    }
    if (!Layout.Legend.isEmpty())
        PaintLegend(Canvas, Layout.Legend, LegendScaleOf(Frame), Font, Marked);
}
