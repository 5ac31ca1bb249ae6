// The voltmeter on the main window's picture: two probe points placed by two clicks after
// View > "Voltmeter", dragged afterwards; their potentials and difference for the read-out line
// and the Results window. Presses elsewhere go on to the picture's other drags.
#pragma once

#include "uMain_Probes.h"

#include "uMain_DragChain.h"

#include <functional>

class QAction;
class TRWSettings;

class TVoltmeter : public TPictureTool {
public:
    // Item is the checkable menu item; Frame gives the picture's present frame; Next takes
    // every press that is no probe's.
    TVoltmeter(QAction& Item, const TFieldModel& Model, std::function<TFieldFrame()> Frame, TImageDragOwner& Next);

    // The menu item was chosen: switched on, the next two clicks place the probes; switched
    // off, the probes go.
    void ItemClicked();
    const TProbes& Probes() const { return FProbes; }
    bool Active() const;
    // The voltmeter's part of the read-out line; empty while it is off.
    QString ReadOutText() const;
    void Paint(TDBitmap& Bitmap, const TFieldFrame& Frame) const;
    // The probes and whether the voltmeter is on, in the settings.
    void RWOptions(TRWSettings& Settings, bool Save);

    // Called whenever a probe is placed, moved or removed.
    std::function<void()> OnChanged;

protected:
    bool OwnPress(QPoint P, Qt::KeyboardModifiers Modifiers) override;
    void OwnMove(QPoint P) override;
    void OwnEnd(bool Cancel) override;
    std::optional<QCursor> OwnCursor(QPoint P, Qt::KeyboardModifiers Modifiers) const override;

private:
    void Changed();

    TProbes FProbes;
    // The probe being dragged, whether it is being placed, and where it was at the press.
    int FGrabbed = -1;
    bool FPlacing = false;
    TPoint FStart;
};
