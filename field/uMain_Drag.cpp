// The main window's drag of the wires and the wedge side: values from the mouse through the
// plane as it lay at the press, written into the boxes, one model rebuild per batch of moves.
#include "uMain_Drag.h"

#include "uInputFormat.h"
#include "uMain.h"
#include "uTranslateHook.h"
#include "uOutputFormat.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace {

// The boxes of each target, in the order they are written.
std::vector<QComboBox*> BoxesOf(const TfMain& Main, TGrabTarget Target)
{
    switch (Target) {
    case gtWireA: return {Main.ComboBoxXA, Main.ComboBoxYA};
    case gtWireB: return {Main.ComboBoxXB, Main.ComboBoxYB};
    case gtSide: return {Main.ComboBoxAlpha};
    case gtNone: break;
    }
    return {};
}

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

// The picture shows the boxes only when every box converts; otherwise it shows the last valid
// values and a drag would start from something the boxes do not say.
bool TFieldDrag::InputsValid() const
{
    try {
        for (const TfMain::TParameterBox& P : FMain.FParameters)
            TfMain::ReadBox(P);
    } catch (const EConvertError&) {
        return false;
    }
    return true;
}

// Shift keeps the press for the view's own hand scroll.
bool TFieldDrag::DragPress(QPoint P, Qt::KeyboardModifiers Modifiers)
{
    if (Modifiers.testFlag(Qt::ShiftModifier) || !InputsValid())
        return false;
    const TFieldFrame Frame = CurrentFrame();
    const TGrabTarget Target = GrabTargetAt(FMain.FModel, Frame, P.x(), P.y());
    if (Target == gtNone)
        return false;
    FTarget = Target;
    FHeld = Frame;
    FHeldPlane.MinX = FMain.FModel.MinX;
    FHeldPlane.MinY = FMain.FModel.MinY;
    if (Target != gtSide) {
        const TPoint Under = ScreenToWorld(FHeldPlane, FHeld, P.x(), P.y());
        const TPoint Wire = FMain.FModel.Wires[Target == gtWireA ? 0 : 1].P;
        FGrab = {Wire.X - Under.X, Wire.Y - Under.Y};
    }
    FStartTexts.clear();
    for (QComboBox* Box : BoxesOf(FMain, Target))
        FStartTexts.emplace_back(Box, Box->currentText());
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
        SetBox(FMain.ComboBoxAlpha, SideAngle(Under, FModifiers.testFlag(Qt::ControlModifier)), -AngleDecimals);
    else
        ApplyWire(FTarget == gtWireA ? 0 : 1, Under);
    FMain.TypedIntoBox();
}

void TFieldDrag::ApplyWire(int Wire, const TPoint& Under)
{
    const std::vector<QComboBox*> Boxes = BoxesOf(FMain, Wire == 0 ? gtWireA : gtWireB);
    const int Decimals = PixelDecimals(FHeld.Scale);
    SetBox(Boxes[0], Under.X + FGrab.X, Decimals);
    SetBox(Boxes[1], Under.Y + FGrab.Y, Decimals);
}

// Writes Value rounded to |Decimals| places and kept within the box's limits, in the user's
// number format; a negative Decimals drops trailing zeros. The box raises no change of its
// own: the caller rebuilds once for all boxes.
void TFieldDrag::SetBox(QComboBox* Box, long double Value, int Decimals)
{
    for (const TfMain::TParameterBox& P : FMain.FParameters)
        if (P.Box == Box)
            Value = std::clamp(Value, P.Min, P.Max);
    const qint64 Scaled = ScaledToDecimals(Value, std::abs(Decimals));
    // A grouping separator would make the box's text harder to read back and edit.
    UseThousandSeparator = false;
    const QString Text = Int64ToText(Scaled, Decimals, ofDisplay);
    UseThousandSeparator = true;
    const QSignalBlocker Blocker(Box);
    Box->setEditText(Text);
    Box->lineEdit()->setCursorPosition(0);
}

void TFieldDrag::DragEnd(bool Cancel)
{
    if (FTarget == gtNone)
        return;
    if (Cancel) {
        FQueued = false;
        for (const auto& [Box, Text] : FStartTexts) {
            const QSignalBlocker Blocker(Box);
            Box->setEditText(Text);
        }
        FMain.TypedIntoBox();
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
    View.SetUserArea(PictureUserArea(FMain.FModel));
    View.ScrollTo(Frame.OfsX, Frame.OfsY);
    View.Invalidate();
}

void TFieldDrag::HoldPlane(TFieldFrame& Frame)
{
    if (FTarget == gtNone)
        return;
    if (Frame.Scale != FHeld.Scale) {
        FHeld = Frame;
        FHeldPlane.MinX = FMain.FModel.MinX;
        FHeldPlane.MinY = FMain.FModel.MinY;
        return;
    }
    const auto Shift = [&](long double HeldMin, long double Min) {
        return int(std::clamp<long double>(std::nearbyint((HeldMin - Min) * FHeld.Scale), -1e9L, 1e9L));
    };
    Frame.OfsX = FHeld.OfsX + Shift(FHeldPlane.MinX, FMain.FModel.MinX);
    Frame.OfsY = FHeld.OfsY + Shift(FHeldPlane.MinY, FMain.FModel.MinY);
}

std::optional<QCursor> TFieldDrag::DragCursor(QPoint P, Qt::KeyboardModifiers Modifiers) const
{
    if (FTarget != gtNone)
        return CursorOf(FTarget, FMain.FModel.Alpha);
    if (Modifiers.testFlag(Qt::ShiftModifier))
        return std::nullopt;
    const TGrabTarget Target = GrabTargetAt(FMain.FModel, CurrentFrame(), P.x(), P.y());
    if (Target == gtNone)
        return std::nullopt;
    return CursorOf(Target, FMain.FModel.Alpha);
}
