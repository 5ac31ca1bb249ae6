// Workers, their registry and shutdown; the shell's open action through a fake opener that
// records its arguments; shortcut texts.
#include "../LogCapture.h"
#include "CoreTestSupport.h"
#include "uAPI_Shell.h"
#include "uAPI_ShortCut.h"
#include "uFiles.h"
#include "uNewThread.h"
#include "uReport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <memory>

namespace {

// Workers need the event loop of the test's own thread for questions and for their deletion, so
// tests built on this class call ProcessUntil instead of just waiting.
class TWorkerTest : public TCoreTest {
protected:
    // Lets the event loop answer questions and free finished workers until Done or 5 s.
    static void ProcessUntil(const std::function<bool()>& Done)
    {
        // Each of the 500 rounds sleeps 10 ms, so the wait ends after about 5 s even when Done
        // stays false; the checks that follow then show the failure.
        for (int I = 0; I < 500 && !Done(); ++I) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(10);
        }
        // A worker that just ended has its deleteLater still queued.
        QThread::msleep(10);
        QCoreApplication::processEvents();
        // Deferred deletions are sent explicitly, because processEvents does not carry them out
        // when no event loop is running.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(TWorkerTest, RunInThreadRunsTheProcedureOnceOnAnotherThread)
{
    std::atomic<int> Runs = 0;
    std::atomic<bool> OtherThread = false;
    RunInThread([&] {
        ++Runs;
        OtherThread = QThread::currentThread() != QCoreApplication::instance()->thread();
    });
    // The procedure refers to locals of this test, so the test must not return before the worker
    // has ended.
    ProcessUntil([&] { return LiveWorkers() == 0; });
    EXPECT_EQ(Runs, 1);
    EXPECT_TRUE(OtherThread);
}

TEST_F(TWorkerTest, ShutdownStopsAndJoinsLiveWorkers)
{
    std::atomic<bool> Ended = false;
    RunInThread([&] {
        // The worker ends only when asked to, so the test would hang or count a leftover worker if
        // ShutdownWorkers did not request the interruption.
        while (!QThread::currentThread()->isInterruptionRequested())
            QThread::msleep(5);
        Ended = true;
    });
    // A worker counts as live as soon as RunInThread returns, even if its procedure has not
    // started.
    EXPECT_EQ(LiveWorkers(), 1);
    // The result is the number of workers still running after the wait of up to 5 s.
    EXPECT_EQ(ShutdownWorkers(5000), 0);
    EXPECT_TRUE(Ended);
    EXPECT_EQ(LiveWorkers(), 0);
}

TEST_F(TWorkerTest, AWorkerWaitingForAnAnswerGivesUpAtShutdown)
{
    // The start value -1 tells a question that did not return from one answered with no, which
    // gives 0. The question itself would answer yes, so 0 also shows that it was not run.
    std::atomic<int> Answer = -1;
    RunInThread([&] { Answer = AskOnGuiThread([] { return true; }) ? 1 : 0; });
    // The GUI thread does not answer: it is busy shutting down.
    EXPECT_EQ(ShutdownWorkers(5000), 0);
    EXPECT_EQ(Answer, 0);
    // The condition is true at once, so this skips the waiting and just frees the finished worker.
    ProcessUntil([] { return true; });
}

// Puts a script named xdg-open in a temporary folder at the front of PATH. It appends each
// argument it gets to the file "args" on a line of its own and exits with the value of
// FAKE_OPEN_EXIT, or 0 if that is unset.
class TShellTest : public TWorkerTest {
protected:
    TShellTest()
    {
        OldPath = qgetenv("PATH");
        const QString Script = Dir.filePath("xdg-open");
        QFile File(Script);
        EXPECT_TRUE(File.open(QIODevice::WriteOnly));
        File.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"" + Dir.filePath("args").toLocal8Bit() +
                   "\"\nexit ${FAKE_OPEN_EXIT:-0}\n");
        File.setPermissions(File.permissions() | QFileDevice::ExeOwner);
        File.close();
        // The old folders stay behind the new one, so other programs are still found.
        qputenv("PATH", Dir.path().toLocal8Bit() + ":" + OldPath);
    }
    // The environment and the question belong to the whole process and would otherwise reach the
    // tests that follow.
    ~TShellTest() override
    {
        qputenv("PATH", OldPath);
        qunsetenv("FAKE_OPEN_EXIT");
        SetShellRetryQuestion({});
    }
    // Arguments of all runs are joined in one list in the order of the calls; the list is empty if
    // the script has not run.
    QStringList RecordedArguments()
    {
        QFile File(Dir.filePath("args"));
        if (!File.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLocal8Bit(File.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    QTemporaryDir Dir;
    QByteArray OldPath;
};

// The name holds quotes, a semicolon and two forms of command substitution. If a shell interpreted
// it, the argument would arrive changed or split, and the file "pwned" would appear.
TEST_F(TShellTest, PassesTheNameAsOneLiteralArgument)
{
    const QString Name = "/tmp/a \"quoted\" $(touch " + Dir.filePath("pwned") + ") `id`; name.txt";
    OpenWithShell(Name);
    ProcessUntil([&] { return LiveWorkers() == 0; });
    EXPECT_EQ(RecordedArguments(), QStringList{Name});
    EXPECT_FALSE(QFile::exists(Dir.filePath("pwned")));
}

TEST_F(TShellTest, AsksOnTheGuiThreadAndRetriesWhileTheAnswerIsYes)
{
    const TLogCapture Log;
    qputenv("FAKE_OPEN_EXIT", "2");
    std::vector<int> Codes;
    SetShellRetryQuestion([&](const QString& FileName, int ErrorCode) {
        EXPECT_EQ(FileName, "missing.txt");
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        Codes.push_back(ErrorCode);
        // The first answer is yes, as one code is stored, and the second is no. That makes two
        // runs, two questions and, with two arguments for each run, four recorded lines.
        return Codes.size() < 2;
    });
    OpenWithShell("missing.txt", "-a");
    ProcessUntil([&] { return LiveWorkers() == 0; });
    // The log shows the name as the caller gave it, before it is expanded.
    EXPECT_TRUE(Log.Contains("\tD\tShellExecute missing.txt -a\r\n"));
    EXPECT_EQ(Codes, (std::vector<int>{2, 2}));
    // A relative name is taken from the program folder.
    const QString Expanded = ExeDir() + "missing.txt";
    EXPECT_EQ(RecordedArguments(), (QStringList{Expanded, "-a", Expanded, "-a"}));
}

// With no question set there is nobody to ask for a retry, so one failed run gives one error,
// which names the full path.
TEST_F(TShellTest, WithoutAQuestionAFailureIsReportedOnceWithWhereTheFileIs)
{
    QStringList Reports;
    SetReportHandler([&](TMessageLevel Level, const QString& Text) {
        EXPECT_EQ(Level, mlError);
        Reports << Text;
    });
    qputenv("FAKE_OPEN_EXIT", "4");
    OpenWithShell("missing.txt");
    ProcessUntil([&] { return LiveWorkers() == 0; });
    SetReportHandler({});
    EXPECT_EQ(Reports, QStringList{"No program opens '" + ExeDir() + "missing.txt'."});
    EXPECT_EQ(RecordedArguments().size(), 1) << "not tried again";
}

// Modifiers are named in the fixed order Shift, Ctrl, Alt, whatever order they were combined in. A
// key without a name is shown by the number of the whole shortcut, modifiers included: Ctrl is
// 16384, so with key 7 it reads "Ctrl+SC: 16391".
TEST(ShortCutToStr, NamesKeysWithTheirModifiers)
{
    const struct {
        TShortCut ShortCut;
        const char* Text;
    } Cases[] = {
        {scCtrl | 116, "Ctrl+F5"},
        {scAlt | scShift | 46, "Shift+Alt+Del"},
        {scCtrl | scShift | 'A', "Shift+Ctrl+A"},
        {7, "SC: 7"},
        {scCtrl | 7, "Ctrl+SC: 16391"},
        {'7', "7"},
        {100, "Num 4"},
        {135, "F24"},
        {220, "\\"},
        {0, ""},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(ShortCutToStr(Case.ShortCut), Case.Text) << Case.ShortCut;
}

} // namespace
