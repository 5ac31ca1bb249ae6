// The zoomable, scrollable picture control: it keeps zoom, offset and user area, paints its
// own scroll bars, and asks its owner to paint the visible content through OnFill.
#pragma once

#include "uDImage_Bars.h"
#include "uDImage_Layout.h"
#include "uDImage_Wheel.h"
#include "uDWinControl.h"

#include <QCursor>
#include <QTimer>

#include <array>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class TRWSettings;

// The items of the zoom menu, by tag.
enum TZoomItem {
    ziZoomIn, ziZoomOut, zi1To2, zi1To1, zi2To1, ziFitImage, ziFitWidth, ziFitHeight, ziZoomTo,
    ziCenter, ziGrate, ziGrateColor, ziCopy, ziCount
};

// The two hand cursors of the program: open to grab, closed while dragging.
enum THandCursor { hcHandPoint = 1, hcHandPointDown = 2 };
QCursor HandCursor(THandCursor Cursor);

// Stretches SourceRect of Source onto DestRect of Dest by dropping or repeating pixels;
// destination pixels whose source lies outside Source are left as they are.
void StretchBlit(TDBitmap& Dest, const QRect& DestRect, const TDBitmap& Source, const QRect& SourceRect);

// The millisecond tick count the view measures its auto-repeat and fill rate with.
qint64 TickCount();

// An owner that lets the user drag what it paints: it may claim a left press before the view
// scrolls by hand, and then follows that drag until the release or Escape.
class TImageDragOwner {
public:
    virtual ~TImageDragOwner() = default;
    // Whether a left press at P (back-buffer pixels) starts a drag of the owner's.
    virtual bool DragPress(QPoint P, Qt::KeyboardModifiers Modifiers) = 0;
    // The mouse moved, or a modifier key changed, during the owner's drag.
    virtual void DragMove(QPoint P, Qt::KeyboardModifiers Modifiers) = 0;
    // The drag ends: the button is released, or Escape (Cancel) asks to put things back.
    virtual void DragEnd(bool Cancel) = 0;
    // The cursor the owner wants at P during its drag or with no button held; none leaves the
    // view's own.
    virtual std::optional<QCursor> DragCursor(QPoint P, Qt::KeyboardModifiers Modifiers) const = 0;
};

class TDImage : public TDWinControl {
public:
    explicit TDImage(QWidget* Parent = nullptr);
    ~TDImage() override;

    // Zoom: content pixels per user unit. SetZoom keeps the offset and raises no event.
    double Zoom() const { return TargetZoom; }
    virtual void SetZoom(double Value);
    // Changes the zoom keeping the middle of the visible area, raises OnZoomChange; the
    // caller repaints.
    void ZoomAroundCenter(double Value);

    bool EnableZoom() const { return FEnableZoom; }
    void SetEnableZoom(bool Value) { FEnableZoom = Value; }
    TDisplayMode DisplayMode() const { return FDisplayMode; }
    void SetDisplayMode(TDisplayMode Value);
    bool DrawFPS() const { return FDrawFPS; }
    void SetDrawFPS(bool Value) { Change(FDrawFPS, Value); }
    bool HandScroll() const { return FHandScroll; }
    void SetHandScroll(bool Value) { FHandScroll = Value; }
    bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool Value) { Change(FHotTrack, Value); }
    // Blocks wheel zooming, for an owner that zooms by other means.
    bool LockZoom() const { return FLockZoom; }
    void SetLockZoom(bool Value) { FLockZoom = Value; }
    // The "Center" option: held and stored; a picture smaller than the view is not centred.
    bool Center() const { return FCenter; }
    void SetCenter(bool Value) { FCenter = Value; }
    bool Grate() const { return FGrate; }
    void SetGrate(bool Value) { Change(FGrate, Value); }
    TColor GrateColor() const { return FGrateColor; }
    void SetGrateColor(TColor Value) { Change(FGrateColor, Value); }
    QCursor AreaCursor() const { return FAreaCursor; }
    void SetAreaCursor(const QCursor& Value);

    // A picture shown 1:1 in user coordinates; the view does not own it.
    TDBitmap* UserBitmap() const { return FUserBitmap; }
    void SetUserBitmap(TDBitmap* Value);
    // The source of the last user-bitmap blit: the reduced copy below zoom 1.
    const TDBitmap* SmallerBitmap() const { return BmpS; }
    // Drops the reduced copy after the owner changed the user bitmap's pixels, and repaints.
    void UserBitmapChanged();

    // The logical rectangle shown, inclusive; a change recomputes the layout at once.
    QRect UserArea() const { return FUserArea; }
    void SetUserArea(const QRect& Value);
    int NowMaxWidth() const { return FLayout.NowMaxWidth; }
    int NowMaxHeight() const { return FLayout.NowMaxHeight; }
    const TImageLayout& Layout() const { return FLayout; }
    const TScrollBars& ScrollBars() const { return FBars; }
    // Thickness of the view's scroll bars from the style, known before the first paint.
    int ScrollBarExtent() const;

    // The content pixel shown at screen column 0 / row 0: what a fill handler uses.
    int OfsX() const { return FOfsX + CenterOffset.x(); }
    int OfsY() const { return FOfsY + CenterOffset.y(); }
    QPoint GetOffset() const { return {OfsX(), OfsY()}; }
    QPoint GetImageOffset() const { return {FOfsX, FOfsY}; }
    // Source rectangle of the last user-bitmap blit.
    QRect GetDisplayedArea() const;

    // Screen point to user coordinates, and user coordinates to screen points.
    QPointF SToL(QPoint P) const;
    QPointF GetFloPoint(double X, double Y) const;
    QPoint GetPoint(double X, double Y) const;
    int GetPosX(int X) const;
    int GetPosY(int Y) const;

    // Clamps an offset pair against the layout as last computed.
    void OffsetRange(int& NOfsX, int& NOfsY) const;
    void ScrollTo(int NOfsX, int NOfsY);
    void ScrollTo(QPoint Offset) { ScrollTo(Offset.x(), Offset.y()); }
    // Scrolls the least needed to show a rectangle given in content pixels.
    void OffsetOnRect(const QRect& Rect);
    virtual void PageDownUp(int N);
    virtual void PageLeftRight(int N);
    virtual void LineDownUp(int N);
    virtual void LineLeftRight(int N);
    virtual void CursorDownUp(int N);
    virtual void ScrollHome();
    virtual void ScrollEnd();
    // Zooms so that the whole user area fits the view; the display mode stays.
    void FitImage();

    // Builds the zoom popup menu and enables zooming; with Zoom1 the items are mirrored under it.
    void CreateZoom(QMenu* Zoom1 = nullptr);
    // Checks and enables the zoom items for the present zoom, mode and options, mirror included.
    void UpdateZoomMenu();
    // The zoom popup; null until CreateZoom.
    QMenu* PopupMenu() const { return FPopupMenu; }
    QAction* ZoomItem(TZoomItem Item) const { return M[Item]; }
    // What a zoom item does, then a repaint.
    void ZoomMenuClick(int Tag);

    // Reads (Save false) or writes the view state in the section "<parent>.<name>".
    void Serialize(TRWSettings& IniFile, bool Save);
    // Puts the back buffer, bars included, on the clipboard.
    void ToClipboard();

    // Raised once per fill to paint the visible content into Bitmap (already filled with
    // Color); it may call SetUserArea.
    TNotifyEvent OnFill;
    TNotifyEvent OnZoomChange;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    // What assistive technology reads of the picture: what it shows, and the read-out at the
    // place the user points at; without a handler, nothing.
    std::function<QString()> OnDescribe;
    std::function<QString()> OnReadOut;
    // Tells assistive technology that the description or the read-out changed.
    void AccessibleChanged();

    // The picture keys for a view that shows one picture: Shift+arrows scroll by a page, + and -
    // zoom about the centre, Home fits, Ctrl+arrows (with Shift ten times as far) move the
    // keyboard cursor, a cross the owner reads the picture at; and a focus frame.
    bool PictureKeys() const { return FPictureKeys; }
    void SetPictureKeys(bool Value) { Change(FPictureKeys, Value); }
    // The keyboard cursor in back-buffer pixels; none until a Ctrl+arrow places it.
    std::optional<QPoint> KeyCursor() const { return FKeyCursor; }
    // Raised when the keyboard cursor moves or the view is resized under it.
    TNotifyEvent OnKeyCursorMove;

    // The owner whose drawn objects the left button drags; null for none. It must outlive the
    // view or be taken away first.
    void SetDragOwner(TImageDragOwner* Owner);
    // True while a press claimed by the drag owner is held.
    bool OwnerDragging() const { return FOwnerDrag; }

    TMouseAction MouseWhere() const { return FMouseWhere; }
    TMouseAction MouseAction() const { return FMouseAction; }
    bool MouseOn() const { return FMouseOn; }
    // Mouse position in user coordinates, while zooming is enabled.
    QPointF UserMouseFlo() const { return FUserMouseFlo; }
    QPoint UserMouse() const { return FUserMouse; }
    // Last measured fill rate in thousandths of a frame per second.
    quint32 FPS() const { return FFillRate.FPS; }

protected:
    void FillBitmap() override;

    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;

private:
    TViewMetrics Metrics() const;
    void ComputeLayout();
    void FillContent();
    bool ApplyStoredOffset();
    void ApplyDisplayMode();
    void PrepareUserBitmap();
    void DrawUserBitmap();
    void DrawGrate();
    void RaiseFill();
    void DrawFillRate();

    // Picture keys and the keyboard cursor (uDImage_Keys.cpp).
    bool PictureKey(const QKeyEvent& Event);
    void MoveKeyCursor(int DX, int DY);
    void PaintKeyCursor();
    void PaintFocusFrame();

    // Zoom menu (uDImage_Zoom.cpp).
    void MirrorZoomMenu();
    void ZoomToDialog();
    void GrateColorDialog();

    // Scroll bars (uDImage_BarsPaint.cpp).
    struct TBarBackground {
        QRect Rect;       // the strip of the back buffer under a bar
        TDBitmap Pixels;  // the picture there before the bar was painted
    };
    void PaintScrollBars();
    void PaintBars();
    void RepaintScrollBars();
    void SaveUnderBar(TBarBackground& Under, const QRect& Rect);
    void RestoreUnderBar(const TBarBackground& Under);
    void PaintHorzBar();
    void PaintVertBar();
    void PaintThumb(TMouseAction Part, bool Horizontal);
    void PaintTrack(TMouseAction Part, bool Horizontal);
    void PaintArrow(TMouseAction Part, TArrowOrient Orient);

    // Input (uDImage_Input.cpp).
    void LeftPress(int X, int Y);
    bool ShiftJump(TMouseAction Where, int X, int Y);
    void StartAutoRepeat(TMouseAction Where);
    void AutoRepeatTick();
    void AutoRepeatStep();
    void StopAutoRepeat();
    QPoint DragOffset(int X, int Y) const;
    void UpdateCursor();
    void SetMouseWhere(TMouseAction Where);
    void WheelZoom(int Delta);
    void WheelScroll(int Delta, bool Pages);

    // The drag owner's part of the input (uDImage_Drag.cpp).
    bool OwnerPress(QPoint P);
    bool OwnerMove(QPoint P, Qt::MouseButtons Buttons, Qt::KeyboardModifiers Modifiers);
    bool OwnerKey(const QKeyEvent& Event, bool Pressed);
    void EndOwnerDrag(bool Cancel);
    void AskOwnerCursor(QPoint P, Qt::KeyboardModifiers Modifiers);

    // View state.
    bool FPictureKeys = false;
    std::optional<QPoint> FKeyCursor;
    QCursor FAreaCursor;
    TDisplayMode FDisplayMode = dmCustom;
    Qt::KeyboardModifiers FShiftState;
    bool FHandScroll = false;
    bool FHotTrack = true;
    bool FDrawFPS = false;
    bool FEnableZoom = false;
    bool FLockZoom = false;
    bool FCenter = true;
    bool FGrate = false;
    TColor FGrateColor = clWhite;
    QRect FUserArea{QPoint(0, 0), QPoint(0, 0)};  // all zero: one user unit
    double TargetZoom = 1;
    double ActualZoom = 1;
    int FOfsX = 0;
    int FOfsY = 0;
    std::optional<QPoint> FStoredOffset;  // read from the settings, not yet laid out
    QPoint CenterOffset;
    TImageLayout FLayout;
    TScrollBars FBars;
    TBarBackground FUnderHorzBar;
    TBarBackground FUnderVertBar;

    // Zoom menu.
    QMenu* FPopupMenu = nullptr;
    QMenu* ZoomMenu = nullptr;
    std::array<QAction*, ziCount> M{};

    // User bitmap.
    TDBitmap* FUserBitmap = nullptr;
    const TDBitmap* BmpS = nullptr;
    std::unique_ptr<TDBitmap> BmpSourceS;
    TSourceBlit FBlit;

    TFillRate FFillRate;

    // Mouse.
    int MouseX = 0, MouseY = 0;
    int LMouseX = 0, LMouseY = 0;
    int BOfsX = 0, BOfsY = 0;
    bool SmallMovement = false;
    bool MouseL = false, MouseM = false, MouseR = false;
    bool FMouseOn = false;
    TMouseAction FMouseAction = mwNone;
    TMouseAction FMouseWhere = mwNone;
    QPoint FUserMouse;
    QPointF FUserMouseFlo;
    TWheelAccumulator FWheel;

    // The drag owner, its drag and the cursor it asked for last.
    TImageDragOwner* FDragOwner = nullptr;
    bool FOwnerDrag = false;
    QPoint FOwnerPoint;
    std::optional<QCursor> FOwnerCursor;

    // Auto-repeat of a held arrow or track.
    QTimer FRepeatTimer;
    qint64 FRepeatDue = 0;
    bool FRepeatFirst = true;
};
