// The painted label: gradient face in its colour, 3-D border and bevels, and a caption drawn
// as text (shadow, rotation, effect, word wrap) or as seven- and fourteen-segment digits.
#pragma once

#include "uDWinControl.h"
#include "uDispl.h"
#include "uMultiLineText.h"

#include <QPointer>

#include <memory>

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TBorderStyle { bsNone, bsSingle };

class TDLabel : public TDWinControl {
public:
    explicit TDLabel(QWidget* Parent = nullptr);

    QString Caption() const { return FCaption; }
    // A different text is stored and repainted; "&" marks the accelerator, "&&" is one "&".
    void SetCaption(const QString& Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value) { Change(FAlignment, Value); }
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout Value) { Change(FLayout, Value); }
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut Value) { Change(FBevelInner, Value); }
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut Value) { Change(FBevelOuter, Value); }
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int Value) { Change(FBevelWidth, Value); }
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int Value) { Change(FBorderWidth, Value); }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value) { Change(FBorderStyle, Value); }
    // How the caption is laid on the face: ef16 writes, ef00 hides it, the rest blend.
    TEffect FontEffect() const { return FFontEffect; }
    void SetFontEffect(TEffect Value) { Change(FFontEffect, Value); }
    // Rotation of the caption about the centre, in 1/1024 of a full turn.
    int FontAngle() const { return FFontAngle; }
    void SetFontAngle(int Value) { Change(FFontAngle, Value); }
    // Depth of the grey shadow in pixels; negative throws it up and left.
    int FontShadow() const { return FFontShadow; }
    void SetFontShadow(int Value) { Change(FFontShadow, Value); }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value) { Change(FWordWrap, Value); }
    // The segment display; a change of it repaints the label.
    TDispl& Displ() { return FDispl; }
    void SetDispl(const TDispl& Value) { FDispl.Assign(Value); }
    // The control that the caption's accelerator focuses; the caption also names it for
    // assistive technology, unless it has a name of its own.
    QWidget* FocusControl() const { return FFocusControl; }
    void SetFocusControl(QWidget* Value);
    // A transparent label paints no face: what lies under it shows through everywhere but
    // on its frame and caption.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);

    // Raised at the end of every fill: the owner may paint over the label in Bitmap().
    TNotifyEvent OnPaint;
    // A left press and release on the label; a double click replaces the second click.
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

protected:
    void FillBitmap() override;
    bool event(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;

private:
    TRect PaintFrame();
    void PaintBevel(TRect& R, TBevelCut Cut);
    void PaintCaption(TRect R);
    void PaintText(TDBitmap& Target, const TRect& R);
    void PaintSegments(TDBitmap& Target, const TRect& R);
    void UpdateAccelerator();
    void NameFocusControl();
    void PaintTransparent();

    std::unique_ptr<TDBitmap> FBmpText;
    TAlignment FAlignment = taLeftJustify;
    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvRaised;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    TBorderStyle FBorderStyle = bsNone;
    QPointer<QWidget> FFocusControl;
    QString FCaption;
    TEffect FFontEffect = ef16;
    int FFontAngle = 0;
    int FFontShadow = 0;
    TDispl FDispl;
    TTextLayout FLayout = tlCenter;
    bool FWordWrap = false;
    bool FTransparent = false;
    bool FClicked = false;  // a left press on the label waits for its release
    int FShortcutId = 0;
    QString FGivenName;  // the name this label last gave its focus control
};
