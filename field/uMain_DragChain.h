// A drag owner of the picture that takes the presses meant for it and hands every other press,
// with the rest of its drag, to the next owner in the chain; and a tool of the picture built on it.
#pragma once

#include "uDImage.h"
#include "uMain_Picture.h"

#include <functional>

class QAction;

class TChainedDragOwner : public TImageDragOwner {
public:
    explicit TChainedDragOwner(TImageDragOwner& Next) : FNext(Next) {}

    bool DragPress(QPoint P, Qt::KeyboardModifiers Modifiers) final;
    void DragMove(QPoint P, Qt::KeyboardModifiers Modifiers) final;
    void DragEnd(bool Cancel) final;
    std::optional<QCursor> DragCursor(QPoint P, Qt::KeyboardModifiers Modifiers) const final;

protected:
    // Whether the press starts a drag of this owner's; the rest of that drag comes to OwnMove
    // and OwnEnd.
    virtual bool OwnPress(QPoint P, Qt::KeyboardModifiers Modifiers) = 0;
    virtual void OwnMove(QPoint P) = 0;
    virtual void OwnEnd(bool Cancel) = 0;
    // The owner's cursor at P, during its drag or with no button held; none asks the next.
    virtual std::optional<QCursor> OwnCursor(QPoint P, Qt::KeyboardModifiers Modifiers) const = 0;
    bool OwnDragging() const { return FOwn; }

private:
    TImageDragOwner& FNext;
    bool FOwn = false;
    bool FNextDragging = false;
};

// A chained owner that is a tool of the picture, switched by a checkable menu item, which finds
// the model's point under a pixel of the picture's present frame.
class TPictureTool : public TChainedDragOwner {
public:
    // Frame gives the picture's present frame; Next takes every press that is not the tool's.
    TPictureTool(QAction& Item, const TFieldModel& Model, std::function<TFieldFrame()> Frame, TImageDragOwner& Next);

protected:
    TPoint WorldAt(QPoint P) const;

    QAction& FItem;
    const TFieldModel& FModel;
    std::function<TFieldFrame()> FFrame;
};
