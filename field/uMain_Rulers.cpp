/*
 * Works out and paints the rulers and the scale bar beside the picture. RulerTicks turns the
 * picture's edges into metres, gets round values between them and maps these back to pixels; the
 * two painters draw a tick for each and a label where it fits. Strip sizes, tick lengths and label
 * spacing all derive from the font, so RulerWidth and RulerHeight must be given the same font as
 * the painters.
 */
#include "uMain_Rulers.h"

#include "uMain_Canvas.h"
#include "uTicks.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace {

constexpr TColor Background = 0xFFFFFF, Ink = 0x000000;
const QString Metre = QStringLiteral("m");

int TickLength(const QFont& Font)
{
    return std::max(4, QFontMetrics(Font).height() / 3);
}

int Margin(const QFont& Font)
{
    return std::max(3, QFontMetrics(Font).height() / 4);
}

// A sample label stands for the width of all: it sizes the left strip and spaces the labels of the
// bottom one.
int LabelWidth(const QFont& Font)
{
    return QFontMetrics(Font).horizontalAdvance(QStringLiteral("-888.8 mm"));
}

void FillArea(TPictureCanvas& Canvas, const QRect& Area)
{
    // The far edges are computed from the size because QRect::right() and bottom() lie one pixel
    // short of them.
    Canvas.Fill(Area.left(), Area.top(), Area.left() + Area.width(), Area.top() + Area.height(), Background);
}

void PaintScaleBar(TPictureCanvas& Canvas, const QRect& Area, long double Scale, const QFont& Font)
{
    const int H = QFontMetrics(Font).height(), M = Margin(Font);
    // At most a third of the strip or ten text heights: 900 pixels and a text height of 15 allow
    // min(300, 150) = 150.
    const TScaleBar Bar = ScaleBarOf(Scale, std::min(Area.width() / 3, 10 * H));
    if (Bar.Pixels <= 0)
        return;
    // Centres the bar in the lowest text row, the one RulerHeight adds for it.
    const double Row = Area.bottom() - M - H / 2.0, Left = Area.left() + M, Right = Left + Bar.Pixels;
    Canvas.Fill(Left, Row - 1, Right, Row + 2, Ink);
    Canvas.Line(Left, Row - H / 3.0, Left, Row + H / 3.0, Ink, 1);
    Canvas.Line(Right, Row - H / 3.0, Right, Row + H / 3.0, Ink, 1);
    Canvas.Text(Right + M, Row, Bar.Text, Ink, Qt::AlignLeft | Qt::AlignVCenter, Font);
}

} // namespace

std::vector<TRulerTick> RulerTicks(const TFieldModel& Model, const TFieldFrame& Frame, TRulerAxis Axis, int Length,
                                   int Spacing)
{
    // Written as a negation so that a NaN scale is refused too.
    if (Length <= 0 || Spacing <= 0 || !(Frame.Scale > 0))
        return {};
    const TPoint A = ScreenToWorld(Model, Frame, 0, 0), B = ScreenToWorld(Model, Frame, Length, Length);
    // Pixel rows count downwards while Y grows upwards, so the lowest Y is found at row Length and
    // the highest at row 0.
    const long double Low = Axis == raX ? A.X : B.Y, High = Axis == raX ? B.X : A.Y;
    // At least one interval is asked for, even when the strip is shorter than Spacing; 600 pixels
    // at a spacing of 45 ask for 13.
    const TTicks Ticks = LinearTicks(Low, High, std::max(1, Length / Spacing));
    std::vector<TRulerTick> Result;
    for (long double V : Ticks.Values) {
        const double Pixel = Axis == raX ? WorldToScreenX(Model, Frame, V) : WorldToScreenY(Model, Frame, V);
        if (Pixel >= 0 && Pixel < Length)
            Result.push_back({Pixel, V, EngineeringText(V, Ticks.Step, Metre)});
    }
    return Result;
}

TScaleBar ScaleBarOf(long double Scale, int MaxPixels)
{
    if (!(Scale > 0) || MaxPixels <= 0 || !std::isfinite(Scale))
        return {};
    // With 400 pixels per metre and 150 pixels at most, Longest is 0.375 m and Power is -1. The
    // search rejects 5, 2, 1 and 0.5 m and takes 0.2 m, a bar of 80 pixels.
    const long double Longest = MaxPixels / Scale;
    const int Power = int(std::floor(std::log10(Longest)));
    // Lengths are tried from long to short, so the first that fits is the longest. Starting one
    // power higher covers a logarithm rounded down just below a whole number.
    for (int P = Power + 1; P >= Power - 1; --P)
        for (int Digit : {5, 2, 1}) {
            const long double Metres = Digit * std::pow(10.0L, P);
            // The small tolerance keeps a length that equals Longest from being lost to rounding.
            if (Metres <= Longest * (1 + 1e-12L))
                return {double(Metres * Scale), Metres, EngineeringText(Metres, Metres, Metre)};
        }
    return {};
}

int RulerWidth(const QFont& Font)
{
    return 2 * Margin(Font) + LabelWidth(Font) + TickLength(Font);
}

int RulerHeight(const QFont& Font)
{
    const int H = QFontMetrics(Font).height();
    // From top to bottom: tick, margin, labels, margin, scale bar, margin. A text height of 15
    // gives 5 + 15 + 6 + 15 + 3 = 44.
    return TickLength(Font) + H + 2 * Margin(Font) + H + Margin(Font);
}

void PaintRulerY(TPictureCanvas& Canvas, const QRect& Area, const TFieldModel& Model, const TFieldFrame& Frame,
                 const QFont& Font)
{
    FillArea(Canvas, Area);
    // The ruler's last column; the picture begins right of it.
    const double Right = Area.left() + Area.width() - 1;
    const int Tick = TickLength(Font);
    Canvas.Line(Right, Area.top(), Right, Area.top() + Area.height(), Ink, 1);
    for (const TRulerTick& T : RulerTicks(Model, Frame, raY, Area.height(), 3 * QFontMetrics(Font).height())) {
        const double Row = Area.top() + T.Pixel;
        Canvas.Line(Right - Tick, Row, Right, Row, Ink, 1);
        const int Half = QFontMetrics(Font).height() / 2;
        // A label that would stick out of the strip is left out, as the window's strip cuts it.
        if (Row - Half >= Area.top() && Row + Half <= Area.top() + Area.height())
            Canvas.Text(Right - Tick - Margin(Font), Row, T.Text, Ink, Qt::AlignRight | Qt::AlignVCenter, Font);
    }
}

void PaintRulerX(TPictureCanvas& Canvas, const QRect& Area, const TFieldModel& Model, const TFieldFrame& Frame,
                 const QFont& Font)
{
    FillArea(Canvas, Area);
    const int Tick = TickLength(Font);
    Canvas.Line(Area.left(), Area.top(), Area.left() + Area.width(), Area.top(), Ink, 1);
    for (const TRulerTick& T : RulerTicks(Model, Frame, raX, Area.width(), LabelWidth(Font) * 3 / 2)) {
        const double Column = Area.left() + T.Pixel;
        Canvas.Line(Column, Area.top(), Column, Area.top() + Tick, Ink, 1);
        // The extra pixel makes up for the half lost when an odd width is divided.
        const int Half = QFontMetrics(Font).horizontalAdvance(T.Text) / 2 + 1;
        if (Column - Half >= Area.left() && Column + Half <= Area.left() + Area.width())
            Canvas.Text(Column, Area.top() + Tick, T.Text, Ink, Qt::AlignHCenter | Qt::AlignTop, Font);
    }
    PaintScaleBar(Canvas, Area, Frame.Scale, Font);
}
