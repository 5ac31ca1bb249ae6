// The painted label: frame, bevels, gradient face, text or segment caption, accelerator.
#include "uDLabel.h"

#include "uDAccessible.h"
#include "uDCanvas.h"
#include "uOutputFormat.h"
#include "uStrings.h"

#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

#include <algorithm>
#include <utility>

namespace {

void Shrink(TRect& R, int By)
{
    R.Left += By;
    R.Top += By;
    R.Right -= By;
    R.Bottom -= By;
}

}  // namespace

TDLabel::TDLabel(QWidget* Parent) : TDWinControl(Parent)
{
    resize(64, 64);
    setMouseTracking(true);
    SetParentColor(true);
    FDispl.OnChange = [this] { Invalidate(); };
}

void TDLabel::SetCaption(const QString& Value)
{
    if (Value == FCaption)
        return;
    FCaption = Value;
    UpdateAccelerator();
    NameFocusControl();
    Invalidate();
}

void TDLabel::SetFocusControl(QWidget* Value)
{
    FFocusControl = Value;
    FGivenName.clear();
    UpdateAccelerator();
    NameFocusControl();
}

void TDLabel::NameFocusControl()
{
    if (!FFocusControl)
        return;
    const QString Name = RemoveAccelerators(FCaption);
    for (QWidget* Target : SpokenWidgets(FFocusControl))
        if (Target->accessibleName().isEmpty() || Target->accessibleName() == FGivenName)
            Target->setAccessibleName(Name);
    FGivenName = Name;
}

// The caption's accelerator moves the focus to the focus control, as a dialog expects.
void TDLabel::UpdateAccelerator()
{
    if (FShortcutId != 0)
        releaseShortcut(FShortcutId);
    FShortcutId = 0;
    const QKeySequence Key = QKeySequence::mnemonic(FCaption);
    if (FFocusControl && !Key.isEmpty())
        FShortcutId = grabShortcut(Key);
}

bool TDLabel::event(QEvent* Event)
{
    if (Event->type() != QEvent::Shortcut || static_cast<QShortcutEvent*>(Event)->shortcutId() != FShortcutId)
        return TDWinControl::event(Event);
    if (isEnabled() && FFocusControl && FFocusControl->focusPolicy() != Qt::NoFocus && FFocusControl->isEnabled())
        FFocusControl->setFocus(Qt::ShortcutFocusReason);
    return true;
}

void TDLabel::SetTransparent(bool Value)
{
    // Qt paints what lies under a widget that does not cover all of its area.
    setAttribute(Qt::WA_OpaquePaintEvent, !Value);
    Change(FTransparent, Value);
}

void TDLabel::FillBitmap()
{
    TDWinControl::FillBitmap();
    PaintCaption(PaintFrame());
    if (OnPaint)
        OnPaint(this);
}

void TDLabel::paintEvent(QPaintEvent* Event)
{
    if (FTransparent)
        PaintTransparent();
    else
        TDWinControl::paintEvent(Event);
}

// The face is left in the plain label colour, which is then let through.
void TDLabel::PaintTransparent()
{
    if (NeedFill())
        FillBitmap();
    const TDBitmap& B = Bitmap();
    if (B.Empty())
        return;
    const TPixel Face = B.ColorToRGBStack(Color()) & 0xFFFFFF;
    QImage Image(B.Width(), B.Height(), QImage::Format_ARGB32_Premultiplied);
    for (int Y = 0; Y < B.Height(); ++Y) {
        const TPixel* Row = B.GetPixelAddr(0, Y);
        auto* Line = reinterpret_cast<QRgb*>(Image.scanLine(Y));
        for (int X = 0; X < B.Width(); ++X) {
            const TPixel P = Row[X] & 0xFFFFFF;
            Line[X] = P == Face ? 0 : (0xFF000000 | P);
        }
    }
    QPainter(this).drawImage(0, 0, Image);
}

// The label takes its mouse events itself, so they do not reach the control under it.
void TDLabel::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() == Qt::LeftButton)
        FClicked = true;
    const QPoint P = Event->position().toPoint();
    if (OnMouseDown)
        OnMouseDown(this, Event->button(), Event->modifiers(), P.x(), P.y());
}

// Qt delivers the second press of a double click as a press first, so the press is not
// passed on again; its release is no click.
void TDLabel::mouseDoubleClickEvent(QMouseEvent* Event)
{
    FClicked = false;
    if (Event->button() == Qt::LeftButton && OnDblClick)
        OnDblClick(this);
}

void TDLabel::mouseReleaseEvent(QMouseEvent* Event)
{
    const QPoint P = Event->position().toPoint();
    // A press that is released away from the label is no click.
    if (Event->button() == Qt::LeftButton && std::exchange(FClicked, false) && rect().contains(P) && OnClick)
        OnClick(this);
    if (OnMouseUp)
        OnMouseUp(this, Event->button(), Event->modifiers(), P.x(), P.y());
}

void TDLabel::mouseMoveEvent(QMouseEvent* Event)
{
    const QPoint P = Event->position().toPoint();
    if (OnMouseMove)
        OnMouseMove(this, Event->modifiers(), P.x(), P.y());
}

// Border, outer bevel, border width, inner bevel and the gradient face; returns what is left.
TRect TDLabel::PaintFrame()
{
    TDBitmap& B = Bitmap();
    TRect R{0, 0, width() - 1, height() - 1};
    if (FBorderStyle != bsNone) {
        B.Border(R.Left, R.Top, R.Right, R.Bottom, clBtnShadow, clBtnHighlight, 1, ef16);
        Shrink(R, 1);
        B.Border(R.Left, R.Top, R.Right, R.Bottom, cl3DDkShadow, cl3DLight, 1, ef16);
        Shrink(R, 1);
    }
    PaintBevel(R, FBevelOuter);
    const TColor C = Color();
    for (int K = 0; K < FBorderWidth; ++K) {
        if (C != clNone)
            B.Rec(R.Left, R.Top, R.Right, R.Bottom, C, ef16);
        Shrink(R, 1);
    }
    PaintBevel(R, FBevelInner);
    if (C != clNone && !FTransparent) {
        const TColor Light = LighterColor(C);
        const TColor Dark = DarkerColor(C);
        B.GenerateRGBEx(R.Left, R.Top, R.Right, R.Bottom, gfFade2x, {Light, Dark, Light, Dark}, ef16);
    }
    return R;
}

void TDLabel::PaintBevel(TRect& R, TBevelCut Cut)
{
    if (Cut == bvNone)
        return;
    const bool Lowered = Cut == bvLowered;
    Bitmap().Border(R.Left, R.Top, R.Right, R.Bottom, Lowered ? clBtnShadow : clBtnHighlight,
                    Lowered ? clBtnHighlight : clBtnShadow, FBevelWidth, ef16);
    Shrink(R, FBevelWidth);
}

// The caption goes straight onto the face when written plainly; otherwise it is drawn on a
// layer of the face colour that is then blended, or turned, onto the face.
void TDLabel::PaintCaption(TRect R)
{
    if (FCaption.isEmpty() || FFontEffect == ef00)
        return;
    const TColor C = Color();
    if (!FBmpText)
        FBmpText = std::make_unique<TDBitmap>();
    FBmpText->SetSize(width(), height(), C);
    FBmpText->Bar(C, ef16);
    FBmpText->TransparentColor = C;
    Shrink(R, 1);
    if (FDispl.Enabled())
        PaintSegments(FFontEffect == ef16 ? Bitmap() : *FBmpText, R);
    else
        PaintText(FFontAngle == 0 && FFontEffect == ef16 ? Bitmap() : *FBmpText, R);
    if (FFontAngle != 0)
        Bitmap().RotatedBmp(FBmpText.get(), 0, FFontAngle, FFontEffect);
    else if (FFontEffect != ef16)
        Bitmap().Bmp(0, 0, FBmpText.get(), FFontEffect);
}

void TDLabel::PaintText(TDBitmap& Target, const TRect& R)
{
    TDCanvas Canvas(Target, coUpright);
    if (!Canvas.IsActive())
        return;
    QPainter& P = Canvas.Painter();
    P.setFont(font());
    P.setPen(palette().color(foregroundRole()));
    P.setBackgroundMode(Qt::TransparentMode);
    TTextOptions Options;
    Options.Alignment = FAlignment;
    Options.Layout = FLayout;
    Options.WordWrap = FWordWrap;
    Options.Shadow = FFontShadow;
    // The text rectangle's right and bottom are its edges, one past the last pixel.
    DrawMultiLineText(P, FCaption, TRect{R.Left, R.Top, R.Right + 1, R.Bottom + 1}, Options);
}

void TDLabel::PaintSegments(TDBitmap& Target, const TRect& R)
{
    if (Target.Empty())
        return;
    const TDisplLayout L = LayoutDispl(FDispl.Format(), RemoveAccelerators(FCaption), FDispl.SegmentSizes(),
                                       DisplayDecimalChar());
    const int Top = FLayout == tlTop      ? R.Top + 2
                    : FLayout == tlBottom ? R.Bottom - L.Height - 2
                                          : (R.Top + R.Bottom - L.Height) / 2;
    const int Left = FAlignment == taLeftJustify  ? R.Left + 2
                     : FAlignment == taRightJustify ? R.Right - L.Width - 2
                                                    : (R.Left + R.Right - L.Width) / 2;
    const int MaxX = Target.Width() - 1;
    const int MaxY = Target.Height() - 1;
    for (const TDisplElement& E : L.Elements) {
        const TColor C = E.Lit ? FDispl.ColorA() : FDispl.ColorD();
        if (C == clNone)
            continue;
        const int X1 = Left + E.X1, Y1 = Top + E.Y1, X2 = Left + E.X2, Y2 = Top + E.Y2;
        if (E.Kind == TDisplElement::deBlock)
            Target.Bar(X1, Y1, X2, Y2, C, ef16);
        else
            Target.Line(std::clamp(X1, 0, MaxX), std::clamp(Y1, 0, MaxY), std::clamp(X2, 0, MaxX),
                        std::clamp(Y2, 0, MaxY), C, ef16);
    }
}
