// The message window and its installation behind the message API.
#include "uMsgDlg.h"

#include "uColor.h"
#include "uDateTime.h"
#include "uInputFormat.h"
#include "uMsgDlg_Layout.h"
#include "uOutputFormat.h"
#include "uParserMsg.h"
#include "uSounds.h"
#include "uTranslateHook.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>

#include <unistd.h>
#include <utility>

namespace {

// Shows one entry of the message history at a time in a modal window and writes the user's answer
// back into that entry. ShowModal creates a TfMsgDlg and holds its caller in an event loop until
// closeEvent calls OnClosed. ShowItem fills the window from the entry: text, then buttons, then
// the layout, which needs both in place. Answer stores the choice and goes on to the next open
// entry or closes the window. A timer calls Tick, which compares the time since the last activity
// with the entry's TimeLeft, where 0 means no countdown.
std::function<void(int)>& Terminate()
{
    // _exit ends the process at once, without running destructors or exit handlers.
    static std::function<void(int)> Current = [](int Code) { ::_exit(Code); };
    return Current;
}

// A doubled "&&" is parked as \x01 so that removing the single marks does not take it too: "&Save
// && Exit" becomes "Save & Exit".
QString WithoutAccelerator(QString Caption)
{
    return Caption.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(
        u'\x01', u'&');
}

QIcon LevelIcon(TMessageLevel Level)
{
    QStyle* Style = QApplication::style();
    switch (Level) {
    case mlConfirmation: return Style->standardIcon(QStyle::SP_MessageBoxQuestion);
    case mlDebug: return Style->standardIcon(QStyle::SP_ComputerIcon);
    case mlInformation: return Style->standardIcon(QStyle::SP_MessageBoxInformation);
    case mlWarning: return Style->standardIcon(QStyle::SP_MessageBoxWarning);
    case mlError: return Style->standardIcon(QStyle::SP_MessageBoxCritical);
    case mlFatalError: return QApplication::windowIcon();
    case mlNone: break;
    }
    return QIcon();
}

TDateTime ToDateTime(const QDateTime& Value)
{
    return QDateToDateTime(Value.date()) + QTimeToDateTime(Value.time());
}

// A child placed at fixed client coordinates.
template <typename TWidget>
TWidget* Place(TWidget* W, const char* Name, QRect Geometry)
{
    W->setObjectName(QString::fromLatin1(Name));
    W->setGeometry(Geometry);
    return W;
}

// The top part of the window; the text box starts below it.
constexpr int MemoLeft = 48;
// These are design coordinates. ApplyLayout scales them again for each entry, because it sets the
// text box anew each time.
constexpr int MemoTop = 101;
constexpr int CreatedRight = 427;

} // namespace

// An empty Clock falls back to MonotonicMs, so FClock can be called in either case. The controls
// must exist before the steps that scale, connect and watch them.
TfMsgDlg::TfMsgDlg(TMsClock Clock, QWidget* Parent)
    : TDForm(Parent), FClock(Clock ? std::move(Clock) : TMsClock(MonotonicMs))
{
    setObjectName(QStringLiteral("fMsgDlg"));
    setWindowFlag(Qt::Dialog);
    SetBackground(baGradient);
    CreateControls();
    ScaleDesignedLayout();
    ConnectControls();
    WatchActivity();
    TranslateWindow(this);
    // Four checks a second keep the whole seconds on display current. The timer does not run until
    // showEvent starts it.
    FTimer.setInterval(250);
    QObject::connect(&FTimer, &QTimer::timeout, this, [this] { Tick(); });
}

void TfMsgDlg::CreateControls()
{
    auto* Group = Place(new QGroupBox(QStringLiteral("Message"), this), "GroupBoxMessage",
                        {8, 8, 185, 48});
    ButtonLeft = Place(new QPushButton(QStringLiteral("<"), Group), "ButtonLeft", {8, 18, 23, 22});
    EditIndex = Place(new QLineEdit(Group), "EditIndex", {34, 18, 52, 22});
    Place(new QLabel(QStringLiteral("/"), Group), "LabelSlash", {90, 18, 8, 22});
    LabelCount = Place(new QLabel(Group), "LabelCount", {100, 18, 52, 22});
    ButtonRight = Place(new QPushButton(QStringLiteral(">"), Group), "ButtonRight",
                        {154, 18, 23, 22});
    ButtonExit = Place(new QPushButton(QStringLiteral("Close Program"), this), "ButtonExit",
                       {201, 16, 105, 25});
    ButtonAll = Place(new QPushButton(QStringLiteral("Use Answer for All"), this), "ButtonAll",
                      {314, 16, 113, 25});
    // Pressing this button answers nothing by itself; Answer reads its state when an answer button
    // is clicked.
    ButtonAll->setCheckable(true);
    ImageIcon = Place(new QLabel(this), "ImageIcon", {8, 64, 32, 32});
    LabelTimeToClose = Place(new QLabel(QStringLiteral("Time to Close:"), this),
                             "LabelTimeToClose", {MemoLeft, 62, 90, 16});
    LabelTimeLeft = Place(new QLabel(this), "LabelTimeLeft", {140, 62, 80, 16});
    LabelCreated = Place(new QLabel(QStringLiteral("Created:"), this), "LabelCreated",
                         {MemoLeft, 80, 90, 16});
    LabelDateTime = Place(new QLabel(this), "LabelDateTime", {140, 80, CreatedRight - 140, 16});
    Memo = Place(new QTextEdit(this), "Memo", {MemoLeft, MemoTop, 100, 50});
    Memo->setReadOnly(true);
    Memo->setAcceptRichText(false);
    // Wrapped lines would break the height rule, since ApplyLayout counts lines by their line
    // breaks alone.
    Memo->setLineWrapMode(QTextEdit::NoWrap);
    Memo->setFont(SystemMessageFont());
    NameControls();
}

// Names for screen readers where the shown text is a sign or nothing.
void TfMsgDlg::NameControls()
{
    const std::pair<QWidget*, const char*> Names[] = {{ButtonLeft, "Previous Message"}, {ButtonRight, "Next Message"},
                                                      {EditIndex, "Message Number"},   {Memo, "Message Text"}};
    for (const auto& [Control, Name] : Names)
        Control->setAccessibleName(QString::fromLatin1(Name));
}

void TfMsgDlg::ConnectControls()
{
    // The target is held inside the history, so a step back from the first entry gives 0 again and
    // nothing is redrawn.
    const auto Step = [this](int Delta) {
        const int Target = std::clamp(ActItem + Delta, 0, MsgHistory().Count() - 1);
        if (Target != ActItem)
            ShowItem(Target);
    };
    QObject::connect(ButtonLeft, &QPushButton::clicked, this, [Step] { Step(-1); });
    QObject::connect(ButtonRight, &QPushButton::clicked, this, [Step] { Step(1); });
    QObject::connect(EditIndex, &QLineEdit::returnPressed, this, [this] { JumpTo(); });
    QObject::connect(ButtonExit, &QPushButton::clicked, this, [this] { Exit(); });
}

// Every part of the window reports mouse movement and the clicks on the countdown.
void TfMsgDlg::WatchActivity()
{
    // Without mouse tracking Qt reports movement only while a button is held. Answer buttons do
    // not exist yet at this point, so FillButtons sets up the same for each one it creates.
    setMouseTracking(true);
    installEventFilter(this);
    for (QWidget* Child : findChildren<QWidget*>()) {
        Child->setMouseTracking(true);
        Child->installEventFilter(this);
    }
}

bool TfMsgDlg::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::MouseMove)
        Activity();
    // A click on either countdown label ends the periodic checks; showEvent starts them again.
    if (Event->type() == QEvent::MouseButtonPress &&
        (Watched == LabelTimeToClose || Watched == LabelTimeLeft))
        FTimer.stop();
    if (Event->type() == QEvent::KeyPress || Event->type() == QEvent::KeyRelease) {
        const auto* Key = static_cast<QKeyEvent*>(Event);
        // The control with the focus gets the key first and may consume it, so Shift is caught
        // here and not just in the window's own key events.
        if (Key->key() == Qt::Key_Shift)
            SetShiftDown(Event->type() == QEvent::KeyPress);
        const bool Enter = Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter;
        // Enter on the numeric keypad carries KeypadModifier and still counts as plain. With Shift
        // or Ctrl held, Enter takes the normal path.
        const bool Plain = Key->modifiers() == Qt::NoModifier || Key->modifiers() == Qt::KeypadModifier;
        // Only where the key is pressed, not again on its way up through the holders.
        if (Event->type() == QEvent::KeyPress && Enter && Plain && Watched == focusWidget() && EnterPressed(Watched))
            return true;
    }
    return TDForm::eventFilter(Watched, Event);
}

// An index outside the history is ignored and the window keeps what it shows.
void TfMsgDlg::ShowItem(int Index)
{
    if (Index < 0 || Index >= MsgHistory().Count())
        return;
    ActItem = Index;
    const TIgnore& Entry = *MsgHistory().Item(Index);
    // ActItem counts from 0, the number box from 1.
    EditIndex->setText(QString::number(ActItem + 1));
    RefreshCount();
    LabelDateTime->setText(DateTimeToText(0, ofDisplay, ToDateTime(Entry.DateTime)));
    SetCaption(TranslateText(MessageLevelToStr(Entry.MsgType)));
    ImageIcon->setPixmap(LevelIcon(Entry.MsgType).pixmap(32, 32));
    FillText(Entry);
    FillButtons(Entry);
    ApplyLayout(Entry);
    // Updates the remaining time without waiting for the timer. The time still counts from the
    // last activity, not from the switch to this entry.
    if (isVisible())
        Tick();
}

// The message in the text box, each parameter in bold in its own colour. The text goes in as
// plain text, so markup in a file name or a server's answer shows as written.
void TfMsgDlg::FillText(const TIgnore& Entry)
{
    Memo->clear();
    QTextCursor Cursor(Memo->document());
    const TColor Text = ColorToRGB(clWindowText);
    // An operating-system error text is not the program's own and stays as the system gave it.
    const bool Own = !Entry.Text.startsWith(QStringLiteral("Error Code"));
    for (const TMsgTextPart& Part : SplitParams(Own ? TranslateText(Entry.Text) : Entry.Text, Entry.Param)) {
        // A fresh format for each part keeps the bold and the colour of a parameter out of the
        // plain text after it.
        QTextCharFormat Format;
        if (Part.Param >= 0) {
            Format.setFontWeight(QFont::Bold);
            // Steps of 128 around a range of 1530 keep neighbouring parameters apart in colour:
            // parameter 1 gives 128, 11 gives 1408, and 12 wraps round to 6.
            Format.setForeground(
                ColorToQColor(MixColors(Text, SpectrumColor((Part.Param * 128) % 1530))));
        }
        Cursor.insertText(Part.Text, Format);
    }
}

// The buttons form a pool that grows to the largest number of answers needed so far and is reused
// for later entries; surplus buttons are hidden, not deleted.
void TfMsgDlg::FillButtons(const TIgnore& Entry)
{
    const int Count = int(Entry.Buttons.size());
    while (int(FButtons.size()) < Count) {
        auto* Button = new QPushButton(this);
        Button->setCheckable(true);
        Button->setMouseTracking(true);
        Button->installEventFilter(this);
        // The handler keeps this position as the answer number. It stays right because buttons are
        // only appended to FButtons.
        const int Index = int(FButtons.size());
        QObject::connect(Button, &QPushButton::clicked, this, [this, Index] { Answer(Index); });
        FButtons.push_back(Button);
    }
    // A negative Res marks an unanswered entry. An answered one can still be browsed to, but its
    // buttons are disabled.
    const bool Open = Entry.Res < 0;
    for (int I = 0; I < int(FButtons.size()); ++I) {
        QPushButton* Button = FButtons[std::size_t(I)];
        // The explicit call is needed for new buttons too: a child added to a visible window stays
        // hidden until it is shown.
        Button->setVisible(I < Count);
        if (I >= Count)
            continue;
        Button->setObjectName(QStringLiteral("Button") + QString::number(I));
        Button->setText(TranslateText(Entry.Buttons[I]));
        // The buttons are checkable, so a click leaves its mark; this resets it from the entry.
        // With Res 1, only the second button is checked.
        Button->setChecked(Entry.Res == I);
        Button->setEnabled(Open);
        Button->setDefault(I == 0);
    }
    ButtonAll->setEnabled(Open);
    ButtonAll->setChecked(Entry.Ignore != iaNone);
}

// Measures the filled window, lets LayoutMsgDlg work out the sizes and applies them. FillText and
// FillButtons must have run for the same entry, since the text is read from Memo and the button
// rectangles are assigned to FButtons by index.
void TfMsgDlg::ApplyLayout(const TIgnore& Entry)
{
    const QFontMetrics Font(Memo->font());
    // An empty text still gives one empty line, so the line count is at least 1.
    const QStringList Lines = Memo->toPlainText().split(u'\n');
    TMsgDlgMetrics M;
    M.CreatedRight = DesignedX(CreatedRight);
    M.MemoLeft = DesignedX(MemoLeft);
    M.MemoTop = DesignedY(MemoTop);
    M.ButtonHeight = DesignedY(23);
    for (const QString& Line : Lines)
        M.WidestLine = std::max(M.WidestLine, Font.horizontalAdvance(Line));
    M.Lines = int(Lines.size());
    M.LineHeight = Font.lineSpacing();
    const QFontMetrics ButtonFont(font());
    for (const QString& Caption : Entry.Buttons)
        M.CaptionWidths.push_back(ButtonFont.horizontalAdvance(WithoutAccelerator(TranslateText(Caption))));
    const QScreen* Screen = screen() ? screen() : QApplication::primaryScreen();
    M.WorkArea = Screen ? Screen->availableGeometry() : QRect();
    // Border is the width of one side, hence the half; Frame is the whole extra height of title
    // bar and borders.
    M.Border = std::max(0, (frameGeometry().width() - width()) / 2);
    M.Frame = std::max(0, frameGeometry().height() - height());
    const TMsgDlgLayout L = LayoutMsgDlg(M);
    setFixedSize(L.Width, L.Height);
    Memo->setGeometry(M.MemoLeft, M.MemoTop, L.Width - M.MemoLeft - MsgDlgMargin, L.MemoHeight);
    // The policy is fixed either way, because the width already includes room for the scroll bar
    // or leaves it out.
    Memo->setVerticalScrollBarPolicy(L.ScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    for (std::size_t I = 0; I < L.Buttons.size(); ++I)
        FButtons[I]->setGeometry(L.Buttons[I]);
}

void TfMsgDlg::RefreshCount()
{
    LabelCount->setText(QString::number(MsgHistory().Count()));
}

// Dropped is the index of the removed entry, or negative if none was. With ActItem 5 and entry 2
// dropped, the shown entry moves to index 4 and the box reads 5.
void TfMsgDlg::HistoryChanged(int Dropped)
{
    if (Dropped >= 0 && Dropped < ActItem)
        --ActItem;
    EditIndex->setText(QString::number(ActItem + 1));
    RefreshCount();
}

void TfMsgDlg::Answer(int Index)
{
    const TIgnorePtr Entry = MsgHistory().Item(ActItem);
    // An answer once given is final; a second one is ignored.
    if (Entry->Res >= 0)
        return;
    Entry->Res = Index;
    if (ButtonAll->isChecked()) {
        // Shift turns "for all" into iaAll. The mode of the run is not taken back from iaAll to
        // iaSame by a later answer.
        Entry->Ignore = ShiftDown ? iaAll : iaSame;
        if (AnswerMode() != iaAll)
            SetAnswerMode(Entry->Ignore);
    } else {
        Entry->Ignore = iaNone;
    }
    // Without a time left, the entry shows no countdown when the user browses back to it.
    Entry->TimeLeft = 0;
    // The search starts at the oldest entry, so the next one shown may lie before the current one.
    const int Next = MsgHistory().FirstUnanswered();
    if (Next >= 0)
        ShowItem(Next);
    else
        close();
}

void TfMsgDlg::JumpTo()
{
    TParserMessages Messages;
    const int Number = TextToScaledInt(EditIndex->text(), ifDisplay, 1, ActItem + 1,
                                       MsgHistory().Count(), 1, &Messages);
    // The typed number counts from 1, so 3 opens index 2; ShowItem ignores a result outside the
    // history.
    ShowItem(Number - 1);
}

// "Close Program" ends the program through its main window; "Terminate" ends it at once.
void TfMsgDlg::Exit()
{
    QWidget* Main = MainForm();
    if (ShiftDown || !Main) {
        Terminate()(1);
        return;
    }
    // Closing this window only asks the loop in ShowModal to quit; the dialog lives on until this
    // handler has returned, so the main window can still be closed from here.
    close();
    Main->close();
}

// The captions follow ShiftDown because Answer and Exit read it at the moment of the click.
void TfMsgDlg::SetShiftDown(bool Down)
{
    ShiftDown = Down;
    ButtonAll->setText(TranslateText(Down ? QStringLiteral("Never Show") : QStringLiteral("Use Answer for All")));
    ButtonExit->setText(TranslateText(Down ? QStringLiteral("Terminate") : QStringLiteral("Close Program")));
}

void TfMsgDlg::Activity()
{
    FLastActivity = FClock();
}

void TfMsgDlg::Tick()
{
    if (!isVisible() || MsgHistory().Count() == 0)
        return;
    // The history may have shrunk since the last call. It is not empty here, so the upper limit is
    // at least 0.
    ActItem = std::clamp(ActItem, 0, MsgHistory().Count() - 1);
    const int TimeLeft = MsgHistory().Item(ActItem)->TimeLeft;
    const qint64 Passed = FClock() - FLastActivity;
    if (TimeLeft == 0) {
        LabelTimeLeft->clear();
        return;
    }
    // The product is taken in 64 bits, since a large number of seconds times 1000 would overflow
    // an int.
    if (Passed > qint64(TimeLeft) * 1000) {
        close();
        return;
    }
    // Rounds up to whole seconds: with 10 s allowed and 2500 ms passed, 8499 / 1000 shows "8 s".
    LabelTimeLeft->setText(QString::number((qint64(TimeLeft) * 1000 - Passed + 999) / 1000) +
                           QStringLiteral(" s"));
}

void TfMsgDlg::showEvent(QShowEvent* Event)
{
    TDForm::showEvent(Event);
    // The countdown starts from the moment of showing; without this the first tick would measure
    // from an older activity or from 0.
    Activity();
    FTimer.start();
    // Shift may have been held since before the window opened, in which case no key press arrives
    // to report it.
    SetShiftDown(QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
    if (!FButtons.empty() && FButtons.front()->isVisible())
        FButtons.front()->setFocus();
}

void TfMsgDlg::closeEvent(QCloseEvent* Event)
{
    FTimer.stop();
    TDForm::closeEvent(Event);
    if (OnClosed)
        OnClosed();
}

// Enter presses the button it is pressed on; elsewhere it gives the first answer, the default
// one. In the index box it only jumps to the entry typed.
bool TfMsgDlg::EnterPressed(QObject* Target)
{
    // A simulated click runs whatever the button is connected to, so this also serves the arrows,
    // "Close Program" and the check button.
    if (auto* Button = qobject_cast<QPushButton*>(Target)) {
        Button->click();
        return true;
    }
    // Returning false passes the key on, which lets the index box emit returnPressed and reach
    // JumpTo. An answered entry has its buttons disabled and takes no answer here.
    if (Target == EditIndex || FButtons.empty() || !FButtons.front()->isVisible() || !FButtons.front()->isEnabled())
        return false;
    FButtons.front()->click();
    return true;
}

void TfMsgDlg::keyPressEvent(QKeyEvent* Event)
{
    if (Event->key() == Qt::Key_Shift)
        SetShiftDown(true);
    // Escape gives the last answer of an open entry, so with three buttons it is Answer(2). An
    // entry that is answered or has no buttons just closes the window.
    if (Event->key() == Qt::Key_Escape) {
        const TIgnore& Entry = *MsgHistory().Item(ActItem);
        if (Entry.Res < 0 && !Entry.Buttons.isEmpty())
            Answer(int(Entry.Buttons.size()) - 1);
        else
            close();
        return;
    }
    TDForm::keyPressEvent(Event);
}

void TfMsgDlg::keyReleaseEvent(QKeyEvent* Event)
{
    if (Event->key() == Qt::Key_Shift)
        SetShiftDown(false);
    TDForm::keyReleaseEvent(Event);
}

// A click on the background keeps the shown message open.
void TfMsgDlg::mousePressEvent(QMouseEvent* Event)
{
    // The time is cleared in the entry itself, so the countdown stays off when the user leaves the
    // entry and comes back.
    if (MsgHistory().Count() > 0)
        MsgHistory().Item(ActItem)->TimeLeft = 0;
    Tick();
    TDForm::mousePressEvent(Event);
}

namespace {

// Creates the window for each showing and frees it when it has closed.
class TMsgDlgWindow : public TMsgWindow {
public:
    bool Visible() const override { return FDialog && FDialog->isVisible(); }
    void ShowModal(int Index) override
    {
        // The sound comes first because the loop below does not return until the window has
        // closed.
        if (const int Sound = LevelSoundIndex(MsgHistory().Item(Index)->MsgType); Sound >= 0)
            PlayWinSound(Sound);
        TfMsgDlg Dialog;
        FDialog = &Dialog;
        QEventLoop Loop;
        Dialog.OnClosed = [&Loop] { Loop.quit(); };
        Dialog.setWindowModality(Qt::ApplicationModal);
        // ShowItem sets the fixed size that Center needs, and the window is filled before it
        // appears.
        Dialog.ShowItem(Index);
        Dialog.Center();
        Dialog.show();
        Loop.exec();
        FDialog = nullptr;
    }
    void HistoryChanged(int Dropped) override
    {
        // With no window up there is nothing to update; the next ShowItem reads the count afresh.
        if (FDialog)
            FDialog->HistoryChanged(Dropped);
    }

private:
    QPointer<TfMsgDlg> FDialog;
};

} // namespace

// Debug and information messages share the sound of a warning.
int LevelSoundIndex(TMessageLevel Level)
{
    switch (Level) {
    case mlConfirmation: return WinSoundIndex(QStringLiteral("SystemQuestion"));
    case mlDebug:
    case mlInformation:
    case mlWarning: return WinSoundIndex(QStringLiteral("SystemExclamation"));
    case mlError:
    case mlFatalError: return WinSoundIndex(QStringLiteral("SystemHand"));
    case mlNone: break;
    }
    return -1;
}

// The window is set before the API that relies on it, and RemoveMessageDialog undoes the two in
// reverse order.
void InstallMessageDialog()
{
    SetMsgWindow(std::make_shared<TMsgDlgWindow>());
    InstallMessageApi();
}

void RemoveMessageDialog()
{
    RemoveMessageApi();
    SetMsgWindow(nullptr);
}

void SetMsgDlgTerminate(std::function<void(int)> NewTerminate)
{
    // An empty function restores the default, since calling an empty std::function would throw.
    Terminate() = NewTerminate ? std::move(NewTerminate) : [](int Code) { ::_exit(Code); };
}
