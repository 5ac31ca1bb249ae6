// The push button of the dialogs: a rounded, owner-drawn face with a picture found by the
// button's name, a word-wrapped caption, default and cancel frames, a hot highlight, a toggle
// mode and event sounds on press and release.
#pragma once

#include "uDBitmap.h"
#include "uDWinControl.h"

#include <QAbstractButton>

#include <memory>

// Where the picture sits relative to the caption.
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
// The two roles a form's keyboard gives its buttons: Enter clicks the default, Escape the cancel.
enum TButtonRole { brDefault, brCancel };

// The frames of default and cancel buttons and of a button that is both.
struct TButtonFrameColors {
    TColor Default;
    TColor Cancel;
    TColor Both;
    friend bool operator==(const TButtonFrameColors&, const TButtonFrameColors&) = default;
};
// The border colours when the face cannot be told from them, or they from each other;
// pure green, red and yellow otherwise. All colours resolved.
TButtonFrameColors ButtonFrameColors(TColor Face, TColor ActiveBorder, TColor InactiveBorder);
// The frame colours of the application's palette.
TButtonFrameColors ButtonFrameColors();

// Buttons up to 22 x 22 pixels are small: rectangular and flat.
bool IsSmallButton(int Width, int Height);
// Corner size of the rounded shape: half the shorter side; 0 for small buttons.
int ButtonEllipseSize(int Width, int Height);
// The size a picture is shown at on a button of the given height: pictures higher than
// Height - 6 are scaled down keeping their proportions; empty when nothing can be shown.
QSize ButtonGlyphSize(QSize Picture, int Height);

// Where the picture goes and what is left of R for the caption.
struct TGlyphPlace {
    QPoint Pos;
    TRect TextRect;
};
TGlyphPlace PlaceButtonGlyph(TButtonLayout Layout, QSize Client, QSize Glyph, bool HasCaption,
                             int Margin, int Spacing, TRect R);

// The caption shown: a leading "/" becomes the name as words ("ButtonSysInfo" gives "Sys Info"),
// and a caption without an accelerator gets one on its first letter.
QString PrepareButtonCaption(const QString& Caption, const QString& Name);

class TDButton : public QAbstractButton {
public:
    explicit TDButton(QWidget* Parent = nullptr);
    ~TDButton() override;

    QString Caption() const { return text(); }
    void SetCaption(const QString& Value);

    bool AutoChange() const { return FAutoChange; }
    void SetAutoChange(bool Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    // The caption's colour while enabled.
    TColor FontColor() const { return FFontColor; }
    void SetFontColor(TColor Value);
    // The toggle state; a button that is down draws pressed.
    bool Down() const { return FDown; }
    void SetDown(bool Value);
    // The button's own enabled state: it changes drawing and clicks only, the button can still
    // take the focus.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout Value);
    // Pixels between the edge and the picture; -1 for not set, smaller values are ignored.
    int Margin() const { return FMargin; }
    void SetMargin(int Value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value);
    bool Default() const { return FDefault; }
    void SetDefault(bool Value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value);
    // Set on the button's form when the button is clicked; mrNone sets nothing.
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int Value) { FModalResult = Value; }

    bool IsSmall() const { return FSmall; }
    int EllipseSize() const { return FEllipseSize; }
    bool HighNow() const { return FHighNow; }
    // The last drawn face.
    const TDBitmap& Bitmap() const { return FBitmap; }
    // The picture; null until one is loaded.
    const TDBitmap* Glyph() const { return FGlyph.get(); }
    // Takes Picture as the button's picture, scaled to the button's height; a picture that
    // cannot be shown leaves the button without one.
    void SetGlyph(const QImage& Picture);

    // What a click does: nothing while not Enabled; a toggle flips Down; OnClick runs and the
    // modal result goes to the form.
    void Click();
    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

private:
    void Change(bool& Field, bool Value);
    void UpdateShape();
    void LoadGlyph();
    void PlaySound(bool Pressed);
    void DrawFace(bool Pressed);
    void PaintBackground(const TRect& R, bool Pressed);
    void PaintContent(TRect R);
    void PaintCaption(const TRect& R);
    void PaintFrames(bool Pressed);
    void PaintRoundRect(int X1, int Y1, int X2, int Y2, int Corner, TColor C);

    TDBitmap FBitmap;
    std::unique_ptr<TDBitmap> FGlyph;
    bool FSmall = false;
    bool FHighNow = false;
    bool FDown = false;
    bool FEnabled = true;
    bool FLastDown = false;
    bool FAutoChange = false;
    bool FDefault = false;
    bool FCancel = false;
    bool FPrepared = false;
    TColor FColor = clBtnFace;
    TColor FFontColor = clBtnText;
    TButtonLayout FLayout = blGlyphLeft;
    int FSpacing = 4;
    int FMargin = -1;
    int FEllipseSize = 0;
    int FModalResult = 0;
};

// The first visible button below Form with the role; null when there is none.
TDButton* FindDialogButton(QWidget& Form, TButtonRole Role);
