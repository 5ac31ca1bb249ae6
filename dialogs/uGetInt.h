// The integer input dialog: a whole number between limits, typed as an expression, dragged on
// a track bar, stepped, or set to the minimum, starting, default or maximum value; modal, or
// live with every change applied at once.
#pragma once

#include "uDForm.h"
#include "uParserMsg.h"

#include <QList>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSlider;
class QToolButton;
class TDButton;

// Told every new value of the live dialog.
using TOnApplyInt = std::function<void(qint64 Value)>;

// The shared bottom row of the small dialogs: the visible buttons, from the last one leftwards,
// 84 pixels apart, 76 x 24, 32 pixels above the bottom; in a window laid out at its font's scale
// these pixels are design units.
void AlignDialogButtons(const QList<QWidget*>& Buttons, int ClientWidth, int ClientHeight, TDesignScale Scale = {});

// How a 64-bit range meets the track bar's 32-bit one.
struct TTrackRange {
    int Min = 0;
    int Max = 0;
    int Frequency = 1;  // tick frequency and page size
    bool Enabled = true;  // false when the range does not fit the bar at all
};
TTrackRange TrackRangeFor(qint64 MinVal, qint64 MaxVal);
// The bar position of a value, clamped into the bar's range.
int TrackPosition(qint64 Value, const TTrackRange& Range);

class TfGetInt : public TDForm {
public:
    explicit TfGetInt(QWidget* Parent = nullptr);

    // Starts the dialog for the limits; see GetNumber64.
    void Start(const QString& Caption, qint64 Value, qint64 MinVal, qint64 DefVal, qint64 MaxVal,
               TOnApplyInt OnApply);
    qint64 NowVal() const { return FNowVal; }
    qint64 CurVal() const { return FCurVal; }

    QLineEdit* EditInput;
    QToolButton* UpButton;
    QToolButton* DownButton;
    TDButton* ButtonMin;
    TDButton* ButtonCur;
    TDButton* ButtonDef;
    TDButton* ButtonMax;
    QLabel* LabelNow;
    QPlainTextEdit* EditError;
    QSlider* TrackBar;
    QLabel* LabelMin;
    QLabel* LabelMax;
    TDButton* ButtonOk;
    TDButton* ButtonCancel;
    TDButton* ButtonApply;

private:
    void CreateControls();
    void CreateValueButtons();
    void SetupTrackBar();
    void SetNow(qint64 Value);
    void RefreshButtons();
    void RefreshTrackBar();
    void RefreshEdit();
    void Apply();
    void EditChanged();
    void TrackBarChanged(int Position);
    void Step(int Delta);
    void OkClick();
    void CancelClick();

    TParserMessages Messages;
    qint64 FMinVal = 0;
    qint64 FCurVal = 0;
    qint64 FDefVal = 0;
    qint64 FMaxVal = 0;
    qint64 FNowVal = 0;
    TOnApplyInt FOnApply;
    TTrackRange FTrack;
};

// Asks for a number. Without OnApply the dialog is modal: true and Value := the number when
// closed with OK, false and Value unchanged otherwise. With OnApply the dialog stays open on
// top, calls OnApply on every change and returns true at once without writing Value.
bool GetNumber64(const QString& Caption, qint64& Value, qint64 MinVal, qint64 DefVal, qint64 MaxVal,
                 TOnApplyInt OnApply = {});
// The same for 32-bit numbers; Value receives the low 32 bits of the result.
bool GetNumber(const QString& Caption, qint32& Value, qint32 MinVal, qint32 DefVal, qint32 MaxVal,
               TOnApplyInt OnApply = {});

// The one dialog window, made on first use with the main window as its owner.
TfGetInt* GetIntForm();
// Frees the window; the next use makes a new one.
void FreeGetIntForm();
