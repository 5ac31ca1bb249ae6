#include "uMain_Voltmeter.h"

#include "uMain_ReadOut.h"
#include "uRWSettings.h"
#include "uTranslateHook.h"

#include <QAction>

#include <cmath>

namespace {

const QString VoltmeterSection = QStringLiteral("Voltmeter");

} // namespace

TVoltmeter::TVoltmeter(QAction& Item, const TFieldModel& Model, std::function<TFieldFrame()> Frame, TImageDragOwner& Next)
    : FItem(Item), FModel(Model), FFrame(std::move(Frame)), FNext(Next)
{
}

bool TVoltmeter::Active() const
{
    return FItem.isChecked();
}

TPoint TVoltmeter::WorldAt(QPoint P) const
{
    return ScreenToWorld(FModel, FFrame(), P.x(), P.y());
}

void TVoltmeter::Changed()
{
    if (OnChanged)
        OnChanged();
}

// While probes are missing a press places the next one, which follows the mouse until the
// release; a press on a placed probe grabs it. Shift keeps the press for the view's scroll.
bool TVoltmeter::DragPress(QPoint P, Qt::KeyboardModifiers Modifiers)
{
    FGrabbed = -1;
    if (Active() && !Modifiers.testFlag(Qt::ShiftModifier)) {
        const int Hit = ProbeAt(FModel, FFrame(), FProbes, P.x(), P.y());
        if (Hit >= 0) {
            FGrabbed = Hit;
            FPlacing = false;
            FStart = FProbes.P[Hit];
        } else if (FProbes.Placed < 2) {
            FGrabbed = FProbes.Placed++;
            FPlacing = true;
            FProbes.P[FGrabbed] = WorldAt(P);
        }
        if (FGrabbed >= 0) {
            Changed();
            return true;
        }
    }
    FNextDragging = FNext.DragPress(P, Modifiers);
    return FNextDragging;
}

void TVoltmeter::DragMove(QPoint P, Qt::KeyboardModifiers Modifiers)
{
    if (FGrabbed < 0) {
        if (FNextDragging)
            FNext.DragMove(P, Modifiers);
        return;
    }
    FProbes.P[FGrabbed] = WorldAt(P);
    Changed();
}

// Escape takes back a probe being placed, or puts a dragged one back where it was.
void TVoltmeter::DragEnd(bool Cancel)
{
    if (FGrabbed < 0) {
        if (FNextDragging)
            FNext.DragEnd(Cancel);
        FNextDragging = false;
        return;
    }
    if (Cancel) {
        if (FPlacing)
            --FProbes.Placed;
        else
            FProbes.P[FGrabbed] = FStart;
    }
    FGrabbed = -1;
    Changed();
}

std::optional<QCursor> TVoltmeter::DragCursor(QPoint P, Qt::KeyboardModifiers Modifiers) const
{
    if (FGrabbed >= 0)
        return QCursor(Qt::SizeAllCursor);
    if (Active() && !Modifiers.testFlag(Qt::ShiftModifier)) {
        if (ProbeAt(FModel, FFrame(), FProbes, P.x(), P.y()) >= 0)
            return QCursor(Qt::SizeAllCursor);
        if (FProbes.Placed < 2)
            return QCursor(Qt::CrossCursor);
    }
    return FNext.DragCursor(P, Modifiers);
}

void TVoltmeter::ItemClicked()
{
    FProbes.Placed = 0;
    Changed();
}

QString TVoltmeter::ReadOutText() const
{
    if (!Active())
        return QString();
    if (FProbes.Placed < 2)
        return TranslateText(FProbes.Placed == 0 ? QStringLiteral("Voltmeter: click the first probe point.")
                                                 : QStringLiteral("Voltmeter: click the second probe point."));
    const TProbeReading R = ReadProbes(FModel, FProbes);
    QStringList Parts;
    for (int I = 0; I < 2; ++I)
        Parts << (R.Valid[I] ? QStringLiteral("Fi%1 = %2 V").arg(I + 1).arg(ReadOutNumber(R.Fi[I]))
                             : TranslateText(QStringLiteral("Probe %1 lies outside the field.")).arg(I + 1));
    if (R.Valid[0] && R.Valid[1])
        Parts << QStringLiteral("U = Fi1 - Fi2 = %1 V").arg(ReadOutNumber(R.U));
    return Parts.join(QStringLiteral("   "));
}

void TVoltmeter::Paint(TDBitmap& Bitmap, const TFieldFrame& Frame) const
{
    if (Active())
        PaintProbes(Bitmap, FModel, Frame, FProbes);
}

// Damaged stored points are dropped: the voltmeter then waits for new clicks.
void TVoltmeter::RWOptions(TRWSettings& Settings, bool Save)
{
    Settings.RWNum(VoltmeterSection, QStringLiteral("Placed"), FProbes.Placed, Save);
    const QString Keys[2][2] = {{QStringLiteral("X1"), QStringLiteral("Y1")}, {QStringLiteral("X2"), QStringLiteral("Y2")}};
    bool Finite = true;
    for (int I = 0; I < 2; ++I) {
        Settings.RWNum(VoltmeterSection, Keys[I][0], FProbes.P[I].X, Save);
        Settings.RWNum(VoltmeterSection, Keys[I][1], FProbes.P[I].Y, Save);
        Finite = Finite && std::isfinite(FProbes.P[I].X) && std::isfinite(FProbes.P[I].Y);
    }
    if (!Save && (FProbes.Placed < 0 || FProbes.Placed > 2 || !Finite))
        FProbes = TProbes();
}
