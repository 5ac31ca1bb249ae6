/*
 * Lets the mouse draw, stretch and mark one straight segment on the field picture. A press either
 * grabs an end point or starts a new segment, moves rewrite the grabbed end, and the end of the
 * drag keeps the result or puts back the copy taken at the press. The ends are stored in world
 * coordinates and converted through the current frame for hit tests and painting, so they stay in
 * place when the view changes. Drags and marker changes report through Changed; loading the
 * settings does not.
 */
#include "uMain_ProfileTool.h"

#include "uColor.h"
#include "uDCanvas.h"
#include "uRWSettings.h"

#include <QAction>

#include <cmath>

namespace {

const QString ProfileSection = QStringLiteral("Profile");
// Pixels within which a press grabs an end point and the mouse counts as on the segment.
constexpr double GrabRadius = 6;
constexpr TColor SegmentColor = RGB(255, 255, 0);
constexpr TColor MarkerColor = RGB(255, 0, 255);

} // namespace

TProfileTool::TProfileTool(QAction& Item, const TFieldModel& Model, std::function<TFieldFrame()> Frame,
                           TImageDragOwner& Next)
    : TPictureTool(Item, Model, std::move(Frame), Next)
{
}

void TProfileTool::Changed()
{
    if (OnChanged)
        OnChanged();
}

// Returns 0 or 1 for the end point under P and -1 for none. Distances are taken in screen pixels,
// so the reach is the same at every zoom: an offset of 3 and 5 pixels gives 34 <= 36 and grabs, 5
// and 4 gives 41 and does not.
int TProfileTool::EndAt(QPoint P) const
{
    if (!FSegment.Drawn || !FItem.isChecked())
        return -1;
    const TFieldFrame Frame = FFrame();
    // The far end is tried first, so it wins where both ends are within reach, as on a segment
    // that was never pulled out.
    for (int I = 1; I >= 0; --I) {
        const double DX = WorldToScreenX(FModel, Frame, FSegment.P[I].X) - P.x();
        const double DY = WorldToScreenY(FModel, Frame, FSegment.P[I].Y) - P.y();
        if (DX * DX + DY * DY <= GrabRadius * GrabRadius)
            return I;
    }
    return -1;
}

// A Shift + drag, or a drag after the menu asked for one, draws a new segment from the press:
// its far end follows the mouse. A press on an end point of the shown segment grabs it.
bool TProfileTool::OwnPress(QPoint P, Qt::KeyboardModifiers Modifiers)
{
    // Copied before anything changes, so that cancelling a new segment also brings back the one it
    // replaced.
    FStart = FSegment;
    FGrabbed = EndAt(P);
    // Grabbing an end comes before drawing, even with Shift held. Shift draws with the menu item
    // unchecked too, while a requested drag needs it checked.
    if (FGrabbed < 0 && (Modifiers.testFlag(Qt::ShiftModifier) || (FDrawNext && FItem.isChecked()))) {
        FDrawNext = false;
        FSegment.Drawn = true;
        FSegment.P[0] = FSegment.P[1] = WorldAt(P);
        FGrabbed = 1;
        if (!FItem.isChecked() && OnDrawn)
            OnDrawn();
    }
    if (FGrabbed < 0)
        return false;
    Changed();
    return true;
}

void TProfileTool::OwnMove(QPoint P)
{
    // Needs a press that OwnPress accepted: only then is FGrabbed sure to be 0 or 1, a valid
    // index.
    FSegment.P[FGrabbed] = WorldAt(P);
    Changed();
}

void TProfileTool::OwnEnd(bool Cancel)
{
    if (Cancel)
        FSegment = FStart;
    Changed();
}

std::optional<QCursor> TProfileTool::OwnCursor(QPoint P, Qt::KeyboardModifiers Modifiers) const
{
    if (OwnDragging() || EndAt(P) >= 0)
        return QCursor(Qt::SizeAllCursor);
    if (Modifiers.testFlag(Qt::ShiftModifier) || (FDrawNext && FItem.isChecked()))
        return QCursor(Qt::CrossCursor);
    return std::nullopt;
}

std::optional<double> TProfileTool::DistanceAlong(QPoint P) const
{
    if (!FSegment.Drawn || !FItem.isChecked())
        return std::nullopt;
    const TFieldFrame Frame = FFrame();
    const double X0 = WorldToScreenX(FModel, Frame, FSegment.P[0].X), Y0 = WorldToScreenY(FModel, Frame, FSegment.P[0].Y);
    const double X1 = WorldToScreenX(FModel, Frame, FSegment.P[1].X), Y1 = WorldToScreenY(FModel, Frame, FSegment.P[1].Y);
    const double DX = X1 - X0, DY = Y1 - Y0, L2 = DX * DX + DY * DY;
    // Without a length on the screen there is no direction, and the divisions below would be by
    // zero.
    if (L2 == 0)
        return std::nullopt;
    // T is the place of P's foot on the segment as a fraction of its length, Off the pixels beside
    // it. For a segment from (0, 0) to (100, 0) and the mouse at (25, 4), T is 0.25 and Off is 4;
    // if the segment is 2 m long, the result is 0.5 m.
    const double T = ((P.x() - X0) * DX + (P.y() - Y0) * DY) / L2;
    const double Off = std::fabs((P.x() - X0) * DY - (P.y() - Y0) * DX) / std::sqrt(L2);
    if (T < 0 || T > 1 || Off > GrabRadius)
        return std::nullopt;
    return T * double(Distance(FSegment.P[0], FSegment.P[1]));
}

void TProfileTool::SetMarker(std::optional<double> S)
{
    if (S == FMarker)
        return;
    FMarker = S;
    Changed();
}

void TProfileTool::Paint(TDBitmap& Bitmap, const TFieldFrame& Frame) const
{
    if (!FSegment.Drawn || !FItem.isChecked())
        return;
    TDVectorCanvas Canvas(Bitmap);
    const auto SX = [&](const TPoint& P) { return WorldToScreenX(FModel, Frame, P.X); };
    const auto SY = [&](const TPoint& P) { return WorldToScreenY(FModel, Frame, P.Y); };
    Canvas.Line(SX(FSegment.P[0]), SY(FSegment.P[0]), SX(FSegment.P[1]), SY(FSegment.P[1]), SegmentColor, 2.0);
    for (const TPoint& End : FSegment.P)
        Canvas.Outline(SX(End) - 3, SY(End) - 3, SX(End) + 3, SY(End) + 3, SegmentColor);
    const long double Length = Distance(FSegment.P[0], FSegment.P[1]);
    // The length check keeps the division below from a segment whose ends coincide.
    if (FMarker && Length > 0) {
        const long double T = *FMarker / Length;
        const TPoint M = {FSegment.P[0].X + (FSegment.P[1].X - FSegment.P[0].X) * T,
                          FSegment.P[0].Y + (FSegment.P[1].Y - FSegment.P[0].Y) * T};
        Canvas.Outline(SX(M) - 4, SY(M) - 4, SX(M) + 4, SY(M) + 4, MarkerColor);
    }
}

// Damaged stored points are dropped: the segment is drawn again.
void TProfileTool::RWOptions(TRWSettings& Settings, bool Save)
{
    Settings.RWBool(ProfileSection, QStringLiteral("Drawn"), FSegment.Drawn, Save);
    const QString Keys[2][2] = {{QStringLiteral("X1"), QStringLiteral("Y1")}, {QStringLiteral("X2"), QStringLiteral("Y2")}};
    bool Finite = true;
    for (int I = 0; I < 2; ++I) {
        Settings.RWNum(ProfileSection, Keys[I][0], FSegment.P[I].X, Save);
        Settings.RWNum(ProfileSection, Keys[I][1], FSegment.P[I].Y, Save);
        Finite = Finite && std::isfinite(FSegment.P[I].X) && std::isfinite(FSegment.P[I].Y);
    }
    if (!Save && !Finite)
        FSegment = TSegment();
}
