// The picture keys of the image view: paging, zooming and fitting from the keyboard, the
// keyboard cursor that stands in for the mouse, and the focus frame.
#include "uDImage.h"

#include <QKeyEvent>

#include <algorithm>

namespace {

// Pixels a Ctrl+arrow moves the keyboard cursor; with Shift ten times as far.
constexpr int CursorStep = 1, CursorLeap = 10;
// Half the length of the cross's arms.
constexpr int CrossArm = 7;

struct TArrow {
    int DX, DY;
};

std::optional<TArrow> ArrowOf(int Key)
{
    switch (Key) {
    case Qt::Key_Left: return TArrow{-1, 0};
    case Qt::Key_Right: return TArrow{1, 0};
    case Qt::Key_Up: return TArrow{0, -1};
    case Qt::Key_Down: return TArrow{0, 1};
    default: return std::nullopt;
    }
}

} // namespace

// The keys the picture adds to the view's own; false leaves the key to the view.
bool TDImage::PictureKey(const QKeyEvent& Event)
{
    const Qt::KeyboardModifiers Mods = Event.modifiers() & ~Qt::KeypadModifier;
    const std::optional<TArrow> Arrow = ArrowOf(Event.key());
    if (Arrow && Mods == Qt::ShiftModifier) {
        Arrow->DX ? PageLeftRight(Arrow->DX) : PageDownUp(Arrow->DY);
        return true;
    }
    if (Arrow && (Mods == Qt::ControlModifier || Mods == (Qt::ControlModifier | Qt::ShiftModifier))) {
        const int Step = Mods & Qt::ShiftModifier ? CursorLeap : CursorStep;
        MoveKeyCursor(Arrow->DX * Step, Arrow->DY * Step);
        return true;
    }
    // "+" is Shift+"=" on many keyboards.
    const bool Plain = Mods == Qt::NoModifier, Shifted = Mods == Qt::ShiftModifier;
    if (!FEnableZoom || !(Plain || Shifted))
        return false;
    const int Key = Event.key();
    const int Tag = Key == Qt::Key_Plus || Key == Qt::Key_Equal ? ziZoomIn
                    : Key == Qt::Key_Minus                      ? ziZoomOut
                    : Key == Qt::Key_Home && Plain              ? ziFitImage
                                                                : -1;
    if (Tag < 0)
        return false;
    ZoomMenuClick(Tag);
    return true;
}

// The first move places the cursor in the middle of the picture; it never leaves the client.
void TDImage::MoveKeyCursor(int DX, int DY)
{
    const QPoint Middle(width() / 2, height() / 2);
    const QPoint Moved = FKeyCursor ? *FKeyCursor + QPoint(DX, DY) : Middle;
    FKeyCursor = QPoint(std::clamp(Moved.x(), 0, std::max(0, width() - 1)),
                        std::clamp(Moved.y(), 0, std::max(0, height() - 1)));
    Invalidate();
    if (OnKeyCursorMove)
        OnKeyCursorMove(this);
}

// A cross of the highlight colour over a dark outline, readable on every colour scale.
void TDImage::PaintKeyCursor()
{
    if (!FKeyCursor)
        return;
    TDBitmap& B = Bitmap();
    const int X = std::min(FKeyCursor->x(), B.Width() - 1), Y = std::min(FKeyCursor->y(), B.Height() - 1);
    if (X < 0 || Y < 0)
        return;
    B.Bar(X - CrossArm, Y - 1, X + CrossArm, Y + 1, clBlack, ef16);
    B.Bar(X - 1, Y - CrossArm, X + 1, Y + CrossArm, clBlack, ef16);
    B.Line(X - CrossArm + 1, Y, X + CrossArm - 1, Y, clWhite, ef16);
    B.Line(X, Y - CrossArm + 1, X, Y + CrossArm - 1, clWhite, ef16);
}

void TDImage::PaintFocusFrame()
{
    if (!FPictureKeys || !IsFocused())
        return;
    TDBitmap& B = Bitmap();
    const int W = B.Width(), H = B.Height();
    B.Rec(0, 0, W - 1, H - 1, clHighlight, ef16);
    B.Rec(1, 1, W - 2, H - 2, clHighlight, ef16);
}
