// The colour legend beside the picture: the scale's colours from its maximum at the top to its
// minimum at the bottom, round tick values with their units, and the value under the mouse.
#pragma once

#include "uMain_LegendScale.h"

#include <QFont>
#include <QRect>

#include <optional>
#include <vector>

class TPictureCanvas;

// The strip's width for labels in Font.
int LegendWidth(const QFont& Font);

// Where the colour bar lies in a strip of Area.
QRect LegendBar(const QRect& Area, const QFont& Font);
// The row of the bar that shows Value, limited to the bar; Value must not be NaN.
double LegendRow(const TLegendScale& Scale, const QRect& Bar, long double Value);

struct TLegendTick {
    long double Value;
    QString Text;
};
// The ticks of the scale for a bar of Height pixels, their labels at least three lines apart.
std::vector<TLegendTick> LegendTicks(const TLegendScale& Scale, int Height, const QFont& Font);

// The value the legend marks for the point P of the model: the potential or |E| as the view
// shows; none for the standard view.
std::optional<long double> LegendValue(const TFieldModel& Model, TViewMode Mode, const TPoint& P);

// Paints the strip into Area; Marked, when given and not NaN, is marked across the bar.
void PaintLegend(TPictureCanvas& Canvas, const QRect& Area, const TLegendScale& Scale, const QFont& Font,
                 std::optional<long double> Marked);
