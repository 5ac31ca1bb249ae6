// The message API: placeholders, logging, history, answer modes and the retry questions.
#include "../LogCapture.h"
#include "uMsg.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>


namespace {

// Answers every shown message with the next scripted index (-1: closes unanswered).
class TScriptedWindow : public TMsgWindow {
public:
    // Answers are used up from the front, one per shown message. Each is a position in the entry's
    // Buttons, not an mb value, and an empty list leaves the entry unanswered.
    std::vector<int> Answers;
    // Applied with each answer of 0 or more while it is set. Going back to iaNone stops further
    // changes but leaves the global answer mode as it was.
    TIgnoreAll AnswerFor = iaNone;
    bool IsVisible = false;
    int Shown = 0;
    int Changes = 0;
    QThread* ShownOn = nullptr;

    bool Visible() const override { return IsVisible; }
    void ShowModal(int Index) override
    {
        ++Shown;
        ShownOn = QThread::currentThread();
        TIgnore& E = *MsgHistory().Item(Index);
        // Returning without touching Res leaves the entry as if the window had closed by itself.
        // Tests that script no answers rely on this.
        if (Answers.empty())
            return;
        E.Res = Answers.front();
        Answers.erase(Answers.begin());
        // Both places are written: the entry keeps how its answer is to be reused, and the global
        // mode makes later messages look for it.
        if (E.Res >= 0 && AnswerFor != iaNone) {
            E.Ignore = AnswerFor;
            SetAnswerMode(AnswerFor);
        }
    }
    void HistoryChanged(int) override { ++Changes; }
};

class Msg : public ::testing::Test {
protected:
    void SetUp() override
    {
        // History and answer mode are global, so an answer remembered by an earlier test would
        // otherwise suppress windows here.
        MsgHistory().Clear();
        SetAnswerMode(iaNone);
        SetMsgWindow(Window);
        InstallMessageApi();
        // The logger captures this fixture, so TearDown has to remove it before Logged is
        // destroyed.
        SetMsgLogger([this](TMessageLevel L, const QString& T) { Logged << qMakePair(L, T); });
    }
    void TearDown() override
    {
        SetMsgWindow(nullptr);
        SetMsgLogger(nullptr);
        SetReportHandler(nullptr);
        SetRetryHandler(nullptr);
        SetConfirmationHandler(nullptr);
        SetLoggedReportHandler(nullptr);
        MsgHistory().Clear();
        SetAnswerMode(iaNone);
    }
    std::shared_ptr<TScriptedWindow> Window = std::make_shared<TScriptedWindow>();
    QList<QPair<TMessageLevel, QString>> Logged;
};

} // namespace

TEST_F(Msg, LevelMessagesLogTheFilledTextAndKeepThePlaceholders)
{
    Warning("Illegal %1 command line parameter.", {"Bogus"});
    ASSERT_EQ(Logged.size(), 1);
    EXPECT_EQ(Logged[0].first, mlWarning);
    // The log gets the parameter filled in and quoted, while the history entry below keeps text
    // and parameter apart.
    EXPECT_EQ(Logged[0].second, "Illegal 'Bogus' command line parameter.");
    ASSERT_EQ(MsgHistory().Count(), 1);
    const TIgnore& E = *MsgHistory().Item(0);
    EXPECT_EQ(E.Text, "Illegal %1 command line parameter.");
    EXPECT_EQ(E.Param, QStringList{"Bogus"});
    EXPECT_EQ(E.Buttons, QStringList{"OK"});
    EXPECT_EQ(E.TimeLeft, MsgTimeLeft);
    EXPECT_EQ(E.Res, -1);
    EXPECT_EQ(Window->Shown, 1);
}

TEST_F(Msg, LowerLayersReachTheHistoryThroughTheirSeams)
{
    ReportMessage(mlWarning, "Unsupported charset.");
    IOError("/tmp/a.ini", 13);
    // Set only now, so the two messages above met an empty script and the 0 goes to the retry
    // question, where it means "&Retry".
    Window->Answers = {0};
    // The path itself contains "%1". Kept as a parameter it stays literal, whereas pasted into the
    // text it would be taken for a placeholder.
    EXPECT_TRUE(IOErrorRetry("/tmp/%1.ini", 13));
    ASSERT_EQ(MsgHistory().Count(), 3);
    EXPECT_EQ(MsgHistory().Item(0)->MsgType, mlWarning);
    EXPECT_EQ(MsgHistory().Item(1)->Text, "Error Code 13 - Permission denied\n/tmp/a.ini");
    const TIgnore& Retry = *MsgHistory().Item(2);
    EXPECT_TRUE(Retry.Retry);
    EXPECT_EQ(Retry.Text, "Error Code 13 - Permission denied\n%1");
    EXPECT_EQ(Retry.Param, QStringList{"/tmp/%1.ini"});
    EXPECT_EQ(Retry.Buttons, (QStringList{"&Retry", "&Ignore"}));
    EXPECT_EQ(Logged[0], qMakePair(mlWarning, QString("Unsupported charset.")));
}

TEST_F(Msg, EveryMessageIsLoggedOnce)
{
    const TLogCapture Log;
    // With no logger set, messages go to the ordinary log, which Log captures.
    SetMsgLogger(nullptr);
    IOError("/tmp/a.ini", 13);
    Window->Answers = {1};
    EXPECT_FALSE(IOErrorRetry("/tmp/b.ini", 13));
    ReportMessage(mlWarning, "Unsupported charset.");
    ReportLoggedMessage(mlWarning, "Logged by its caller.");
    // One line each for IOError and IOErrorRetry.
    EXPECT_EQ(Log.Count("Error Code 13"), 2);
    EXPECT_EQ(Log.Count("Unsupported charset."), 1);
    // The caller has already logged this one, so it adds a history entry, the fourth, but no log
    // line.
    EXPECT_EQ(Log.Count("Logged by its caller."), 0);
    EXPECT_EQ(MsgHistory().Count(), 4);
    // Whoever replaces the report handler sees the logged reports too.
    QStringList Seen;
    SetReportHandler([&](TMessageLevel, const QString& Text) { Seen << Text; });
    IOError("/tmp/c.ini", 13);
    EXPECT_EQ(Seen, QStringList{"Error Code 13 - Permission denied\n/tmp/c.ini"});
}

TEST_F(Msg, ConfirmationGivesTheTableIndexAndCancelWithoutAnswer)
{
    const TMsgButtons YesNo = MsgButtons({mbYes, mbNo});
    // Positions in the YesNo table: 1 gives mbNo, 0 gives mbYes, and -1 gives mbCancel although
    // the table has no Cancel button.
    Window->Answers = {1, 0, -1};
    EXPECT_EQ(Confirmation("Reload it?", YesNo), mbNo);
    EXPECT_EQ(Confirmation("Reload it?", YesNo), mbYes);
    EXPECT_EQ(Confirmation("Reload it?", YesNo), mbCancel);
    EXPECT_TRUE(Logged.isEmpty());
    EXPECT_EQ(MsgHistory().Item(0)->Buttons, (QStringList{"&Yes", "&No"}));
}

TEST_F(Msg, AnswerForAllRepeatsTheAnswerWithoutWindowOrEntry)
{
    // A single scripted answer: the second question can get mbNo only from the remembered one.
    Window->Answers = {1};
    Window->AnswerFor = iaSame;
    const TMsgButtons YesNo = MsgButtons({mbYes, mbNo});
    EXPECT_EQ(Confirmation("Delete %1?", YesNo), mbNo);
    EXPECT_EQ(Confirmation("Delete %1?", YesNo), mbNo);
    EXPECT_EQ(Window->Shown, 1);
    EXPECT_EQ(MsgHistory().Count(), 1);
    // Another text, or the same text at another level, is asked again.
    Confirmation("Delete all?", YesNo);
    // One window for the first question, one for the other text and one for the other level make
    // three.
    Warning("Delete %1?");
    EXPECT_EQ(Window->Shown, 3);
}

TEST_F(Msg, NeverShowRecordsButShowsNothing)
{
    // Answering "first" switches the mode to iaAll, so the next two, even the error, are recorded
    // and logged but not shown.
    Window->Answers = {0};
    Window->AnswerFor = iaAll;
    Information("first");
    Information("second");
    ErrorMsg("third");
    EXPECT_EQ(Window->Shown, 1);
    EXPECT_EQ(MsgHistory().Count(), 3);
    EXPECT_EQ(Logged.size(), 3);
}

TEST_F(Msg, MessageWhileTheWindowIsVisibleIsQueued)
{
    Window->IsVisible = true;
    // A question can't wait for a window that is already open, so it returns at once: mbCancel
    // here, the raw index -1 from MessageDialog. The open window hears of each new entry through
    // HistoryChanged.
    EXPECT_EQ(Confirmation("Overwrite?", MsgButtons({mbYes, mbNo})), mbCancel);
    EXPECT_EQ(MessageDialog("Queued", {}, 15, MsgButtons({mbOK}), mlInformation, false), -1);
    EXPECT_EQ(Window->Shown, 0);
    EXPECT_EQ(Window->Changes, 2);
    EXPECT_EQ(MsgHistory().Count(), 2);
    EXPECT_EQ(MsgHistory().FirstUnanswered(), 0);
}

TEST_F(Msg, WithoutWindowMessagesStayUnanswered)
{
    SetMsgWindow(nullptr);
    EXPECT_EQ(Confirmation("Save?", MsgButtons({mbYes, mbNo})), mbCancel);
    EXPECT_FALSE(IOErrorRetry("a.txt", 5));
    // Unanswered, the two retry questions differ: an I/O error gives up, while ErrorRetry says to
    // try again, up to the limit tested below.
    EXPECT_TRUE(ErrorRetry("Server busy"));
}

TEST_F(Msg, RetryAnswersAndUnattendedRetriesEnd)
{
    Window->Answers = {0, 1};
    EXPECT_TRUE(IOErrorRetry("a.txt", 5));
    EXPECT_FALSE(IOErrorRetry("a.txt", 5));
    EXPECT_TRUE(MsgHistory().Item(0)->Retry);

    // Nobody answers: the loop of one operation is told to give up after a few rounds.
    int Rounds = 0;
    // The script is empty by now, so each round goes unanswered. The bound of 100 turns a missing
    // limit into a failed check instead of a hang.
    while (ErrorRetry("Server busy") && Rounds < 100)
        ++Rounds;
    EXPECT_EQ(Rounds, MaxUnattendedRetries);
}

TEST_F(Msg, RetryAnsweredForAllDoesNotLoopForever)
{
    Window->Answers = {0};
    Window->AnswerFor = iaSame;
    int Rounds = 0;
    while (IOErrorRetry("locked.ini", 11) && Rounds < 100)
        ++Rounds;
    EXPECT_EQ(Window->Shown, 1);
    // The first round is answered in the window. The repeats come from the remembered answer and
    // count as unattended, so they run out after MaxUnattendedRetries.
    EXPECT_EQ(Rounds, 1 + MaxUnattendedRetries);
}

TEST_F(Msg, HistoryIsCappedDroppingOldAnsweredEntriesFirst)
{
    Window->Answers = {0};
    Window->AnswerFor = iaSame;
    Confirmation("Keep this answer", MsgButtons({mbYes}));
    Window->AnswerFor = iaNone;
    // Enough answers for the first MaxCount messages, so the last 50 stay unanswered. With the
    // kept question that makes MaxCount + 51 entries, of which 51 must go.
    Window->Answers.assign(TMsgHistory::MaxCount, 0);
    for (int I = 0; I < TMsgHistory::MaxCount + 50; ++I)
        Information(QString::number(I));
    EXPECT_EQ(MsgHistory().Count(), TMsgHistory::MaxCount);
    EXPECT_EQ(MsgHistory().Item(0)->Text, "Keep this answer");
    // The script is used up, so mbYes proves that the entry with the reusable answer outlived the
    // older-first dropping.
    EXPECT_EQ(Confirmation("Keep this answer", MsgButtons({mbYes})), mbYes);
    // The unanswered tail is kept while answered entries remain to drop.
    EXPECT_EQ(MsgHistory().Item(MsgHistory().Count() - 1)->Text,
              QString::number(TMsgHistory::MaxCount + 49));
}

TEST_F(Msg, ShowMessagesOpensTheNewestOrSaysThereIsNone)
{
    ShowMessages();
    ASSERT_EQ(MsgHistory().Count(), 1);
    EXPECT_EQ(MsgHistory().Item(0)->Text, "No message found.");
    EXPECT_EQ(Window->Shown, 1);
    // The history now holds the "No message found." entry, so this call opens it again instead of
    // adding another.
    ShowMessages();
    EXPECT_EQ(Window->Shown, 2);
    EXPECT_EQ(MsgHistory().Count(), 1);
}

TEST_F(Msg, WorkerThreadQuestionIsAskedOnTheGuiThread)
{
    Window->Answers = {0};
    // Neither an index nor the expected button, so a question that never returned would show.
    int Answer = -2;
    QThread* Worker = QThread::create([&] { Answer = Confirmation("Go on?", MsgButtons({mbYes, mbNo})); });
    Worker->start();
    // The worker's question is carried out on this thread, so events must be processed while
    // waiting. A plain wait() would leave both threads waiting for each other.
    while (!Worker->wait(10))
        QCoreApplication::processEvents();
    delete Worker;
    EXPECT_EQ(Answer, mbYes);
    EXPECT_EQ(Window->ShownOn, QCoreApplication::instance()->thread());
}
