// The program's services: the seams they install reach the windows, the settings and the sounds,
// and are gone with them.
#include "../LogCapture.h"
#include "TestServices.h"
#include "fFind.h"
#include "uCommon_Menu.h"
#include "uDButton.h"
#include "uDIniFile.h"
#include "uDView.h"
#include "uFiles.h"
#include "uFiles_Dialogs.h"
#include "uFindHook.h"
#include "uMsg.h"
#include "uNewThread.h"
#include "uProgramServices.h"
#include "uProjectInfo.h"
#include "uSounds.h"
#include "uZoomHook.h"
#include "ufSounds.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Answers every question with the next scripted index of the offered buttons.
class TAnsweringWindow : public TMsgWindow {
public:
    // Button indices, used up from the front, one for each question.
    std::vector<int> Answers;
    bool Visible() const override { return false; }
    // Stores the answer in the history entry and returns at once, so no window opens and the
    // asking code continues immediately. When the script has run out the result is -1, which is no
    // button's index.
    void ShowModal(int Index) override
    {
        TIgnore& Entry = *MsgHistory().Item(Index);
        Entry.Res = Answers.empty() ? -1 : Answers.front();
        if (!Answers.empty())
            Answers.erase(Answers.begin());
    }
    void HistoryChanged(int) override {}
};

class ProgramServices : public testing::Test {
protected:
    void SetUp() override
    {
        // The services start first and the history is cleared afterwards, so messages from their
        // start do not count in a test.
        Services.emplace();
        MsgHistory().Clear();
    }
    void TearDown() override
    {
        // Resetting an empty optional does nothing, so tests that ended the services themselves
        // can still pass through here.
        Services.reset();
        MsgHistory().Clear();
    }
    // Optional, so that a test can end the services early or start them again.
    std::optional<TProgramServices> Services;
};

TEST_F(ProgramServices, CtrlFInAGridOpensTheFindDialogThatFiltersIt)
{
    TDView View;
    View.AddColumn("Name", 80);
    const QStringList Names = {"alpha", "beta", "gamma", "Bear"};
    // The grid holds no text of its own: it asks for each cell here, and the filter has to work on
    // these answers.
    View.OnGetData = [&](TDView&, QString& Text, int, int Row, const QRect&) { Text = Names[Row]; };
    View.SetRowCount(int(Names.size()));
    View.show();
    // The key press needs a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&View));
    QTest::keyClick(&View, Qt::Key_F, Qt::ControlModifier);
    auto* Dialog = dynamic_cast<TfFindDialog*>(View.FindDialog());
    ASSERT_NE(Dialog, nullptr);
    EXPECT_TRUE(Dialog->isVisible());
    QTest::keyClicks(Dialog->cbPattern, "be");
    EXPECT_EQ(View.FilteredRowCount(), 2) << "beta and Bear, case ignored";
    Dialog->close();
    EXPECT_EQ(View.FilteredRowCount(), 4) << "closing the dialog shows every row again";
}

TEST_F(ProgramServices, SeamsAreGoneWithTheServices)
{
    // The && here and the || after the reset check each hook: one missing now, or one left over
    // later, fails the test.
    EXPECT_TRUE(FindHook().ShowFindDialog && FindHook().CreateFilter);
    EXPECT_TRUE(ZoomHook().GetNumberLive && ZoomHook().GetColorLive);
    Services.reset();
    EXPECT_FALSE(FindHook().ShowFindDialog || FindHook().CreateFilter);
    EXPECT_FALSE(ZoomHook().GetNumberLive || ZoomHook().GetColorLive);
    TDView View;
    View.AddColumn("Name", 80);
    View.SetRowCount(1);
    // With the hook empty, Ctrl+F must do nothing rather than call it.
    QTest::keyClick(&View, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(View.FindDialog(), nullptr);
}

// A stand-in for the desktop's opener on PATH that records its calls and ends with the code the
// test chooses.
class FailedOpen : public ProgramServices {
protected:
    void SetUp() override
    {
        ProgramServices::SetUp();
        Window = std::make_shared<TAnsweringWindow>();
        SetMsgWindow(Window);
        // Read before the first assertion, because TearDown runs even when SetUp fails and would
        // otherwise put back an empty PATH.
        OldPath = qgetenv("PATH");
        ASSERT_TRUE(QDir().mkpath(Bin));
        QFile Script(Bin + "xdg-open");
        ASSERT_TRUE(Script.open(QIODevice::WriteOnly));
        // The script appends its first argument as one line to the calls file and exits with
        // OPEN_EXIT. It uses only shell built-ins and an absolute path to sh, so it still runs
        // when PATH holds nothing but Bin.
        Script.write("#!/bin/sh\necho \"$1\" >> \"" + QFile::encodeName(Bin + "calls") + "\"\nexit $OPEN_EXIT\n");
        // Without the execute permission the script could not be started as a program.
        Script.setPermissions(Script.permissions() | QFileDevice::ExeOwner);
    }
    void TearDown() override
    {
        qputenv("PATH", OldPath);
        ProgramServices::TearDown();
    }
    // PATH is replaced, not extended, so a real xdg-open on the machine cannot be found. When
    // Present is false it names a folder without an opener. The old calls file goes too, so that
    // Calls counts from zero.
    void UseOpener(bool Present, int Exit)
    {
        qputenv("OPEN_EXIT", QByteArray::number(Exit));
        qputenv("PATH", QFile::encodeName(Present ? Bin : TTestServices::Root() + "empty/"));
        QFile::remove(Bin + "calls");
    }
    // Counts the script's lines. No file means that the opener never ran, which gives 0.
    int Calls() const
    {
        QFile File(Bin + "calls");
        return File.open(QIODevice::ReadOnly) ? int(File.readAll().count('\n')) : 0;
    }
    // The opener runs on a worker thread. The wait keeps handling events, so work handed back to
    // the main thread can proceed, and gives up after ten seconds.
    static void WaitForTheOpener()
    {
        EXPECT_TRUE(QTest::qWaitFor([] { return LiveWorkers() == 0; }, 10000));
    }

    // Ends with a slash, so file names are appended directly.
    const QString Bin = TTestServices::Root() + "bin/";
    std::shared_ptr<TAnsweringWindow> Window;
    QByteArray OldPath;
};

TEST_F(FailedOpen, SaysWhatFailedAndWhereTheFileIsWithRetryAndIgnore)
{
    const QString Web = GetProjectInfo(piWeb);
    // Each row pairs a menu item and an exit code with the message expected. Text is the template
    // with its placeholders unfilled, and Where is the value expected for %1. Exit has no effect
    // on the result when Opener is false.
    const struct {
        const char* Name;
        void (TCommonMenu::*Item)();
        bool Opener;
        int Exit;
        QString Where;
        const char* Text;
    } Cases[] = {
        {"View Log File", &TCommonMenu::ViewLogFile1Click, true, 4, MainLogFile(), "No program opens %1."},
        {"View Options File", &TCommonMenu::ViewIniFile1Click, true, 4, MainIniFile(), "No program opens %1."},
        {"a file that is not there", &TCommonMenu::LocalHomepage1Click, true, 2, LocalHomepageFile(),
         "%1 cannot be opened: it does not exist."},
        {"an address without a browser", &TCommonMenu::WebHomepage1Click, true, 3, Web,
         "%1 cannot be opened: a tool that %2 needs is not installed."},
        {"another failure", &TCommonMenu::ViewLogFile1Click, true, 1, MainLogFile(),
         "%1 cannot be opened: %2 ended with code %3."},
        {"no opener at all", &TCommonMenu::ViewLogFile1Click, false, 0, MainLogFile(),
         "%2 cannot be started, so %1 is not opened."},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        MsgHistory().Clear();
        UseOpener(C.Opener, C.Exit);
        // Index 1 is "&Ignore", so one question ends the case.
        Window->Answers = {1};
        (CommonMenu().*C.Item)();
        WaitForTheOpener();
        ASSERT_EQ(MsgHistory().Count(), 1);
        const TIgnore& Asked = *MsgHistory().Item(0);
        EXPECT_EQ(Asked.Text, C.Text);
        // An assertion, because the lines below index the first three parameters.
        ASSERT_GE(Asked.Param.size(), 3);
        EXPECT_EQ(Asked.Param[0], C.Where);
        EXPECT_TRUE(QDir::isAbsolutePath(Asked.Param[0]) || Asked.Param[0] == Web);
        EXPECT_EQ(Asked.Param[1], "xdg-open");
        // The code is passed on as text: exit code 4 gives "4", and an opener that could not be
        // started gives "-1".
        EXPECT_EQ(Asked.Param[2], QString::number(C.Opener ? C.Exit : -1));
        EXPECT_EQ(Asked.Buttons, QStringList({"&Retry", "&Ignore"}));
        EXPECT_EQ(Asked.MsgType, mlError);
        EXPECT_TRUE(Asked.Retry);
        EXPECT_EQ(Calls(), C.Opener ? 1 : 0) << "Ignore gives up";
    }
}

TEST_F(FailedOpen, RetryOpensAgain)
{
    const TLogCapture Log;
    UseOpener(true, 4);
    // Retry, Retry, Ignore: the first attempt and two repeats make three calls and three
    // questions.
    Window->Answers = {0, 0, 1};
    CommonMenu().ViewLogFile1Click();
    WaitForTheOpener();
    EXPECT_EQ(Calls(), 3);
    EXPECT_EQ(MsgHistory().Count(), 3);
    // The log has the placeholder filled in, with the name in quotes, while the history keeps the
    // template.
    EXPECT_EQ(Log.Count("\tE\tNo program opens '" + MainLog.load()->FileName() + "'."), 3);
}

// Two runs of the program on one settings file; the buttons' events are the program's.
TEST_F(ProgramServices, TheSoundsWindowsChoicesSurviveARestart)
{
    const QString File = TTestServices::Root() + "sounds.ini";
    // One start of the program: services first, then the settings file. The sound list is checked
    // at once because the rows below are addressed by index, and 1 must be "BUp".
    const auto Start = [&] {
        Services.emplace();
        MainIni = new TDIniFile(File);
        ASSERT_EQ(Sounds().size(), 2u);
        EXPECT_EQ(Sounds()[1].Name, "BUp");
    };
    // The sounds are freed while the settings are still open. MainIni is global, so it is set to
    // null after the delete to leave no dangling pointer.
    const auto Exit = [&] {
        FreeSounds();
        delete MainIni;
        MainIni = nullptr;
        Services.reset();
    };
    // Ends the services that SetUp started, so the first run begins from the same state as the
    // second.
    Services.reset();
    Start();
    // ShowSoundsWindow blocks until the window closes, so the clicks are queued beforehand and run
    // inside its event loop.
    QTimer::singleShot(0, [] {
        auto* Form = dynamic_cast<TfSounds*>(QApplication::activeModalWidget());
        ASSERT_NE(Form, nullptr);
        Form->ListView->SetActualRow(1);
        Form->ListView->SelectRow(1);
        Form->Enable1->trigger();
        QTest::mouseClick(Form->ButtonMusic, Qt::LeftButton);
        QTest::mouseClick(Form->ButtonOk, Qt::LeftButton);
    });
    ShowSoundsWindow();
    ASSERT_TRUE(Sounds()[1].Enabled);
    ASSERT_FALSE(MusicEnabled);
    Exit();

    // The global still holds false from the first run. Setting it to true makes sure that the
    // false expected below was read from the file.
    MusicEnabled = true;
    Start();
    EXPECT_TRUE(MusicEnabled) << "read when first needed";
    RegisterSoundOptions();
    EXPECT_FALSE(MusicEnabled);
    EXPECT_TRUE(SoundsEnabled);
    // Sound 0 was never touched, so it must stay off: only the chosen row was switched on.
    EXPECT_FALSE(Sounds()[0].Enabled);
    EXPECT_TRUE(Sounds()[1].Enabled);
    EXPECT_EQ(Sounds()[1].FileName, "Sounds/BUp.wav");
    Exit();
}

TEST_F(ProgramServices, AFinishedOperationPlaysItsSoundWhenAsked)
{
    const TLogCapture Log;
    // The checks below read the sound's log line, so the level is lowered before the first
    // operation.
    MainLog.load()->SetLoggingLevel(mlDebug);
    const QString Played = "Play windows sound SystemAsterisk.";
    BeginLongOperation(false);
    // The argument of EndLongOperation decides on the sound. The log is never cleared, so the
    // counts add up: 0 after false, 1 after true, and still 1 after the last call.
    EndLongOperation(false);
    EXPECT_EQ(Log.Count(Played), 0);
    BeginLongOperation(false);
    EndLongOperation(true);
    EXPECT_EQ(Log.Count(Played), 1);
    Services.reset();
    BeginLongOperation(false);
    EndLongOperation(true);
    EXPECT_EQ(Log.Count(Played), 1) << "no sound without the services";
}

} // namespace
