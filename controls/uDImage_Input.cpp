// What the user does to the image view directly: hand dragging, the bars' thumbs, arrows and
// tracks with their auto-repeat, the wheel, the keys and the mouse cursor.
#include "uDImage.h"

#include "uColor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cstdlib>

namespace {

// Steps of the auto-repeat: a pause before the second step, then a quick rhythm.
constexpr qint64 RepeatFirstDelay = 400;
constexpr qint64 RepeatDelay = 40;
constexpr int LineStep = 24;
// Ctrl+wheel zooms by the fourth root of 2 per notch.
constexpr double WheelZoomFactor = 1.189207115002721066;

int Clamp32(qint64 X)
{
    return int(std::clamp<qint64>(X, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QPoint PosOf(const QMouseEvent* Event)
{
    return Event->position().toPoint();
}

}  // namespace

void TDImage::enterEvent(QEnterEvent* Event)
{
    TDWinControl::enterEvent(Event);
    FMouseOn = true;
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TDImage::leaveEvent(QEvent* Event)
{
    TDWinControl::leaveEvent(Event);
    FMouseOn = false;
    SetMouseWhere(mwNone);
    if (!FOwnerDrag)
        FOwnerCursor.reset();
    if (OnMouseLeave)
        OnMouseLeave(this);
}

// A hot bar part lights up, so a change of the part under the mouse repaints.
void TDImage::SetMouseWhere(TMouseAction Where)
{
    if (Where == FMouseWhere)
        return;
    const bool Repaint = FHotTrack && (IsBarPart(Where) || IsBarPart(FMouseWhere));
    FMouseWhere = Where;
    if (Repaint)
        RepaintScrollBars();
}

void TDImage::mousePressEvent(QMouseEvent* Event)
{
    FShiftState = Event->modifiers();
    setFocus(Qt::MouseFocusReason);
    // A drag whose release never came (the window lost the mouse) ends before the next press.
    if (FOwnerDrag)
        EndOwnerDrag(false);
    const QPoint P = PosOf(Event);
    MouseX = LMouseX = P.x();
    MouseY = LMouseY = P.y();
    SmallMovement = false;
    switch (Event->button()) {
    case Qt::LeftButton:
        LeftPress(P.x(), P.y());
        break;
    case Qt::RightButton:
        MouseR = true;
        break;
    case Qt::MiddleButton:
        MouseM = true;
        break;
    default:
        break;
    }
}

void TDImage::LeftPress(int X, int Y)
{
    MouseL = true;
    const TMouseAction Where = MouseWhereAt(FBars, X, Y);
    if (Where == mwScroll && OwnerPress({X, Y}))
        return;
    if (FShiftState.testFlag(Qt::ShiftModifier) && ShiftJump(Where, X, Y)) {
        UpdateCursor();
        return;
    }
    switch (Where) {
    case mwScroll:
        if ((FLayout.MaxOfsX < 1 && FLayout.MaxOfsY < 1) || !(FHandScroll || FShiftState.testFlag(Qt::ShiftModifier))) {
            FMouseAction = mwNone;
        } else {
            FMouseAction = mwScroll;
            // The grabbed content point, which then follows the mouse.
            MouseX = X + FOfsX;
            MouseY = Y + FOfsY;
        }
        break;
    case mwScrollH:
        FMouseAction = mwScrollH;
        MouseX = X;
        BOfsX = FOfsX;
        RepaintScrollBars();
        break;
    case mwScrollV:
        FMouseAction = mwScrollV;
        MouseY = Y;
        BOfsY = FOfsY;
        RepaintScrollBars();
        break;
    default:
        StartAutoRepeat(Where);
        return;
    }
    UpdateCursor();
}

// Shift and a press on a thumb or a track jumps there at once.
bool TDImage::ShiftJump(TMouseAction Where, int X, int Y)
{
    const TViewMetrics& V = FBars.View;
    const int TrackH = HorzTrackLength(FBars);
    const int TrackV = VertTrackLength(FBars);
    if ((Where == mwScrollH || Where == mwScrollHD2 || Where == mwScrollHU2) && TrackH > 0) {
        ScrollTo(Clamp32(RoundDiv<qint64>(qint64(X - V.ScrollBarVWidth) * FLayout.MaxOfsX, TrackH)), FOfsY);
    } else if ((Where == mwScrollV || Where == mwScrollVD2 || Where == mwScrollVU2) && TrackV > 0) {
        ScrollTo(FOfsX, Clamp32(RoundDiv<qint64>(qint64(Y - V.ScrollBarHHeight) * FLayout.MaxOfsY, TrackV)));
    } else {
        return false;
    }
    ComputeLayout();
    return true;
}

// A held arrow or track scrolls at once, then after a pause in a quick rhythm, for as long as
// the part under the press point is the pressed part. The timer keeps the event loop running
// in between, so paints, moves and the release are handled while the button is held.
void TDImage::StartAutoRepeat(TMouseAction Where)
{
    FMouseAction = Where;
    FRepeatDue = TickCount();
    FRepeatFirst = true;
    FRepeatTimer.start(1);
}

void TDImage::AutoRepeatTick()
{
    const qint64 Now = TickCount();
    while (FMouseWhere == FMouseAction && FRepeatDue < Now) {
        AutoRepeatStep();
        FRepeatDue += FRepeatFirst ? RepeatFirstDelay : RepeatDelay;
        FRepeatFirst = false;
    }
    if (FMouseWhere != FMouseAction) {
        StopAutoRepeat();
        return;
    }
    FRepeatTimer.start(int(std::clamp<qint64>(FRepeatDue - Now, 1, RepeatDelay)));
}

void TDImage::AutoRepeatStep()
{
    const bool Track = IsTrackPart(FMouseAction);
    const int StepH = Track ? FLayout.NowMaxWidth : LineStep;
    switch (FMouseAction) {
    case mwScrollHD:
    case mwScrollHD2: ScrollTo(Clamp32(qint64(FOfsX) - StepH), FOfsY); break;
    case mwScrollHU:
    case mwScrollHU2: ScrollTo(Clamp32(qint64(FOfsX) + StepH), FOfsY); break;
    case mwScrollVD: LineDownUp(-1); break;
    case mwScrollVU: LineDownUp(1); break;
    case mwScrollVD2: PageDownUp(-1); break;
    case mwScrollVU2: PageDownUp(1); break;
    default: break;
    }
    ComputeLayout();
    // The press point, not the mouse: a track press stops when the thumb reaches it.
    FBars = PlaceScrollBars(FLayout, FBars.View, {FOfsX, FOfsY});
    SetMouseWhere(MouseWhereAt(FBars, MouseX, MouseY));
}

void TDImage::StopAutoRepeat()
{
    FRepeatTimer.stop();
    FMouseAction = mwNone;
    RepaintScrollBars();
}

void TDImage::mouseMoveEvent(QMouseEvent* Event)
{
    const QPoint P = PosOf(Event);
    const int X = P.x(), Y = P.y();
    if (OwnerMove(P, Event->buttons(), Event->modifiers()))
        return;
    if (X == LMouseX && Y == LMouseY)
        return;
    // A press does not become a drag before the mouse has moved 8 pixels.
    if (!SmallMovement && std::abs(X - LMouseX) < 8 && std::abs(Y - LMouseY) < 8)
        return;
    SmallMovement = true;
    if (FMouseAction == mwNone) {
        SetMouseWhere(MouseWhereAt(FBars, X, Y));
        if (!Event->buttons().testFlag(Qt::LeftButton))
            UpdateCursor();
    }
    if (FEnableZoom && (FMouseAction == mwNone || FMouseAction == mwScroll)) {
        FUserMouseFlo = SToL(P);
        FUserMouse = QPoint(int(std::trunc(FUserMouseFlo.x())), int(std::trunc(FUserMouseFlo.y())));
    }
    ScrollTo(DragOffset(X, Y));
    LMouseX = X;
    LMouseY = Y;
}

QPoint TDImage::DragOffset(int X, int Y) const
{
    const int TrackH = HorzTrackLength(FBars);
    const int TrackV = VertTrackLength(FBars);
    switch (FMouseAction) {
    case mwScroll:
        return {MouseX - X, MouseY - Y};
    case mwScrollH:
        if (TrackH > 0)
            return {Clamp32(BOfsX + RoundDiv<qint64>(qint64(FLayout.UserWidth) * (X - MouseX), TrackH)), FOfsY};
        break;
    case mwScrollV:
        if (TrackV > 0)
            return {FOfsX, Clamp32(BOfsY + RoundDiv<qint64>(qint64(FLayout.UserHeight) * (Y - MouseY), TrackV))};
        break;
    default:
        break;
    }
    return {FOfsX, FOfsY};
}

void TDImage::mouseReleaseEvent(QMouseEvent* Event)
{
    switch (Event->button()) {
    case Qt::LeftButton:
        MouseL = false;
        if (FOwnerDrag) {
            EndOwnerDrag(false);
        } else if (FMouseAction == mwScroll) {
            FMouseAction = mwNone;
        } else if (FMouseAction != mwNone) {
            FRepeatTimer.stop();
            FMouseAction = mwNone;
            RepaintScrollBars();
        }
        break;
    case Qt::RightButton:
        MouseR = false;
        break;
    case Qt::MiddleButton:
        MouseM = false;
        break;
    default:
        break;
    }
    const QPoint P = PosOf(Event);
    SetMouseWhere(MouseWhereAt(FBars, P.x(), P.y()));
    FShiftState = Event->modifiers();
    UpdateCursor();
}

void TDImage::UpdateCursor()
{
    const bool CanScroll = FLayout.UserWidth > FLayout.NowMaxWidth || FLayout.UserHeight > FLayout.NowMaxHeight;
    if (IsBarPart(FMouseWhere))
        setCursor(Qt::ArrowCursor);
    else if (FOwnerCursor)
        setCursor(*FOwnerCursor);
    else if ((FHandScroll || FShiftState.testFlag(Qt::ShiftModifier)) && CanScroll)
        setCursor(HandCursor(MouseL ? hcHandPointDown : hcHandPoint));
    else
        setCursor(FAreaCursor);
}

void TDImage::wheelEvent(QWheelEvent* Event)
{
    Event->accept();
    // A horizontal wheel (or Qt's transposition of one) still scrolls; a zero delta is the
    // end of a touch-pad gesture and means nothing.
    const QPoint Angle = Event->angleDelta();
    const int Delta = Angle.y() != 0 ? Angle.y() : Angle.x();
    if (Delta == 0)
        return;
    const Qt::KeyboardModifiers Mods = Event->modifiers();
    if (Mods.testFlag(Qt::ControlModifier)) {
        if (FEnableZoom && !FLockZoom)
            WheelZoom(Delta);
    } else if (!Mods.testFlag(Qt::AltModifier)) {
        WheelScroll(Delta, Mods.testFlag(Qt::ShiftModifier));
    }
}

void TDImage::WheelZoom(int Delta)
{
    const qint64 Notches = FWheel.Take(wkZoom, Delta);
    if (Notches == 0)
        return;
    double Zoom = TargetZoom;
    for (qint64 I = 0; I < std::abs(Notches); ++I)
        Zoom = Notches > 0 ? Zoom * WheelZoomFactor : Zoom / WheelZoomFactor;
    FDisplayMode = dmCustom;
    ZoomAroundCenter(Zoom);
    Invalidate();
}

void TDImage::WheelScroll(int Delta, bool Pages)
{
    const bool Horizontal = IsHorzBarPart(FMouseWhere);
    // Qt has no setting for a page per notch; Shift asks for one.
    if (Pages) {
        const int K = Clamp32(-FWheel.Take(wkPages, Delta));
        Horizontal ? PageLeftRight(K) : PageDownUp(K);
        return;
    }
    // Counted in lines, so that a fraction of a notch may already move a line.
    const qint64 Lines = FWheel.Take(wkLines, qint64(std::max(QApplication::wheelScrollLines(), 0)) * Delta);
    const int Direction = Lines > 0 ? -1 : 1;
    for (qint64 I = 0; I < std::abs(Lines); ++I)
        Horizontal ? LineLeftRight(Direction) : LineDownUp(Direction);
}

void TDImage::keyPressEvent(QKeyEvent* Event)
{
    FShiftState = Event->modifiers();
    if (OwnerKey(*Event, true))
        return;
    UpdateCursor();
    const Qt::KeyboardModifiers Mods = Event->modifiers() & ~Qt::KeypadModifier;
    if (Mods == Qt::ControlModifier && Event->key() == Qt::Key_C) {
        ToClipboard();
        return;
    }
    if (FPictureKeys && PictureKey(*Event))
        return;
    if (Mods != Qt::NoModifier) {
        TDWinControl::keyPressEvent(Event);
        return;
    }
    switch (Event->key()) {
    case Qt::Key_PageUp: PageDownUp(-1); break;
    case Qt::Key_PageDown: PageDownUp(1); break;
    case Qt::Key_End: ScrollEnd(); break;
    case Qt::Key_Home: ScrollHome(); break;
    case Qt::Key_Left: LineLeftRight(-1); break;
    case Qt::Key_Up: LineDownUp(-1); break;
    case Qt::Key_Right: LineLeftRight(1); break;
    case Qt::Key_Down: LineDownUp(1); break;
    default: TDWinControl::keyPressEvent(Event); break;
    }
}

void TDImage::keyReleaseEvent(QKeyEvent* Event)
{
    FShiftState = Event->modifiers();
    OwnerKey(*Event, false);
    UpdateCursor();
    TDWinControl::keyReleaseEvent(Event);
}
