// The profile segment on the main window's picture: drawn by a drag after View > "Profile" or
// by a Shift + drag at any time, its end points dragged afterwards, and a marker on it that
// follows the Profile window's mouse.
#pragma once

#include "uMain_Picture.h"

#include "uMain_DragChain.h"

#include <functional>
#include <optional>

class QAction;
class TDBitmap;
class TRWSettings;

struct TSegment {
    bool Drawn = false;
    TPoint P[2];
};

class TProfileTool : public TPictureTool {
public:
    // Item is the checkable menu item of the Profile window; Next takes every other press.
    TProfileTool(QAction& Item, const TFieldModel& Model, std::function<TFieldFrame()> Frame, TImageDragOwner& Next);

    const TSegment& Segment() const { return FSegment; }
    // The next plain drag draws a new segment.
    void DrawNext() { FDrawNext = true; }
    // The distance along the segment of the point nearest to P, when P lies within a few pixels
    // of the segment; none otherwise.
    std::optional<double> DistanceAlong(QPoint P) const;
    // The marker at a distance along the segment; none hides it.
    void SetMarker(std::optional<double> S);
    std::optional<double> Marker() const { return FMarker; }
    void Paint(TDBitmap& Bitmap, const TFieldFrame& Frame) const;
    void RWOptions(TRWSettings& Settings, bool Save);

    // Called whenever the segment is drawn or moved, and when the marker changes.
    std::function<void()> OnChanged;
    // Called when a Shift + drag starts a segment while the Profile window is closed.
    std::function<void()> OnDrawn;

protected:
    bool OwnPress(QPoint P, Qt::KeyboardModifiers Modifiers) override;
    void OwnMove(QPoint P) override;
    void OwnEnd(bool Cancel) override;
    std::optional<QCursor> OwnCursor(QPoint P, Qt::KeyboardModifiers Modifiers) const override;

private:
    int EndAt(QPoint P) const;
    void Changed();

    TSegment FSegment;
    std::optional<double> FMarker;
    // The end being dragged, the segment at the press for Escape.
    int FGrabbed = -1;
    TSegment FStart;
    bool FDrawNext = false;
};
