// The end of the program asked for at any moment: before the main loop, inside a modal dialog,
// by the main window closing and by a termination signal; each ends the main loop at once.
#include "../LogCapture.h"
#include "uStart_Quit.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

namespace {

// Runs the main loop with a guard that ends it after Limit ms; true when it ended by itself.
bool MainLoopEndsByItself(int Limit = 5000)
{
    bool GuardFired = false;
    QTimer Guard;
    Guard.setSingleShot(true);
    QObject::connect(&Guard, &QTimer::timeout, [&] {
        GuardFired = true;
        QCoreApplication::exit(1);
    });
    Guard.start(Limit);
    RunMainLoop();
    return !GuardFired;
}

// Shows a modal dialog whose exec runs Action once its loop is running; true when exec returned
// before Limit ms.
bool ModalDialogEnds(const std::function<void()>& Action, int Limit = 5000)
{
    QDialog Dialog;
    QTimer::singleShot(0, &Dialog, Action);
    QTimer::singleShot(Limit, &Dialog, [&] { Dialog.done(7); });
    return Dialog.exec() != 7;
}

class QuitRequest : public ::testing::Test {
protected:
    void SetUp() override { ResetQuitRequest(); }
    void TearDown() override { ResetQuitRequest(); }
};

class TRefusingWindow : public QWidget {
public:
    bool Refuse = true;

protected:
    void closeEvent(QCloseEvent* Event) override
    {
        if (Refuse)
            Event->ignore();
    }
};

} // namespace

TEST_F(QuitRequest, AskedBeforeTheMainLoopEndsItAtOnce)
{
    RequestQuit();
    EXPECT_TRUE(QuitRequested());
    // A dialog started on the way out does not wait for an answer either.
    EXPECT_TRUE(ModalDialogEnds([] {}));
    EXPECT_TRUE(MainLoopEndsByItself());
    // The main loop leaves nothing behind that ends the next one.
    ResetQuitRequest();
    EXPECT_FALSE(MainLoopEndsByItself(200));
}

TEST_F(QuitRequest, AskedInsideAModalDialogEndsTheDialogAndTheMainLoop)
{
    const struct {
        const char* Name;
        bool FromMainLoop;  // the dialog opened from the main loop, or before it runs (a first run)
    } Cases[] = {{"before the main loop", false}, {"from the main loop", true}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        ResetQuitRequest();
        bool DialogEnded = false;
        const auto OpenDialog = [&] { DialogEnded = ModalDialogEnds(RequestQuit); };
        if (C.FromMainLoop)
            QTimer::singleShot(0, OpenDialog);
        else
            OpenDialog();
        EXPECT_TRUE(MainLoopEndsByItself());
        EXPECT_TRUE(DialogEnded);
    }
}

TEST_F(QuitRequest, TheMainWindowClosingEndsTheProgramWhateverElseIsShown)
{
    TRefusingWindow Main;
    QWidget Other;
    QuitWhenClosed(&Main);
    Main.show();
    Other.show();
    // Closed before the main loop runs, as a message shown at start-up does.
    Main.Refuse = true;
    Main.close();
    EXPECT_FALSE(MainLoopEndsByItself(300)) << "a refused close ends nothing";
    EXPECT_FALSE(QuitRequested());
    Main.Refuse = false;
    Main.close();
    EXPECT_TRUE(QuitRequested());
    EXPECT_TRUE(MainLoopEndsByItself());
    EXPECT_TRUE(Other.isVisible());
}

TEST_F(QuitRequest, AHiddenButOpenMainWindowEndsNothing)
{
    QWidget Main;
    QuitWhenClosed(&Main);
    Main.show();
    Main.hide();
    EXPECT_FALSE(QuitRequested());
}

TEST_F(QuitRequest, TerminationSignalsEndTheLoopOnTheGuiThreadAndAreLogged)
{
    const struct {
        int Signal;
        const char* Name;
    } Cases[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TLogCapture Log;
        ResetQuitRequest();
        InstallQuitSignals();
        // Raised before any loop runs: the request waits for the first loop.
        ASSERT_EQ(std::raise(C.Signal), 0);
        EXPECT_FALSE(QuitRequested());
        EXPECT_TRUE(MainLoopEndsByItself());
        EXPECT_TRUE(QuitRequested());
        EXPECT_TRUE(Log.Contains(QStringLiteral("Signal %1 received: the program ends.").arg(C.Name)));
        RemoveQuitSignals();
    }
}

TEST_F(QuitRequest, ASignalEndsAModalDialogToo)
{
    InstallQuitSignals();
    EXPECT_TRUE(ModalDialogEnds([] { std::raise(SIGTERM); }));
    EXPECT_TRUE(MainLoopEndsByItself());
    RemoveQuitSignals();
}

TEST_F(QuitRequest, ARemovedHandlerLeavesTheDefaultAction)
{
    InstallQuitSignals();
    RemoveQuitSignals();
    struct sigaction Current {};
    for (int Signal : {SIGTERM, SIGINT, SIGHUP}) {
        ASSERT_EQ(::sigaction(Signal, nullptr, &Current), 0);
        EXPECT_EQ(Current.sa_handler, SIG_DFL);
    }
}
