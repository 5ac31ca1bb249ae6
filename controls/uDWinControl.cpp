// The fill-when-dirty paint cycle shared by the painted controls.
#include "uDWinControl.h"

#include <QPainter>

TDWinControl::TDWinControl(QWidget* Parent) : QWidget(Parent)
{
    // The control paints every pixel of its area itself, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TColor TDWinControl::Color() const
{
    return FParentColor ? ParentColorOf(this) : FColor;
}

void TDWinControl::SetColor(TColor Value)
{
    // An own colour ends the parent's, which may differ from it.
    if (FParentColor) {
        FParentColor = false;
        Invalidate();
    }
    Change(FColor, Value);
}

void TDWinControl::SetParentColor(bool Value)
{
    Change(FParentColor, Value);
}

void TDWinControl::Invalidate()
{
    FNeedFill = true;
    update();
}

void TDWinControl::FillBitmap()
{
    FNeedFill = false;
    // A resize to the same size keeps the old pixels: then the colour is laid on anew.
    if (FBitmap.Width() == width() && FBitmap.Height() == height())
        FBitmap.Bar(Color(), ef16);
    else
        FBitmap.SetSize(width(), height(), Color());
}

void TDWinControl::paintEvent(QPaintEvent*)
{
    if (FNeedFill)
        FillBitmap();
    QPainter Painter(this);
    if (FBitmap.Empty())
        Painter.fillRect(rect(), ColorToQColor(clAppWorkSpace));
    else
        FBitmap.DrawToDC(Painter, 0, 0);
    if (OnPainted)
        OnPainted(this);
}

void TDWinControl::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    FNeedFill = true;
}

void TDWinControl::focusInEvent(QFocusEvent* Event)
{
    QWidget::focusInEvent(Event);
    FFocused = true;
    Invalidate();
}

void TDWinControl::focusOutEvent(QFocusEvent* Event)
{
    QWidget::focusOutEvent(Event);
    FFocused = false;
    Invalidate();
}

TColor ParentColorOf(const QWidget* Widget)
{
    for (const QWidget* W = Widget->parentWidget(); W; W = W->parentWidget())
        if (const auto* Owner = dynamic_cast<const TColorOwner*>(W))
            return Owner->Color();
    return clBtnFace;
}
