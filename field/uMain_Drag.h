// Dragging the wires and the wedge's second side in the main window's picture: each position
// is a new scene that the window shows as if its values had been typed, the model, the picture
// and the Results window follow, Escape puts the scene of the press back, and the release makes
// the drag one step of the history.
#pragma once

#include "uMain_Grab.h"

#include "uDImage.h"
#include "uScene.h"

#include <QString>


class TfMain;

class TFieldDrag : public TImageDragOwner {
public:
    explicit TFieldDrag(TfMain& Main);

    bool DragPress(QPoint P, Qt::KeyboardModifiers Modifiers) override;
    void DragMove(QPoint P, Qt::KeyboardModifiers Modifiers) override;
    void DragEnd(bool Cancel) override;
    std::optional<QCursor> DragCursor(QPoint P, Qt::KeyboardModifiers Modifiers) const override;

    // During a drag the plane stays on the screen where it was at the press, however the
    // extent of the charges changes, so that the dragged object stays under the mouse: the
    // frame's offsets are set to hold it. A new zoom holds the plane where it then lies.
    void HoldPlane(TFieldFrame& Frame);

private:
    TFieldFrame CurrentFrame() const;
    // Puts the newest mouse position into the scene and shows it, rebuilding the model once.
    void Apply();
    void ApplyWire(int Wire, const TPoint& Under);
    void SetText(int Parameter, long double Value, int Decimals);
    // Hands the held place of the plane over to the view's own offsets.
    void ReleasePlane();

    TfMain& FMain;
    TGrabTarget FTarget = gtNone;
    // The frame and the extent the plane had at the press (only the extent of this model).
    TFieldFrame FHeld;
    TFieldModel FHeldPlane;
    // From the world point under the press to the grabbed wire's centre.
    TPoint FGrab;
    // The scene at the press, for Escape, and the scene the drag has made.
    TScene FStart, FDragged;
    // The newest mouse position, applied once however many moves arrived meanwhile.
    QPoint FPoint;
    Qt::KeyboardModifiers FModifiers;
    bool FQueued = false;
};
