/*
 * Lays out and paints a strip with a vertical colour bar, labelled ticks and an optional marked
 * value. Fraction turns a value into its share of the range and ValueAt does the reverse, both
 * linear or both in decades, so colours, ticks and mark agree. All sizes derive from the font
 * through MetricsOf, which keeps the width asked for in line with what is painted. PaintLegend
 * paints from back to front: background, bar, outline, ticks, then the mark.
 */
#include "uMain_Legend.h"

#include "uMain_Canvas.h"
#include "uTicks.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace {

constexpr TColor Background = 0xFFFFFF, Ink = 0x000000;
// Labels at least this many lines apart.
constexpr int LabelLines = 3;

struct TLegendMetrics {
    int Margin, BarWidth, TickLength, LineHeight;
};

// The lower bounds keep the strip legible in tiny fonts. A font 16 pixels high gives a margin of
// 4, a bar of 16 and ticks of 5.
TLegendMetrics MetricsOf(const QFont& Font)
{
    const QFontMetrics M(Font);
    return {std::max(3, M.height() / 4), std::max(10, M.height()), std::max(4, M.height() / 3), M.height()};
}

// A logarithmic scale whose limits have no usable logarithms falls back to the linear formulas
// here, in Fraction, ValueAt and LegendTicks alike.
bool InDecades(const TLegendScale& S)
{
    return S.Logarithmic && S.Min > 0 && S.Max > S.Min && std::isfinite(S.Max);
}

// The position of Value between Min (0) and Max (1).
long double Fraction(const TLegendScale& S, long double Value)
{
    // From 1 to 1000 the value 10 lies at 1/3. Zero and negative values have no logarithm and go
    // to the bottom.
    if (InDecades(S)) {
        const long double Low = std::log10(S.Min), High = std::log10(S.Max);
        return Value > 0 ? (std::log10(Value) - Low) / (High - Low) : 0;
    }
    // An empty range would divide by zero, so its value is put at the middle of the bar.
    return S.Max > S.Min ? (Value - S.Min) / (S.Max - S.Min) : 0.5L;
}

long double ValueAt(const TLegendScale& S, long double F)
{
    return InDecades(S) ? std::pow(10.0L, std::log10(S.Min) + F * (std::log10(S.Max) - std::log10(S.Min)))
                        : S.Min + F * (S.Max - S.Min);
}

// The bar one row at a time from the top, rows of one colour joined into one rectangle.
void PaintBar(TPictureCanvas& Canvas, const QRect& Bar, const TLegendScale& Scale)
{
    const int Rows = Bar.height();
    int Start = 0;
    TColor Current = 0;
    // Runs one step past the last row, where the inverted colour is sure to differ from Current
    // and so paints the final run.
    for (int Row = 0; Row <= Rows; ++Row) {
        // Each row takes the value at its centre: 4 rows sample the shares 0.875, 0.625, 0.375 and
        // 0.125, from the top down.
        const TColor C = Row < Rows ? Scale.Color(ValueAt(Scale, 1 - (Row + 0.5L) / Rows)) : ~Current;
        if (Row > 0 && C != Current) {
            Canvas.Fill(Bar.left(), Bar.top() + Start, Bar.left() + Bar.width(), Bar.top() + Row, Current);
            Start = Row;
        }
        Current = C;
    }
}

// The thin light line goes over the thick dark one, so the mark stands out on dark and light
// colours; the reverse order would hide it.
void PaintMark(TPictureCanvas& Canvas, const QRect& Bar, double Row, int TickLength)
{
    const double Left = Bar.left() - TickLength, Right = Bar.left() + Bar.width() + TickLength;
    Canvas.Line(Left, Row, Right, Row, Ink, 3);
    Canvas.Line(Left, Row, Right, Row, Background, 1);
}

} // namespace

int LegendWidth(const QFont& Font)
{
    const TLegendMetrics L = MetricsOf(Font);
    const int Label = QFontMetrics(Font).horizontalAdvance(QStringLiteral("-888.8 mV/m"));
    return 2 * L.Margin + L.TickLength + L.BarWidth + L.TickLength + L.Margin + Label;
}

QRect LegendBar(const QRect& Area, const QFont& Font)
{
    const TLegendMetrics L = MetricsOf(Font);
    // Half a line above and below, so that the labels of the ends fit the strip.
    const int Top = Area.top() + L.LineHeight / 2 + L.Margin, Bottom = Area.bottom() - L.LineHeight / 2 - L.Margin;
    // Both corners belong to a QRect, hence the - 1 for a width of exactly BarWidth. In an area
    // too low for the margins the bar keeps one row.
    return QRect(QPoint(Area.left() + L.Margin + L.TickLength, Top),
                 QPoint(Area.left() + L.Margin + L.TickLength + L.BarWidth - 1, std::max(Top, Bottom)));
}

// A bar from row 10 with a height of 200 shows the share 0.25 at 160. The minimum falls on the
// edge just below the last row.
double LegendRow(const TLegendScale& Scale, const QRect& Bar, long double Value)
{
    const long double F = std::clamp<long double>(Fraction(Scale, Value), 0, 1);
    return double(Bar.top() + (1 - F) * Bar.height());
}

std::vector<TLegendTick> LegendTicks(const TLegendScale& Scale, int Height, const QFont& Font)
{
    // With lines of 16 pixels, a bar of 300 asks for 300 / 48 = 6 ticks.
    const int Count = std::max(1, Height / (LabelLines * MetricsOf(Font).LineHeight));
    std::vector<TLegendTick> Ticks;
    if (InDecades(Scale)) {
        // Decade ticks have no common step, so each label is given its own value as the step;
        // linear ticks share Round.Step.
        for (long double V : DecadeTicks(Scale.Min, Scale.Max, Count))
            Ticks.push_back({V, EngineeringText(V, V, Scale.Unit)});
        return Ticks;
    }
    const TTicks Round = LinearTicks(Scale.Min, Scale.Max, Count);
    for (long double V : Round.Values)
        Ticks.push_back({V, EngineeringText(V, Round.Step, Scale.Unit)});
    return Ticks;
}

std::optional<long double> LegendValue(const TFieldModel& Model, TViewMode Mode, const TPoint& P)
{
    if (Mode == vmStandard)
        return std::nullopt;
    return Mode == vmFi ? Model.GetFi(P) : VectorAbs(Model.GetE(P));
}

void PaintLegend(TPictureCanvas& Canvas, const QRect& Area, const TLegendScale& Scale, const QFont& Font,
                 std::optional<long double> Marked)
{
    // Cleared before the early return, so that a scale not shown leaves an empty strip rather than
    // the previous legend.
    Canvas.Fill(Area.left(), Area.top(), Area.left() + Area.width(), Area.top() + Area.height(), Background);
    if (!Scale.Shown || !Scale.Color)
        return;
    const TLegendMetrics L = MetricsOf(Font);
    const QRect Bar = LegendBar(Area, Font);
    PaintBar(Canvas, Bar, Scale);
    Canvas.Outline(Bar.left() - 1, Bar.top() - 1, Bar.left() + Bar.width(), Bar.top() + Bar.height(), Ink);
    const double TickStart = Bar.left() + Bar.width();
    for (const TLegendTick& T : LegendTicks(Scale, Bar.height(), Font)) {
        const double Row = std::round(LegendRow(Scale, Bar, T.Value));
        Canvas.Line(TickStart, Row, TickStart + L.TickLength, Row, Ink, 1);
        Canvas.Text(TickStart + L.TickLength + L.Margin, Row, T.Text, Ink, Qt::AlignLeft | Qt::AlignVCenter, Font);
    }
    // NaN must be stopped here, because the clamp in LegendRow lets it through.
    if (Marked && !std::isnan(*Marked))
        PaintMark(Canvas, Bar, std::round(LegendRow(Scale, Bar, *Marked)), L.TickLength);
}
