// The drag owner's part of the image view's input: a left press the owner claims is its drag
// and not a hand scroll; moves, modifier keys, the release and Escape then go to the owner.
#include "uDImage.h"

#include <QKeyEvent>

namespace {

// The modifier a key stands for, if it is a modifier key.
std::optional<Qt::KeyboardModifier> ModifierOfKey(int Key)
{
    switch (Key) {
    case Qt::Key_Control: return Qt::ControlModifier;
    case Qt::Key_Shift: return Qt::ShiftModifier;
    case Qt::Key_Alt: return Qt::AltModifier;
    default: return std::nullopt;
    }
}

}  // namespace

// A new owner starts without a drag or a cursor of its own; the old one is not told.
void TDImage::SetDragOwner(TImageDragOwner* Owner)
{
    FDragOwner = Owner;
    FOwnerDrag = false;
    FOwnerCursor.reset();
}

// True when the owner takes the press; the view then neither scrolls nor starts a bar action.
bool TDImage::OwnerPress(QPoint P)
{
    if (!FDragOwner)
        return false;
    if (!FDragOwner->DragPress(P, FShiftState)) {
        // What the owner showed it could grab it did not take; the view's own cursor follows.
        FOwnerCursor.reset();
        return false;
    }
    FOwnerDrag = true;
    FOwnerPoint = P;
    AskOwnerCursor(P, FShiftState);
    UpdateCursor();
    return true;
}

// True when the move belongs to the owner's drag. Without a button held the owner is asked for
// its cursor at every move, so that it shows what can be grabbed before the press.
bool TDImage::OwnerMove(QPoint P, Qt::MouseButtons Buttons, Qt::KeyboardModifiers Modifiers)
{
    if (!FDragOwner)
        return false;
    FOwnerPoint = P;
    if (FOwnerDrag) {
        FDragOwner->DragMove(P, Modifiers);
        return true;
    }
    if (Buttons == Qt::NoButton) {
        AskOwnerCursor(P, Modifiers);
        UpdateCursor();
    }
    return false;
}

// True when the key belongs to the owner's drag: Escape ends it and puts things back. A modifier
// key going down or up is a move at the same place during the drag (Ctrl may change what it
// snaps to), and may change the owner's cursor before one.
bool TDImage::OwnerKey(const QKeyEvent& Event, bool Pressed)
{
    if (FOwnerDrag && Pressed && Event.key() == Qt::Key_Escape) {
        EndOwnerDrag(true);
        return true;
    }
    const std::optional<Qt::KeyboardModifier> Changed = ModifierOfKey(Event.key());
    if (!FDragOwner || !Changed)
        return false;
    // The key's own event may report the state from before it went down or up.
    Qt::KeyboardModifiers Modifiers = Event.modifiers();
    Modifiers.setFlag(*Changed, Pressed);
    if (FOwnerDrag)
        FDragOwner->DragMove(FOwnerPoint, Modifiers);
    else if (FMouseOn)
        AskOwnerCursor(FOwnerPoint, Modifiers);
    return false;
}

void TDImage::EndOwnerDrag(bool Cancel)
{
    FOwnerDrag = false;
    FDragOwner->DragEnd(Cancel);
    AskOwnerCursor(FOwnerPoint, FShiftState);
    UpdateCursor();
}

void TDImage::AskOwnerCursor(QPoint P, Qt::KeyboardModifiers Modifiers)
{
    FOwnerCursor = FDragOwner ? FDragOwner->DragCursor(P, Modifiers) : std::nullopt;
}
