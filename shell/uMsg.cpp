// The message calls: each logs its text, records it in the history and asks the window.
#include "uMsg.h"

#include "uAPI_Shell.h"
#include "uLog.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>

namespace {

// The slot is shared ownership: AskHere and ShowMessages copy the pointer before using it, so a
// window replaced through SetMsgWindow during ShowModal lives until that call returns.
std::shared_ptr<TMsgWindow>& Window()
{
    static std::shared_ptr<TMsgWindow> Current;
    return Current;
}

void LogToMainLog(TMessageLevel Level, const QString& Text)
{
    MainLogAdd(Text, Level);
}

TReportHandler& Logger()
{
    static TReportHandler Current = LogToMainLog;
    return Current;
}

void Log(TMessageLevel Level, const QString& Text)
{
    Logger()(Level, Text);
}

struct TAnswer {
    int Res = -1;
    bool Attended = false;  // a person chose it in the window
};

// The captions follow the order of the button table, not the order in which a caller listed them;
// TIgnore::Res is a position in this list.
QStringList Captions(TMsgButtons Buttons)
{
    QStringList Result;
    for (int I = 0; I < MsgButtonCount; ++I)
        if (Buttons & ButtonBit(TMessageButton(I)))
            Result << MsgButtonCaption(TMessageButton(I));
    return Result;
}

// Gives the answer on the GUI thread. An answer reused under iaSame adds no history entry; in the
// other cases the entry is added first, so the message is recorded even when nobody is asked.
TAnswer AskHere(const QString& Text, const QStringList& Params, std::uint16_t TimeLeft,
                TMsgButtons Buttons, TMessageLevel Level, bool Retry)
{
    if (AnswerMode() == iaSame)
        if (const TIgnorePtr Same = MsgHistory().FindSameAnswer(Level, Retry, Text))
            return {Same->Res, false};
    auto Entry = std::make_shared<TIgnore>();
    Entry->MsgType = Level;
    Entry->Retry = Retry;
    Entry->Text = Text;
    Entry->Param = Params;
    Entry->Buttons = Captions(Buttons);
    Entry->DateTime = QDateTime::currentDateTime();
    Entry->TimeLeft = TimeLeft;
    const int Dropped = MsgHistory().Add(Entry);
    // A message raised while the window is open joins the history there, and its caller gets -1 at
    // once instead of a second modal window.
    const std::shared_ptr<TMsgWindow> Shown = Window();
    if (Shown && Shown->Visible()) {
        Shown->HistoryChanged(Dropped);
        return {};
    }
    if (AnswerMode() == iaAll || !Shown)
        return {};
    // The window plays the level's sound before it shows.
    Shown->ShowModal(MsgHistory().Count() - 1);
    // Entry is still held here, so the answer can be read even if messages arriving meanwhile
    // pushed it out of the capped history.
    return {Entry->Res, Entry->Res >= 0};
}

TAnswer Ask(const QString& Text, const QStringList& Params, std::uint16_t TimeLeft,
            TMsgButtons Buttons, TMessageLevel Level, bool Retry)
{
    QCoreApplication* App = QCoreApplication::instance();
    if (!App || QThread::currentThread() == App->thread())
        return AskHere(Text, Params, TimeLeft, Buttons, Level, Retry);
    TAnswer Answer;
    // Blocking keeps the captured references valid until the answer is written. The same call from
    // the GUI thread would deadlock, hence the thread test above; a worker must not ask while the
    // GUI thread is waiting for it.
    QMetaObject::invokeMethod(
        App, [&] { Answer = AskHere(Text, Params, TimeLeft, Buttons, Level, Retry); },
        Qt::BlockingQueuedConnection);
    return Answer;
}

// Counts the retry questions of one operation that nobody answered in person.
class TRetryGuard {
public:
    // False when the question has come back unattended too often: it is then answered Ignore.
    bool Accept(const QString& Key, const TAnswer& Answer)
    {
        if (Answer.Attended) {
            FKey.clear();
            FCount = 0;
            return true;
        }
        // With MaxUnattendedRetries at 3, the same key counts 1, 2, 3 and is accepted; the fourth
        // time is refused and the count restarts at 0. Another key starts again at 1.
        FCount = Key == FKey ? FCount + 1 : 1;
        FKey = Key;
        if (FCount <= MaxUnattendedRetries)
            return true;
        FCount = 0;
        return false;
    }

private:
    QString FKey;
    int FCount = 0;
};

TRetryGuard& RetryGuard()
{
    static TRetryGuard Guard;
    return Guard;
}

// Index 0 is "&Retry", 1 is "&Ignore"; -1 is no answer.
int AskRetry(const QString& Text, const QStringList& Params, bool Retry)
{
    const TAnswer Answer =
        Ask(Text, Params, MsgTimeLeft, MsgButtons({mbRetry, mbIgnore}), mlError, Retry);
    // The key is the text with its parameters filled in, so the same failure on two files counts
    // as two questions.
    return RetryGuard().Accept(ReplaceParam(Text, Params), Answer) ? Answer.Res : 1;
}

// The table index of the chosen button; mbCancel when the message got no answer.
int ConfirmationHere(const QString& Text, TMsgButtons Buttons)
{
    // A confirmation goes straight to the history and the window without passing through Log.
    int Offered = MessageDialog(Text, {}, MsgTimeLeft, Buttons, mlConfirmation, false);
    if (Offered < 0)
        return mbCancel;
    // Offered drops by one at each offered button. With mbYes and mbNo offered and answer 1, mbYes
    // takes it to 0 and mbNo is returned.
    for (int I = 0; I < MsgButtonCount; ++I)
        if ((Buttons & ButtonBit(TMessageButton(I))) && Offered-- == 0)
            return I;
    return mbCancel;
}

} // namespace

QString MsgButtonCaption(TMessageButton Button)
{
    // The button's value is the index, so the names must stay in the order of TMessageButton.
    static const char* const Names[MsgButtonCount] = {
        "OK", "&Yes", "Yes to &All", "&Retry", "&Ignore", "&Abort", "&Delete", "Delete All",
        "&No", "N&o to All", "Cancel"};
    return Button >= 0 && Button < MsgButtonCount ? QString::fromLatin1(Names[Button]) : QString();
}

void SetMsgWindow(std::shared_ptr<TMsgWindow> NewWindow)
{
    Window() = std::move(NewWindow);
}

void SetMsgLogger(TReportHandler NewLogger)
{
    Logger() = NewLogger ? std::move(NewLogger) : TReportHandler(LogToMainLog);
}

int MessageDialog(const QString& Text, const QStringList& Params, std::uint16_t TimeLeft,
                  TMsgButtons Buttons, TMessageLevel Level, bool Retry)
{
    return Ask(Text, Params, TimeLeft, Buttons, Level, Retry).Res;
}

void ShowLevelMessage(TMessageLevel Level, const QString& Text, const QStringList& Params)
{
    // The log gets the finished text, while the history keeps text and parameters apart;
    // FindSameAnswer is therefore asked with the unfilled text.
    Log(Level, ReplaceParam(Text, Params));
    ShowLoggedMessage(Level, Text, Params);
}

void ShowLoggedMessage(TMessageLevel Level, const QString& Text, const QStringList& Params)
{
    MessageDialog(Text, Params, MsgTimeLeft, MsgButtons({mbOK}), Level, false);
}

void Information(const QString& Text)
{
    ShowLevelMessage(mlInformation, Text);
}

void Warning(const QString& Text, const QStringList& Params)
{
    ShowLevelMessage(mlWarning, Text, Params);
}

void ErrorMsg(const QString& Text, const QStringList& Params)
{
    ShowLevelMessage(mlError, Text, Params);
}

void ErrorCodeMessage(int ErrorCode)
{
    if (ErrorCode != 0)
        ErrorMsg(ErrorCodeToStr(ErrorCode));
}

bool ErrorRetry(const QString& Text)
{
    Log(mlError, Text);
    // No answer (-1) counts as Retry here, so a looping caller relies on the guard's 1 to end.
    return AskRetry(Text, {}, false) != 1;
}

bool OpenFailureRetry(const QString& FileName, int ErrorCode)
{
    const QString Text = ShellOpenFailureText(ErrorCode);
    const QStringList Params = ShellOpenFailureParams(FileName, ErrorCode);
    Log(mlError, ReplaceParam(Text, Params));
    // Unlike in ErrorRetry, no answer (-1) means not retrying.
    return AskRetry(Text, Params, true) == 0;
}

void ShowMessages()
{
    const std::shared_ptr<TMsgWindow> Shown = Window();
    // Information adds an entry of its own, so the next call finds a history that is not empty.
    if (MsgHistory().Count() == 0) {
        Information(QStringLiteral("No message found."));
        return;
    }
    if (Shown && !Shown->Visible())
        Shown->ShowModal(MsgHistory().Count() - 1);
}

void InstallMessageApi()
{
    SetReportHandler([](TMessageLevel Level, const QString& Text) { ShowLevelMessage(Level, Text); });
    SetLoggedReportHandler([](TMessageLevel Level, const QString& Text) { ShowLoggedMessage(Level, Text); });
    SetRetryHandler([](const QString& ErrorText, const QString& FileName) {
        return AskRetry(ErrorText + QStringLiteral("\n%1"), {FileName}, true) == 0;
    });
    SetConfirmationHandler(ConfirmationHere);
}

// Clears the four handlers in reverse order of their installation; the window and the logger stay
// as set.
void RemoveMessageApi()
{
    SetConfirmationHandler({});
    SetRetryHandler({});
    SetLoggedReportHandler({});
    SetReportHandler({});
}
