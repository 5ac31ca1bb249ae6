// Base of the library's painted controls: a back buffer of the client size that is refilled
// once when dirty and copied to the screen in one block.
#pragma once

#include "uDBitmap.h"

#include <QWidget>

#include <functional>

// An event that tells its handler only who raised it.
using TNotifyEvent = std::function<void(QObject* Sender)>;
// A button pressed or released at (X, Y) of the control, with the modifier keys held.
using TMouseEvent =
    std::function<void(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)>;
// The mouse moved to (X, Y) of the control.
using TMouseMoveEvent = std::function<void(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y)>;

// Anything that has a background colour its painted children can take over.
class TColorOwner {
public:
    virtual ~TColorOwner() = default;
    virtual TColor Color() const = 0;
};

class TDWinControl : public QWidget, public TColorOwner {
public:
    explicit TDWinControl(QWidget* Parent = nullptr);

    // The back buffer: exactly the client size after a fill.
    TDBitmap& Bitmap() { return FBitmap; }
    const TDBitmap& Bitmap() const { return FBitmap; }
    bool IsFocused() const { return FFocused; }

    // The background colour; with ParentColor the colour of the nearest painted ancestor.
    TColor Color() const override;
    void SetColor(TColor Value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool Value);

    // Marks the back buffer for refilling and asks for a paint; any number of calls before the
    // next paint cost one fill.
    void Invalidate();

    // Called at the end of each paint, once the back buffer is copied to the window.
    TNotifyEvent OnPainted;

protected:
    // Stores a changed property value and repaints; an equal value changes nothing.
    template <typename T>
    void Change(T& Field, const T& Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        Invalidate();
    }

    // Sizes the back buffer to the client area filled with Color; derived controls call it
    // first and then paint their content.
    virtual void FillBitmap();
    // The back buffer waits for a refill before the next paint.
    bool NeedFill() const { return FNeedFill; }

    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

private:
    TDBitmap FBitmap;
    bool FNeedFill = true;
    bool FFocused = false;
    TColor FColor = clBtnFace;
    bool FParentColor = false;
};

// The colour a control standing in Widget takes with ParentColor: that of the nearest
// colour owner above it (painted control or form), else the button face.
TColor ParentColorOf(const QWidget* Widget);
