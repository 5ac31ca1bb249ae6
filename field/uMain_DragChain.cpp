/*
 * The press picks which of two owners gets the rest of the drag: it sets two flags, at most one
 * true, that route later moves and the end.
 */
#include "uMain_DragChain.h"

bool TChainedDragOwner::DragPress(QPoint P, Qt::KeyboardModifiers Modifiers)
{
    FOwn = OwnPress(P, Modifiers);
    FNextDragging = !FOwn && FNext.DragPress(P, Modifiers);
    return FOwn || FNextDragging;
}

void TChainedDragOwner::DragMove(QPoint P, Qt::KeyboardModifiers Modifiers)
{
    if (FOwn)
        OwnMove(P);
    else if (FNextDragging)
        FNext.DragMove(P, Modifiers);
}

void TChainedDragOwner::DragEnd(bool Cancel)
{
    if (FOwn)
        OwnEnd(Cancel);
    else if (FNextDragging)
        FNext.DragEnd(Cancel);
    // Cleared only after the handlers, so OwnDragging() still holds inside OwnEnd.
    FOwn = FNextDragging = false;
}

std::optional<QCursor> TChainedDragOwner::DragCursor(QPoint P, Qt::KeyboardModifiers Modifiers) const
{
    // While the next owner drags, OwnCursor is not asked, so it cannot override that drag's
    // cursor.
    if (FNextDragging)
        return FNext.DragCursor(P, Modifiers);
    if (std::optional<QCursor> Own = OwnCursor(P, Modifiers))
        return Own;
    return FNext.DragCursor(P, Modifiers);
}

TPictureTool::TPictureTool(QAction& Item, const TFieldModel& Model, std::function<TFieldFrame()> Frame,
                           TImageDragOwner& Next)
    : TChainedDragOwner(Next), FItem(Item), FModel(Model), FFrame(std::move(Frame))
{
}

TPoint TPictureTool::WorldAt(QPoint P) const
{
    // The frame is fetched anew on each call, not kept from the press.
    return ScreenToWorld(FModel, FFrame(), P.x(), P.y());
}
