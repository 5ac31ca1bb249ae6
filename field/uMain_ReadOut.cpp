// The read-out line of the main window, following the mouse over the picture.
#include "uMain.h"
#include "uMain_ReadOut.h"

#include "uDImage.h"
#include "uOutputFormat.h"

#include <QLabel>
#include <QMouseEvent>

#include <cmath>

namespace {

constexpr int ReadOutDigits = 6;

// V rounded to ReadOutDigits significant digits, so that the general conversion shows no more.
long double Significant(long double V)
{
    if (V == 0 || !std::isfinite(V))
        return V;
    const long double Power = std::pow(10.0L, ReadOutDigits - 1 - std::floor(std::log10(std::fabs(V))));
    return std::isfinite(Power) && Power > 0 ? std::nearbyint(V * Power) / Power : V;
}

QString Figure(const char* Name, long double V, const char* Unit)
{
    return QString::fromLatin1(Name) + QStringLiteral(" = ") + FloatToStr(Significant(V), ofDisplay) + QLatin1Char(' ') +
           QString::fromLatin1(Unit);
}

} // namespace

QString ReadOutText(const TFieldModel& Model, const TPoint& P)
{
    const TPoint E = Model.GetE(P);
    const QString Gap = QStringLiteral("   ");
    return Figure("x", P.X, "m") + Gap + Figure("y", P.Y, "m") + Gap + Figure("Fi", Model.GetFi(P), "V") + Gap +
           Figure("|E|", VectorAbs(E), "V/m") + Gap + Figure("Ex", E.X, "V/m") + Gap + Figure("Ey", E.Y, "V/m");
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
    LabelReadOut->setText(ReadOutText(FModel, ScreenToWorld(FModel, CurrentFrame(), Pixel.x(), Pixel.y())));
}

void TfMain::ClearReadOut()
{
    FReadOutPixel.reset();
    LabelReadOut->clear();
}

// Mouse moves over the picture update the read-out; leaving the picture clears it.
bool TfMain::FollowMouse(QObject* Watched, QEvent* Event)
{
    if (Watched != ScrollImageM)
        return false;
    if (Event->type() == QEvent::MouseMove) {
        const QPointF At = static_cast<QMouseEvent*>(Event)->position();
        ShowReadOut(QPoint(int(std::floor(At.x())), int(std::floor(At.y()))));
    } else if (Event->type() == QEvent::Leave)
        ClearReadOut();
    return false;
}
