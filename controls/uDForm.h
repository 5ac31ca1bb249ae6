// Base of every window of the program: background back buffer, icon by form name, placement
// in the work area, centring over the active window, full screen, and the form functions.
#pragma once

#include "uDBitmap.h"
#include "uDesignScale.h"
#include "uDWinControl.h"

#include <QByteArray>
#include <QPointer>
#include <QWidget>

#include <functional>

class QEventLoop;

// How a modal form was closed: the modal result of the button that closed it.
enum TModalResult { mrNone, mrOk, mrCancel, mrAbort, mrRetry, mrIgnore, mrYes, mrNo };

enum TBackground {
    baNone,      // no background bitmap: the window's children cover its client area
    baUser,      // the owner paints BackBitmap in OnPaint; the bitmap is then shown
    baStandard,  // BackBitmap filled with the form colour
    baGradient,  // like baStandard, with the standard window background when the texture is on
    baOpenGL,    // kept as values only: this program has no OpenGL surface, and a form
    baOpenGLBitmap  // with either of them paints like baNone
};

// The two global options a form reads for its background.
struct TFormBackgroundOptions {
    TColor Color = clBtnFace;  // window background colour
    bool Texture = true;       // paint the standard window background
};

// The form background options in force: the source's, or the defaults while none is set.
TFormBackgroundOptions FormBackgroundOptions();
// Installed from above by the options that hold the background colour and texture.
void SetFormBackgroundSource(std::function<TFormBackgroundOptions()> Source);

// The desktop's font and size, as the application has it; the windows' designed coordinates
// scale with it (uDesignScale.h).
QFont SystemMessageFont();

class TDForm;
// Reads (Save false) or writes (Save true) the options of a form.
using TRWOptionsEvent = std::function<void(TDForm& Sender, bool Save)>;

class TDForm : public QWidget, public TColorOwner {
public:
    explicit TDForm(QWidget* Parent = nullptr);

    // The form's font against the design font, and a designed rectangle or size at that scale.
    TDesignScale DesignScale() const { return DesignScaleOf(font()); }
    QRect Designed(const QRect& Design) const { return ScaleDesignRect(Design, DesignScale()); }
    QSize Designed(QSize Design) const { return ScaleDesignSize(Design, DesignScale()); }
    int DesignedX(int Design) const { return Designed(QSize(Design, 0)).width(); }
    int DesignedY(int Design) const { return Designed(QSize(0, Design)).height(); }
    // Scales a window built at designed coordinates to its font: every control not placed by a
    // layout, and the form's fixed, minimum and current size. Called once, after the controls
    // are made and before a stored size is read, which is the user's and stays as it is.
    void ScaleDesignedLayout();

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& Value);

    TColor Color() const override { return FColor; }
    void SetColor(TColor Value);

    TBackground Background() const { return FBackground; }
    void SetBackground(TBackground Value);
    TDBitmap& BackBitmap() { return FBitmapB; }

    // Painting over the background; with baUser it paints BackBitmap before it is shown.
    std::function<void(TDForm& Sender, QPainter& Canvas)> OnPaint;

    bool FullScreen() const { return FFullScreen; }
    void SetFullScreen(bool Value);
    // Whether going full screen should also switch the display mode. Display modes cannot be
    // switched here, so the value is only kept.
    bool ChangeMode() const { return FChangeMode; }
    void SetChangeMode(bool Value) { FChangeMode = Value; }

    // The form's options handler. A window assigns it once its controls exist, which is when
    // the form is created as far as the options are concerned, so assigning a handler reads
    // the options at once.
    const TRWOptionsEvent& OnRWOptions() const { return FOnRWOptions; }
    void SetOnRWOptions(TRWOptionsEvent Value);

    // Remembers and restores the window placement; a stored placement is used up by Restore.
    void StoreWindow();
    void RestoreWindow();

    // The top-left corner that centres the form over the reference form, or in the work area.
    QPoint CenterPoint() const;
    void Center();
    // Moves the form so that it lies in the work area, its top-left corner kept visible.
    void KeepInWorkArea();

    // Stretch a control to 8 pixels from the right / bottom edge of the client area;
    // AlignControlBottom with KeepSize moves it there instead.
    void AlignControlRight(QWidget* AControl) const;
    void AlignControlRightTop(QWidget* AControl) const { AlignControlRight(AControl); }
    void AlignControlBottom(QWidget* AControl, bool KeepSize) const;
    // Anchoring is left to the window's layouts: the control stays as it is.
    void AlignControl(QWidget* AControl, Qt::Edges AAnchors) const;

    // Shows the form modally and returns once ModalResult is set (by a button's modal result,
    // or mrCancel from the close box); the form is hidden again before it returns.
    int ShowModal();
    int ModalResult() const { return FModalResult; }
    // A result other than mrNone ends a running ShowModal.
    void SetModalResult(int Value);

    // Rebuilds BackBitmap at the client size in the form colour when either changed, or always
    // with Force.
    void UpdateBackBitmap(bool Force);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    // Enter clicks the default button and Escape the cancel button, as dialogs expect.
    void keyPressEvent(QKeyEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;

private:
    bool PaintsBackBitmap() const;
    void LoadIcon();
    void ResendSize();

    QString FCaption;
    bool FStoreWindow = false;
    QByteArray FWindowPlacement;
    Qt::WindowStates FWindowState;
    TDBitmap FBitmapB;
    TColor FColor = clBtnFace;
    TColor FLastColor = clBtnFace;
    TBackground FBackground = baGradient;
    bool FFullScreen = false;
    bool FChangeMode = false;
    TRWOptionsEvent FOnRWOptions;
    int FModalResult = mrNone;
    QEventLoop* FModalLoop = nullptr;
};

// Pure placement rules, on rectangles in screen coordinates.

// The top-left corner that keeps Form inside Work; an oversize form keeps its top-left corner.
QPoint KeepInArea(const QRect& Form, const QRect& Work);
// The top-left corner that centres a Size-sized form over Reference (halves towards zero).
QPoint CenterOver(QSize Size, const QRect& Reference);
// The icon file of a form: its name without a leading "f", "Main" standing for the program.
QString FormIconFile(const QString& FormName, const QString& InternalName, const QString& GraphDir);

// Form functions.

// The main window, once the program has named it; the fallback reference of CenterPoint.
void SetMainForm(QWidget* Form);
QWidget* MainForm();
// The active window of the application, else the main form.
QWidget* ReferenceForm();
bool FormVisible(const QWidget* Form);
// Shows a hidden form; brings a visible one to the front and activates it.
void BringFormToFront(QWidget* Form);
// Closes and frees a form and clears the variable.
template <typename TForm>
void FreeForm(TForm*& Form)
{
    if (!Form)
        return;
    Form->close();
    delete Form;
    Form = nullptr;
}
