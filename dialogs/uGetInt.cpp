// The integer input dialog: controls, limits, the track bar's range and the modal and live use.
#include "uGetInt.h"

#include "uDButton.h"
#include "uInputFormat.h"
#include "uStrings.h"
#include "uTranslateHook.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

#include <algorithm>
#include <climits>

namespace {

// A QPointer goes back to null by itself when the window is destroyed, also when its owner deletes
// it, so GetIntForm can test it without risk of a stale address.
QPointer<TfGetInt> TheForm;

TDButton* MakeButton(QWidget* Parent, const char* Name, const QString& Caption, QRect Geometry)
{
    auto* Button = new TDButton(Parent);
    Button->setObjectName(QLatin1String(Name));
    Button->SetCaption(Caption);
    Button->setGeometry(Geometry);
    return Button;
}

// A half of the up-down control. The painted button's arrow face needs a box of 13 pixels
// or more to show its arrow; the style's arrow fits the 10-pixel halves.
QToolButton* MakeArrowButton(QWidget* Parent, const char* Name, Qt::ArrowType Arrow, QRect Geometry)
{
    // Auto-repeat emits clicked again and again while the half is held down, so one long press
    // runs many steps. Without focus on click, the caret stays in the edit.
    auto* Button = new QToolButton(Parent);
    Button->setObjectName(QLatin1String(Name));
    Button->setArrowType(Arrow);
    Button->setAutoRepeat(true);
    Button->setFocusPolicy(Qt::NoFocus);
    Button->setGeometry(Geometry);
    return Button;
}

} // namespace

// Walks the list backwards and counts only the buttons that are shown, so a null or hidden one
// leaves no gap. In a 335 x 193 window at unit scale with Apply hidden, Cancel is the first slot
// at x = 335 - 84 = 251 and OK the second at 335 - 168 = 167, both at y = 161.
void AlignDialogButtons(const QList<QWidget*>& Buttons, int ClientWidth, int ClientHeight, TDesignScale Scale)
{
    const QSize Size = ScaleDesignSize({76, 24}, Scale);
    int K = 0;
    for (auto It = Buttons.rbegin(); It != Buttons.rend(); ++It) {
        QWidget* Button = *It;
        if (!Button || Button->isHidden())
            continue;
        ++K;
        const QSize FromCorner = ScaleDesignSize({84 * K, 32}, Scale);
        Button->setGeometry(ClientWidth - FromCorner.width(), ClientHeight - FromCorner.height(), Size.width(),
                            Size.height());
    }
}

TTrackRange TrackRangeFor(qint64 MinVal, qint64 MaxVal)
{
    TTrackRange Range;
    // Reversed limits collapse to the single value MinVal, which keeps the subtraction below from
    // wrapping.
    MaxVal = std::max(MaxVal, MinVal);
    // The span of the full 64-bit range needs 64 unsigned bits.
    const quint64 Span = quint64(MaxVal) - quint64(MinVal);
    const quint64 Limited = std::min<quint64>(Span, 1073741823);
    // Division rounded up and then raised to at least 1, since an empty span would give 19 / 20 =
    // 0. Limits 0 and 100 give 119 / 20 = 5, so ticks and pages are 5 apart.
    Range.Frequency = int(std::max<quint64>((Limited + 19) / 20, 1));
    // The bar starts at the real minimum or not at all.
    Range.Enabled = MinVal >= INT_MIN && MinVal <= INT_MAX;
    // A bar that is off keeps the default range 0 to 0, so TrackPosition gives 0 for it whatever
    // the value.
    if (!Range.Enabled)
        return Range;
    Range.Min = int(MinVal);
    // A maximum beyond 32 bits is cut here: with limits 0 and 5000000000 the bar ends at
    // 2147483647, and larger numbers have to come from the edit, the arrows or the buttons.
    Range.Max = int(std::min<qint64>(MaxVal, INT_MAX));
    return Range;
}

int TrackPosition(qint64 Value, const TTrackRange& Range)
{
    // The clamp is done in 64 bits, before the cast, so a large value stops at the bar's end and
    // does not wrap into a wrong position.
    return int(std::clamp<qint64>(Value, Range.Min, Range.Max));
}

TfGetInt::TfGetInt(QWidget* Parent) : TDForm(Parent)
{
    setObjectName(QStringLiteral("fGetInt"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(335, 193);
    CreateControls();
    // CreateControls has already hidden ButtonApply, so OK and Cancel take the two rightmost
    // places.
    AlignDialogButtons({ButtonOk, ButtonCancel, ButtonApply}, width(), height());
    ScaleDesignedLayout();
    SetBackground(baGradient);
    TranslateWindow(this);
}

void TfGetInt::CreateControls()
{
    EditInput = new QLineEdit(this);
    EditInput->setObjectName(QStringLiteral("EditInput"));
    EditInput->setMaxLength(15);
    EditInput->setGeometry(8, 24, 137, 21);
    auto* LabelValue = new QLabel(QStringLiteral("&Value"), this);
    LabelValue->setBuddy(EditInput);
    LabelValue->setGeometry(8, 6, 137, 16);
    auto* UpDown = new QWidget(this);
    UpDown->setObjectName(QStringLiteral("UpDown"));
    UpDown->setGeometry(146, 24, 17, 21);
    UpButton = MakeArrowButton(UpDown, "UpButton", Qt::UpArrow, {0, 0, 17, 10});
    DownButton = MakeArrowButton(UpDown, "DownButton", Qt::DownArrow, {0, 11, 17, 10});
    connect(UpButton, &QToolButton::clicked, this, [this] { Step(1); });
    connect(DownButton, &QToolButton::clicked, this, [this] { Step(-1); });
    CreateValueButtons();
    LabelNow = new QLabel(this);
    LabelNow->setObjectName(QStringLiteral("LabelNow"));
    LabelNow->setGeometry(8, 48, 150, 16);
    EditError = new QPlainTextEdit(this);
    EditError->setObjectName(QStringLiteral("EditError"));
    EditError->setReadOnly(true);
    EditError->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EditError->setGeometry(7, 66, 321, 33);
    auto* Bevel = new QFrame(this);
    Bevel->setFrameShape(QFrame::Panel);
    Bevel->setFrameShadow(QFrame::Sunken);
    Bevel->setGeometry(7, 102, 321, 36);
    // A child of the bevel, so its geometry counts from the bevel's corner and not from the
    // window's.
    TrackBar = new QSlider(Qt::Horizontal, Bevel);
    TrackBar->setObjectName(QStringLiteral("TrackBar"));
    TrackBar->setTickPosition(QSlider::TicksBelow);
    TrackBar->setGeometry(4, 4, 313, 28);
    LabelMin = new QLabel(this);
    LabelMin->setObjectName(QStringLiteral("LabelMin"));
    LabelMin->setGeometry(8, 140, 150, 16);
    LabelMax = new QLabel(this);
    LabelMax->setObjectName(QStringLiteral("LabelMax"));
    LabelMax->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelMax->setGeometry(177, 140, 150, 16);
    // The three bottom buttons get an empty rectangle here; AlignDialogButtons gives them their
    // real place in the constructor.
    ButtonOk = MakeButton(this, "ButtonOk", QStringLiteral("&OK"), {});
    ButtonOk->SetDefault(true);
    ButtonCancel = MakeButton(this, "ButtonCancel", QStringLiteral("&Cancel"), {});
    ButtonCancel->SetCancel(true);
    ButtonApply = MakeButton(this, "ButtonApply", QStringLiteral("&Apply"), {});
    ButtonApply->setVisible(false);
    ButtonOk->OnClick = [this](QObject*) { OkClick(); };
    ButtonCancel->OnClick = [this](QObject*) { CancelClick(); };
    connect(EditInput, &QLineEdit::textChanged, this, [this] { EditChanged(); });
    connect(TrackBar, &QSlider::valueChanged, this, [this](int Position) { TrackBarChanged(Position); });
}

void TfGetInt::CreateValueButtons()
{
    ButtonMin = MakeButton(this, "ButtonMin", QStringLiteral("&Min"), {172, 17, 48, 18});
    ButtonCur = MakeButton(this, "ButtonCur", QStringLiteral("C&ur"), {226, 6, 48, 18});
    ButtonDef = MakeButton(this, "ButtonDef", QStringLiteral("&Def"), {226, 28, 48, 18});
    ButtonMax = MakeButton(this, "ButtonMax", QStringLiteral("M&ax"), {280, 17, 48, 18});
    // The handlers read the fields when clicked, not when made, so the same window serves new
    // limits after each Start.
    ButtonMin->OnClick = [this](QObject*) { SetNow(FMinVal); };
    ButtonCur->OnClick = [this](QObject*) { SetNow(FCurVal); };
    ButtonDef->OnClick = [this](QObject*) { SetNow(FDefVal); };
    ButtonMax->OnClick = [this](QObject*) { SetNow(FMaxVal); };
}

// Loads a new set of limits into the reused window. The maximum is raised to the minimum first
// because std::clamp needs ordered bounds; a Value of 150 with limits 0 and 100 then starts as
// 100, and that clamped number is what Cur and a live Cancel return to.
void TfGetInt::Start(const QString& Caption, qint64 Value, qint64 MinVal, qint64 DefVal, qint64 MaxVal,
                     TOnApplyInt OnApply)
{
    FOnApply = std::move(OnApply);
    ButtonApply->SetEnabled(bool(FOnApply));
    FMinVal = MinVal;
    FMaxVal = std::max(MaxVal, MinVal);
    FDefVal = DefVal;
    FCurVal = std::clamp(Value, FMinVal, FMaxVal);
    FNowVal = FCurVal;
    SetCaption(TranslateText(RemoveAccelerators(Caption)));
    LabelMin->setText(QString::number(FMinVal));
    LabelMax->setText(QString::number(FMaxVal));
    SetupTrackBar();
    RefreshButtons();
    RefreshTrackBar();
    RefreshEdit();
    // RefreshEdit blocks the edit's signal, so the parse is run by hand. It replaces messages left
    // from the last use and, in the live dialog, calls OnApply once already at the start.
    EditChanged();
    EditInput->setFocus();
}

void TfGetInt::SetupTrackBar()
{
    // Setting a new range can move the slider and emit valueChanged; unblocked, TrackBarChanged
    // would overwrite FNowVal with the moved position.
    const QSignalBlocker Blocker(TrackBar);
    FTrack = TrackRangeFor(FMinVal, FMaxVal);
    TrackBar->setEnabled(FTrack.Enabled);
    TrackBar->setTickInterval(FTrack.Frequency);
    TrackBar->setPageStep(FTrack.Frequency);
    TrackBar->setRange(FTrack.Min, FTrack.Max);
}

// A new value from a button, the up-down or the start: everything shows it and the live
// dialog applies it.
void TfGetInt::SetNow(qint64 Value)
{
    FNowVal = Value;
    RefreshButtons();
    RefreshTrackBar();
    RefreshEdit();
    Apply();
}

void TfGetInt::RefreshButtons()
{
    ButtonMin->SetEnabled(FNowVal != FMinVal);
    ButtonCur->SetEnabled(FNowVal != FCurVal);
    ButtonDef->SetEnabled(FNowVal != FDefVal);
    ButtonMax->SetEnabled(FNowVal != FMaxVal);
    LabelNow->setText(QString::number(FNowVal));
}

void TfGetInt::RefreshTrackBar()
{
    const QSignalBlocker Blocker(TrackBar);
    TrackBar->setValue(TrackPosition(FNowVal, FTrack));
}

void TfGetInt::RefreshEdit()
{
    // Blocked so that writing the number does not start a second parse and a second Apply through
    // EditChanged. With all the text selected, the next key typed replaces it.
    const QSignalBlocker Blocker(EditInput);
    EditInput->setText(QString::number(FNowVal));
    EditInput->selectAll();
}

void TfGetInt::Apply()
{
    if (FOnApply)
        FOnApply(FNowVal);
}

// Runs on each keystroke. It updates the buttons and the bar but leaves the edit alone, since
// RefreshEdit would replace a half-typed expression with its result and select it.
void TfGetInt::EditChanged()
{
    FNowVal = TextToScaledInt64(EditInput->text(), ifDisplay, &Messages, FMinVal, FNowVal, FMaxVal, 1);
    EditError->setPlainText(Messages.ToString());
    // Emptied once shown, so the messages of one parse do not pile up on those of the next.
    Messages.Clear();
    RefreshButtons();
    RefreshTrackBar();
    Apply();
}

void TfGetInt::TrackBarChanged(int Position)
{
    // The position of a bar that is off says nothing about the number, so it must not reach
    // FNowVal.
    if (!FTrack.Enabled)
        return;
    FNowVal = Position;
    RefreshButtons();
    RefreshEdit();
    Apply();
}

void TfGetInt::Step(int Delta)
{
    // The limit is compared before adding, so a step at the very end of the 64-bit range cannot
    // overflow.
    if (Delta > 0 && FNowVal < FMaxVal)
        SetNow(FNowVal + 1);
    else if (Delta < 0 && FNowVal > FMinVal)
        SetNow(FNowVal - 1);
}

void TfGetInt::OkClick()
{
    // The live dialog has passed on its changes as they came, so OK has nothing left to send.
    if (FOnApply)
        close();
    else
        SetModalResult(mrOk);
}

void TfGetInt::CancelClick()
{
    if (!FOnApply) {
        SetModalResult(mrCancel);
        return;
    }
    // Live changes are already in effect, so Cancel undoes them by sending the starting value, and
    // skips the call when the number is back there anyway.
    if (FNowVal != FCurVal)
        FOnApply(FCurVal);
    close();
}

TfGetInt* GetIntForm()
{
    if (!TheForm)
        TheForm = new TfGetInt(MainForm());
    return TheForm;
}

void FreeGetIntForm()
{
    // FreeForm gets a plain local pointer; TheForm clears itself when the window is destroyed.
    TfGetInt* Form = TheForm;
    FreeForm(Form);
}

bool GetNumber64(const QString& Caption, qint64& Value, qint64 MinVal, qint64 DefVal, qint64 MaxVal,
                 TOnApplyInt OnApply)
{
    TfGetInt* Form = GetIntForm();
    // Read before OnApply is moved into Start, after which it can no longer be asked.
    const bool Live = bool(OnApply);
    // The shared window may still be open from an earlier live call; that use ends here, its
    // numbers and callback replaced by Start. Changing a window flag hides a Qt window as well,
    // hence the show() further down.
    Form->hide();
    Form->setWindowFlag(Qt::WindowStaysOnTopHint, Live);
    Form->Start(Caption, Value, MinVal, DefVal, MaxVal, std::move(OnApply));
    if (Live) {
        Form->show();
        Form->activateWindow();
        return true;
    }
    if (Form->ShowModal() != mrOk)
        return false;
    Value = Form->NowVal();
    return true;
}

bool GetNumber(const QString& Caption, qint32& Value, qint32 MinVal, qint32 DefVal, qint32 MaxVal,
               TOnApplyInt OnApply)
{
    // Seeded with Value, so the write-back after Cancel or a live start returns the same number
    // and leaves the caller's variable as it was.
    qint64 Wide = Value;
    const bool Result = GetNumber64(Caption, Wide, MinVal, DefVal, MaxVal, std::move(OnApply));
    Value = qint32(quint32(quint64(Wide)));
    return Result;
}
