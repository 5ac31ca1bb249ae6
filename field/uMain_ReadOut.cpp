// The read-out line of the main window, following the mouse over the picture.
#include "uMain.h"
#include "uMain_Conductor.h"
#include "uMain_ReadOut.h"
#include "uMain_Views.h"
#include "uMain_Voltmeter.h"
#include "uMain_Legend.h"
#include "uMain_Strips.h"

#include "uDImage.h"
#include "uOutputFormat.h"
#include "uTranslateHook.h"

#include <QLabel>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int ReadOutDigits = 6;
// Magnitudes from here on, and below the small one, are written with a power of ten.
constexpr long double LargeFigure = 1e6L, SmallFigure = 1e-3L;

// V rounded to ReadOutDigits significant digits, so that the general conversion shows no more.
long double Significant(long double V, int Exponent)
{
    const long double Power = std::pow(10.0L, ReadOutDigits - 1 - Exponent);
    return std::isfinite(Power) && Power > 0 ? std::nearbyint(V * Power) / Power : V;
}

QString Figure(const char* Name, long double V, const char* Unit)
{
    return QString::fromLatin1(Name) + QStringLiteral(" = ") + ReadOutNumber(V) + QLatin1Char(' ') + QString::fromLatin1(Unit);
}

// The rounding of the potential's sum: far below anything a pixel can show, and the only thing
// left on a grounded side, where it is shown as the 0 it stands for.
long double PotentialNoise(const TFieldModel& Model, const TPoint& P)
{
    const long double K = 1 / (Model.Epsilon * TwoPi);
    long double Terms = 0;
    for (const TQ& C : Model.Charges)
        Terms += std::fabs(C.Q * K * std::log(std::max(Distance(P, C.P), Model.WireR)));
    return Terms * (Model.ChargeCount() + 8) * 16 * std::numeric_limits<long double>::epsilon();
}

} // namespace

QString ReadOutNumber(long double V)
{
    if (V == 0 || !std::isfinite(V))
        return FloatToStr(V, ofDisplay);
    int Exponent = int(std::floor(std::log10(std::fabs(V))));
    const long double Rounded = Significant(V, Exponent);
    if (std::fabs(Rounded) < LargeFigure && std::fabs(Rounded) >= SmallFigure)
        return FloatToStr(Rounded, ofDisplay);
    // Rounding may carry into the next power: 9.999996E6 becomes 1E7.
    long double Mantissa = std::nearbyint(V / std::pow(10.0L, Exponent - ReadOutDigits + 1)) / 1e5L;
    if (std::fabs(Mantissa) >= 10) {
        Mantissa /= 10;
        ++Exponent;
    }
    return FloatToStr(Mantissa, ofDisplay) + QLatin1Char('E') + QString::number(Exponent);
}

namespace {

const QString ReadOutGap = QStringLiteral("   ");

QString FieldFigures(long double Fi, const TPoint& E)
{
    return Figure("Fi", Fi, "V") + ReadOutGap + Figure("|E|", VectorAbs(E), "V/m") + ReadOutGap + Figure("Ex", E.X, "V/m") +
           ReadOutGap + Figure("Ey", E.Y, "V/m");
}

QString PositionFigures(const TPoint& P)
{
    return Figure("x", P.X, "m") + ReadOutGap + Figure("y", P.Y, "m") + ReadOutGap;
}

} // namespace

QString ReadOutText(const TFieldModel& Model, const TPoint& P)
{
    long double Fi = Model.GetFi(P);
    if (std::fabs(Fi) <= PotentialNoise(Model, P))
        Fi = 0;
    return PositionFigures(P) + FieldFigures(Fi, Model.GetE(P));
}

QString ReadOutText(const TFieldModel& Model, const TPoint& P, const TPictureLayers& Layers)
{
    if (!ReadOutInConductor(Model, P, Layers.Conductor))
        return ReadOutText(Model, P);
    return PositionFigures(P) + TranslateText(QStringLiteral("in the conductor")) + ReadOutGap +
           FieldFigures(0, TPoint{});
}

QString PictureDescriptionText(const TFieldModel& Model, TViewMode View)
{
    static const char* const Views[] = {"Wires and lines", "Potential", "Field strength"};
    const TPoint A = Model.Wires[0].P, B = Model.Wires[1].P;
    return TranslateText(QString::fromLatin1(Views[std::clamp(int(View), int(vmStandard), int(vmE))])) +
           QStringLiteral(", ") +
           TranslateText(QStringLiteral("wedge %1°, wire A at %2 m, %3 m, wire B at %4 m, %5 m"))
               .arg(ReadOutNumber(Model.Alpha * 180 / Pi), ReadOutNumber(A.X), ReadOutNumber(A.Y), ReadOutNumber(B.X),
                    ReadOutNumber(B.Y));
}

void TfMain::CreateReadOutLine()
{
    LabelReadOut = new QLabel(this);
    LabelReadOut->setObjectName(QStringLiteral("LabelReadOut"));
    LabelReadOut->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    LabelReadOut->setFixedHeight(19);
    LabelReadOut->setTextFormat(Qt::PlainText);
    ScrollImageM->installEventFilter(this);
}

void TfMain::ShowReadOut(QPoint Pixel)
{
    FReadOutPixel = Pixel;
    const TDBitmap& B = ScrollImageM->Bitmap();
    if (Pixel.x() < 0 || Pixel.y() < 0 || Pixel.x() >= B.Width() || Pixel.y() >= B.Height()) {
        ClearReadOut();
        return;
    }
    const QString Probes = FViews->Voltmeter().ReadOutText();
    const TFieldFrame Frame = CurrentFrame();
    const TPoint P = ScreenToWorld(FModel, Frame, Pixel.x(), Pixel.y());
    const QString Text = ReadOutText(FModel, P, Frame.Layers);
    FStrips->Mark(LegendValue(FModel, Frame.ViewMode, P));
    LabelReadOut->setText(Probes.isEmpty() ? Text : Text + QStringLiteral("   |   ") + Probes);
    FViews->PictureMouse(Pixel);
    ScrollImageM->AccessibleChanged();
}

// The voltmeter's figures stay when the mouse leaves the picture.
void TfMain::ClearReadOut()
{
    FReadOutPixel.reset();
    FStrips->Mark(std::nullopt);
    LabelReadOut->setText(FViews->Voltmeter().ReadOutText());
    FViews->PictureMouse(std::nullopt);
    ScrollImageM->AccessibleChanged();
}

// Mouse moves over the picture update the read-out; leaving the picture clears it.
void TfMain::FollowMouse(QObject* Watched, QEvent* Event)
{
    if (Watched != ScrollImageM)
        return;
    if (Event->type() == QEvent::MouseMove) {
        const QPointF At = static_cast<QMouseEvent*>(Event)->position();
        ShowReadOut(QPoint(int(std::floor(At.x())), int(std::floor(At.y()))));
    } else if (Event->type() == QEvent::Leave)
        ClearReadOut();
}
