/*
 * Turns presses, moves and releases on the picture into up to two probe points in world
 * coordinates, which the painting, the read-out and the settings then use. FProbes.Placed, from 0
 * to 2, says how many points count. An accepted press sets the grabbed probe and its start point;
 * the moves and the end of the drag rely on them. Every change is announced through OnChanged.
 */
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
    : TPictureTool(Item, Model, std::move(Frame), Next)
{
}

bool TVoltmeter::Active() const
{
    return FItem.isChecked();
}

void TVoltmeter::Changed()
{
    if (OnChanged)
        OnChanged();
}

// While probes are missing a press places the next one, which follows the mouse until the
// release; a press on a placed probe grabs it. Shift keeps the press for the other owners.
bool TVoltmeter::OwnPress(QPoint P, Qt::KeyboardModifiers Modifiers)
{
    if (!Active() || Modifiers.testFlag(Qt::ShiftModifier))
        return false;
    // A negative index means that no probe lies under the mouse, so the press is to place one.
    FGrabbed = ProbeAt(FModel, FFrame(), FProbes, P.x(), P.y());
    FPlacing = FGrabbed < 0;
    if (FPlacing) {
        // With both probes placed, a press beside them is refused and goes on to the next owner.
        if (FProbes.Placed == 2)
            return false;
        // The new probe takes the old count as its index: with one placed, FGrabbed becomes 1 and
        // Placed 2.
        FGrabbed = FProbes.Placed++;
        FProbes.P[FGrabbed] = WorldAt(P);
    }
    FStart = FProbes.P[FGrabbed];
    Changed();
    return true;
}

void TVoltmeter::OwnMove(QPoint P)
{
    // Valid only after an accepted press, since FGrabbed is -1 otherwise.
    FProbes.P[FGrabbed] = WorldAt(P);
    Changed();
}

// Escape takes back a probe being placed, or puts a dragged one back where it was.
void TVoltmeter::OwnEnd(bool Cancel)
{
    if (Cancel) {
        // A probe being placed is the last one, so lowering the count removes it.
        if (FPlacing)
            --FProbes.Placed;
        else
            FProbes.P[FGrabbed] = FStart;
    }
    Changed();
}

std::optional<QCursor> TVoltmeter::OwnCursor(QPoint P, Qt::KeyboardModifiers Modifiers) const
{
    // The move cursor takes precedence over the cross, which shows only where a press would place
    // a probe.
    if (OwnDragging() || (Active() && ProbeAt(FModel, FFrame(), FProbes, P.x(), P.y()) >= 0))
        return QCursor(Qt::SizeAllCursor);
    if (Active() && FProbes.Placed < 2 && !Modifiers.testFlag(Qt::ShiftModifier))
        return QCursor(Qt::CrossCursor);
    return std::nullopt;
}

void TVoltmeter::ItemClicked()
{
    // Switching on and switching off both start from no probes; the old coordinates stay but no
    // longer count.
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
    // The text is translated with its %1 in place, so one translation serves both probes. The
    // voltage is added only when both readings are valid.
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
    // The values were read straight into FProbes, so they are checked afterwards. A count of 3 or
    // one infinite coordinate, even of an unplaced probe, resets both points.
    if (!Save && (FProbes.Placed < 0 || FProbes.Placed > 2 || !Finite))
        FProbes = TProbes();
}
