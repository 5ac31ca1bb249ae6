// The main window's drag of the wires and the wedge side: values from the mouse through the
// plane as it lay at the press, written into the scene's texts and shown as the boxes show typed
// ones, one model rebuild per batch of moves.
#include "uMain_Drag.h"

#include "uInputFormat.h"
#include "uMain.h"
#include "uTranslateHook.h"
#include "uOutputFormat.h"

#include <algorithm>
#include <cmath>

namespace {

QCursor CursorOf(TGrabTarget Target, long double Alpha)
{
    return Target == gtSide ? QCursor(SideCursor(Alpha)) : QCursor(Qt::SizeAllCursor);
}

// Decimal places written for a dragged angle; trailing zeros are dropped, so that the snapped
// divisors read like the box's own items.
constexpr int AngleDecimals = 1;

}  // namespace

TFieldDrag::TFieldDrag(TfMain& Main) : FMain(Main)
{
}

TFieldFrame TFieldDrag::CurrentFrame() const
{
    TFieldFrame Frame;
    Frame.Scale = FMain.ScrollImageM->Zoom();
    Frame.OfsX = FMain.ScrollImageM->OfsX();
    Frame.OfsY = FMain.ScrollImageM->OfsY();
    return Frame;
}

// Shift keeps the press for the view's own hand scroll.
bool TFieldDrag::DragPress(QPoint P, Qt::KeyboardModifiers Modifiers)
{
    // The picture shows the boxes only when every box converts; otherwise it shows the last valid
    // values and a drag would start from something the boxes do not say.
    if (Modifiers.testFlag(Qt::ShiftModifier) || FMain.AnyBoxFaulty())
        return false;
    const TFieldFrame Frame = CurrentFrame();
    const TGrabTarget Target = GrabTargetAt(FMain.Model(), Frame, P.x(), P.y());
    if (Target == gtNone)
        return false;
    FTarget = Target;
    FHeld = Frame;
    FHeldPlane.MinX = FMain.Model().MinX;
    FHeldPlane.MinY = FMain.Model().MinY;
    if (Target != gtSide) {
        const TPoint Under = ScreenToWorld(FHeldPlane, FHeld, P.x(), P.y());
        const TPoint Wire = FMain.Model().Wires[Target == gtWireA ? 0 : 1].P;
        FGrab = {Wire.X - Under.X, Wire.Y - Under.Y};
    }
    FStart = FDragged = FMain.Scene();
    FPoint = P;
    FModifiers = Modifiers;
    return true;
}

// Moves that arrive while a frame is being made wait in the queue together; only the newest
// position is applied, once, after all of them.
void TFieldDrag::DragMove(QPoint P, Qt::KeyboardModifiers Modifiers)
{
    FPoint = P;
    FModifiers = Modifiers;
    if (FQueued)
        return;
    FQueued = true;
    QMetaObject::invokeMethod(FMain.ScrollImageM, [this] { Apply(); }, Qt::QueuedConnection);
}

void TFieldDrag::Apply()
{
    if (!FQueued || FTarget == gtNone)
        return;
    FQueued = false;
    const TPoint Under = ScreenToWorld(FHeldPlane, FHeld, FPoint.x(), FPoint.y());
    if (FTarget == gtSide)
        SetText(spAlpha, SideAngle(Under, FModifiers.testFlag(Qt::ControlModifier)), -AngleDecimals);
    else
        ApplyWire(FTarget == gtWireA ? 0 : 1, Under);
    FMain.ShowScene(FDragged.WithViewOf(FMain.Scene()));
}

void TFieldDrag::ApplyWire(int Wire, const TPoint& Under)
{
    const int Decimals = PixelDecimals(FHeld.Scale);
    SetText(Wire == 0 ? spXA : spXB, Under.X + FGrab.X, Decimals);
    SetText(Wire == 0 ? spYA : spYB, Under.Y + FGrab.Y, Decimals);
}

// Writes Value rounded to |Decimals| places and kept within the box's limits, in the user's
// number format; a negative Decimals drops trailing zeros.
void TFieldDrag::SetText(int Parameter, long double Value, int Decimals)
{
    const TSceneParameter& P = SceneParameters[size_t(Parameter)];
    const qint64 Scaled = ScaledToDecimals(std::clamp(Value, P.Min, P.Max), std::abs(Decimals));
    // A grouping separator would make the box's text harder to read back and edit.
    UseThousandSeparator = false;
    FDragged.Texts[size_t(Parameter)] = Int64ToText(Scaled, Decimals, ofDisplay);
    UseThousandSeparator = true;
}

void TFieldDrag::DragEnd(bool Cancel)
{
    if (FTarget == gtNone)
        return;
    if (Cancel) {
        FQueued = false;
        FMain.ShowScene(FStart.WithViewOf(FMain.Scene()));
    } else {
        Apply();
    }
    ReleasePlane();
    const TGrabTarget Dragged = FTarget;
    FTarget = gtNone;
    if (!Cancel)
        FMain.SceneDragged(TranslateText(Dragged == gtWireA   ? QStringLiteral("Drag of Wire A")
                                         : Dragged == gtWireB ? QStringLiteral("Drag of Wire B")
                                                              : QStringLiteral("Drag of the Side")));
}

// The view takes the offsets that held the plane, as far as its scroll range allows; its
// range is laid out for the new extent first.
void TFieldDrag::ReleasePlane()
{
    TFieldFrame Frame = CurrentFrame();
    HoldPlane(Frame);
    TDImage& View = *FMain.ScrollImageM;
    View.SetUserArea(PictureUserArea(FMain.Model()));
    View.ScrollTo(Frame.OfsX, Frame.OfsY);
    View.Invalidate();
}

void TFieldDrag::HoldPlane(TFieldFrame& Frame)
{
    if (FTarget == gtNone)
        return;
    if (Frame.Scale != FHeld.Scale) {
        FHeld = Frame;
        FHeldPlane.MinX = FMain.Model().MinX;
        FHeldPlane.MinY = FMain.Model().MinY;
        return;
    }
    const auto Shift = [&](long double HeldMin, long double Min) {
        return int(std::clamp<long double>(std::nearbyint((HeldMin - Min) * FHeld.Scale), -1e9L, 1e9L));
    };
    Frame.OfsX = FHeld.OfsX + Shift(FHeldPlane.MinX, FMain.Model().MinX);
    Frame.OfsY = FHeld.OfsY + Shift(FHeldPlane.MinY, FMain.Model().MinY);
}

std::optional<QCursor> TFieldDrag::DragCursor(QPoint P, Qt::KeyboardModifiers Modifiers) const
{
    if (FTarget != gtNone)
        return CursorOf(FTarget, FMain.Model().Alpha);
    if (Modifiers.testFlag(Qt::ShiftModifier))
        return std::nullopt;
    const TGrabTarget Target = GrabTargetAt(FMain.Model(), CurrentFrame(), P.x(), P.y());
    if (Target == gtNone)
        return std::nullopt;
    return CursorOf(Target, FMain.Model().Alpha);
}
