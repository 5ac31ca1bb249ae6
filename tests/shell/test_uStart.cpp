// Start-up and shutdown in private folders: shutdown stops and joins the workers while the
// settings and the log they may use still exist, and frees the dictionary after it wrote its
// language.
#include "../FileSizeLimit.h"
#include "uAPI.h"
#include "uCommon.h"
#include "uCommon_Menu.h"
#include "uDButton.h"
#include "uDIniFile.h"
#include "uDictionary.h"
#include "uFiles.h"
#include "uLog.h"
#include "uMsg.h"
#include "uNewThread.h"
#include "uStart.h"
#include "uStart_Quit.h"
#include "ufOptions.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>

namespace {

class StartAndShutdown : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The update check due at this first start asks a closed port on this machine.
        QTcpServer Probe;
        ASSERT_TRUE(Probe.listen(QHostAddress::LocalHost));
        ClosedPort = Probe.serverPort();
        SavedDataHome = qgetenv("XDG_DATA_HOME");
        SavedDataDirs = qgetenv("XDG_DATA_DIRS");
    }
    // Tests that move the data folders into Home put the process's own back for the next test.
    void TearDown() override
    {
        qputenv("XDG_DATA_HOME", SavedDataHome);
        qputenv("XDG_DATA_DIRS", SavedDataDirs);
    }
    // Settings that exist before the start.
    void WriteSettings(const QString& Text)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(MainIniFile()).path()));
        QFile Ini(MainIniFile());
        ASSERT_TRUE(Ini.open(QIODevice::WriteOnly));
        Ini.write(Text.toUtf8());
    }
    QString UnansweredAddress() const { return QStringLiteral("https://127.0.0.1:%1/").arg(ClosedPort); }
    quint16 ClosedPort = 0;
    QTemporaryDir Home;
    QByteArray SavedDataHome, SavedDataDirs;
};

QString FileText(const QString& Name)
{
    QFile File(Name);
    return File.open(QIODevice::ReadOnly) ? QString::fromUtf8(File.readAll()) : QString();
}


} // namespace

TEST_F(StartAndShutdown, WorkersEndBeforeTheLogAndSettingsGo)
{
    WriteSettings("[Options]\nUpdateAddress=" + UnansweredAddress() + "\n");
    ASSERT_TRUE(Startup({"corvane"}));
    ASSERT_NE(Dictionary, nullptr);
    const QString LogName = MainLog.load()->FileName();
    std::atomic<bool> SawBoth = false;
    RunInThread([&] {
        while (!QThread::currentThread()->isInterruptionRequested())
            QThread::msleep(1);
        SawBoth = MainLog.load() && MainIni;
        MainLogAdd("worker done", mlWarning);
    });
    QWidget* Main = new QWidget;
    Shutdown(Main);
    EXPECT_EQ(Main, nullptr);
    EXPECT_EQ(LiveWorkers(), 0);
    EXPECT_TRUE(SawBoth);
    EXPECT_EQ(MainLog.load(), nullptr);
    EXPECT_EQ(MainIni, nullptr);
    EXPECT_EQ(Dictionary, nullptr);
    // The dictionary wrote its language before the settings file went.
    QFile Ini(MainIniFile());
    ASSERT_TRUE(Ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(Ini.readAll().contains("Language=English"));
    QFile Log(LogName);
    ASSERT_TRUE(Log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(Log.readAll().contains("worker done"));
}

namespace {

// A whole run as the program makes it: start-up, a main window, the steps after it, the main
// loop and shutdown. Answer gets the first run's options dialog while it is open. The main loop
// runs until Done answers true, or Limit ms.
struct TRun {
    std::function<void(TfOptions&)> Answer = [](TfOptions& Dialog) { Dialog.ButtonCancel->Click(); };
    std::function<bool()> Done = [] { return false; };
    int Limit = 300;
};

void RunProgram(const TRun& Run)
{
    ResetQuitRequest();
    ASSERT_TRUE(Startup({"corvane"}));
    QWidget* Main = new QWidget;
    Main->show();
    QTimer Poll;
    QObject::connect(&Poll, &QTimer::timeout, [&] {
        for (QWidget* Window : QApplication::topLevelWidgets())
            if (auto* Dialog = dynamic_cast<TfOptions*>(Window); Dialog && Dialog->isVisible())
                Run.Answer(*Dialog);
        if (Run.Done())
            RequestQuit();
    });
    Poll.start(20);
    QTimer::singleShot(Run.Limit, RequestQuit);
    AfterMainFormCreated(Main, {"corvane"});
    RunMainLoop();
    Shutdown(Main);
}

QString StoredLastUpdate()
{
    const QStringList Stored = FileText(MainIniFile()).split(u'\n').filter(QRegularExpression("^LastUpdate="));
    return Stored.join(u'\n').trimmed();
}

} // namespace

TEST_F(StartAndShutdown, TheAutomaticCheckWaitsForTheFirstRunsAnswerAndRecordsEveryAttempt)
{
    const struct {
        const char* Name;
        const char* Settings;
        bool Checks;
    } Cases[] = {
        {"never checked", "", true},
        {"checked long ago", "LastUpdate=2001-01-01 00:00:00\n", true},
        {"switched off", "[Global Options]\nAutomaticallyCheckForUpdate=0\n", false},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        QTcpServer Server;
        ASSERT_TRUE(Server.listen(QHostAddress::LocalHost));
        const QString Address = QStringLiteral("https://127.0.0.1:%1/").arg(Server.serverPort());
        MsgHistory().Clear();
        CommonMenu().LastUpdate = 0;
        WriteSettings("[Options]\nUpdateAddress=" + Address + "\n" + C.Settings);
        bool ContactBeforeAnswer = true;
        TRun Run;
        Run.Answer = [&](TfOptions& Dialog) {
            ContactBeforeAnswer = Server.waitForNewConnection(200);
            // Refused from now on, so that the check ends at once.
            Server.close();
            Dialog.ButtonCancel->Click();
        };
        Run.Done = [&] { return CommonMenu().LastUpdate > 40000; };
        Run.Limit = C.Checks ? 10000 : 500;
        const QString LogName = MainLogFile();
        RunProgram(Run);
        EXPECT_FALSE(ContactBeforeAnswer);
        EXPECT_EQ(FileText(LogName).contains("can not receive project version from '" + Address + "version.txt'"), C.Checks);
        EXPECT_EQ(MsgHistory().Count(), 0) << "a failed automatic check is only logged";
        const QString Stored = StoredLastUpdate();
        if (C.Checks) {
            EXPECT_TRUE(Stored.startsWith("LastUpdate=20")) << Stored.toStdString();
            EXPECT_NE(Stored, "LastUpdate=2001-01-01 00:00:00");
        } else {
            EXPECT_EQ(Stored, "LastUpdate=");
        }
        QFile::remove(LogName);
        QFile::remove(MainIniFile());
    }
}

TEST_F(StartAndShutdown, TheFirstRunWritesTheMenuEntryOnlyWhenItsOptionsAreConfirmed)
{
    const QString SystemFolder = Home.path() + "/system";
    qputenv("XDG_DATA_HOME", (Home.path() + "/data").toUtf8());
    qputenv("XDG_DATA_DIRS", SystemFolder.toUtf8());
    const struct {
        const char* Name;
        bool Confirm;
        bool SystemEntry;  // an installed package gives the program a menu entry
        bool UserEntry;
    } Cases[] = {
        {"confirmed", true, false, true},
        {"cancelled", false, false, false},
        {"installed package", true, true, false},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        QDir(SystemFolder).removeRecursively();
        if (C.SystemEntry) {
            ASSERT_TRUE(QDir().mkpath(SystemFolder + "/applications"));
            QFile Entry(SystemFolder + "/applications/corvane.desktop");
            ASSERT_TRUE(Entry.open(QIODevice::WriteOnly));
            Entry.write(("[Desktop Entry]\nType=Application\nName=Corvane\nExec=" + ExecLine(ProgramFile(), {}) + " %F\n").toUtf8());
        }
        WriteSettings("[Global Options]\nAutomaticallyCheckForUpdate=0\n");
        bool EntryWhileOpen = true;
        TRun Run;
        Run.Answer = [&](TfOptions& Dialog) {
            EntryWhileOpen = Shortcut(skStartMenu, saExists);
            (C.Confirm ? Dialog.ButtonOk : Dialog.ButtonCancel)->Click();
        };
        RunProgram(Run);
        EXPECT_FALSE(EntryWhileOpen);
        EXPECT_EQ(Shortcut(skStartMenu, saExists), C.UserEntry);
        Shortcut(skStartMenu, saDelete);
        QFile::remove(MainIniFile());
    }
}

TEST_F(StartAndShutdown, AStartRemovesItsEntriesWhoseProgramIsGone)
{
    qputenv("XDG_DATA_HOME", (Home.path() + "/data").toUtf8());
    WriteSettings("[Global Options]\nAutomaticallyCheckForUpdate=0\n");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(MainIniFile()).path()));
    const auto Write = [](const QString& File, const QString& Program) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(File).path()));
        QFile Entry(File);
        ASSERT_TRUE(Entry.open(QIODevice::WriteOnly));
        Entry.write(("[Desktop Entry]\nType=Application\nExec=" + ExecLine(Program, {"-Minimized"}) + "\n").toUtf8());
    };
    const QString Gone = Home.path() + "/old build/Corvane";
    Write(ShortcutFile(skStartMenu), Gone);
    Write(ShortcutFile(skDesktop), ProgramFile());
    Write(RunAtLoginFile(), Gone);
    RunProgram({});
    EXPECT_FALSE(QFileInfo::exists(ShortcutFile(skStartMenu)));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(ShortcutFile(skStartMenu)).path()));
    EXPECT_FALSE(QFileInfo::exists(RunAtLoginFile()));
    EXPECT_TRUE(QFileInfo::exists(ShortcutFile(skDesktop))) << "an entry of a program that is there stays";
}

// Temporaries that saves killed part-way left beside the settings file go at the next start;
// anything else there, and a temporary newer than the start, stays.
TEST_F(StartAndShutdown, OrphanTemporariesOfEarlierSavesGoAtStart)
{
    WriteSettings("[Options]\nUpdateAddress=" + UnansweredAddress() + "\n");
    const QString Folder = QFileInfo(MainIniFile()).path() + u'/';
    const struct {
        const char* Name;
        qint64 AgeSeconds;
        bool Kept;
    } Files[] = {
        {".~Corvane.ini.1x2y3z", 3600, false},
        {".~Corvane.ini.9", 86400 * 400, false},
        {".~Corvane.ini.4k5l", -3600, true},
        {".~Corvane.ini.1x2y3z.old", 3600, true},
        {".~Other.ini.1x2y3z", 3600, true},
    };
    for (const auto& F : Files) {
        QFile File(Folder + F.Name);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write("[fMain]\r\n");
        File.flush();
        ASSERT_TRUE(File.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-F.AgeSeconds),
                                     QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(Startup({"corvane"}));
    const QString LogName = MainLog.load()->FileName();
    QWidget* Main = nullptr;
    Shutdown(Main);
    for (const auto& F : Files) {
        SCOPED_TRACE(F.Name);
        EXPECT_EQ(QFileInfo::exists(Folder + F.Name), F.Kept);
        EXPECT_EQ(FileText(LogName).contains(F.Name), !F.Kept);
    }
}

// The settings are saved when the last window has closed and the event loop still runs, so a
// save that fails (a full disk) can still ask; after a save that succeeded Shutdown leaves the
// file as it is.
TEST_F(StartAndShutdown, SettingsAreSavedAtTheLastWindowWhileAFailureCanAsk)
{
    for (const bool DiskFull : {false, true}) {
        SCOPED_TRACE(DiskFull ? "disk full" : "space left");
        // No splash: it would be a window of its own.
        WriteSettings("[Options]\nUpdateAddress=" + UnansweredAddress() +
                      "\n[Global Options]\nShowSplashScreenWhenApplicationStarts=0\n");
        ASSERT_TRUE(Startup({"corvane"}));
        bool LoopRuns = false;
        QStringList AskedInLoop;
        // Asks in a window of its own, as the message window does; its close must not bring
        // the question back.
        SetRetryHandler([&](const QString&, const QString& FileName) {
            if (!LoopRuns)
                return false;
            AskedInLoop << FileName;
            if (AskedInLoop.size() > 3)
                return false;
            QWidget Question;
            Question.show();
            QEventLoop Answered;
            QTimer::singleShot(0, &Question, [&] {
                Question.close();
                Answered.quit();
            });
            Answered.exec();
            return false;
        });
        MainIni->WriteString("Test", "Written", "while running");
        QWidget* Main = new QWidget;
        Main->show();
        std::optional<TFileSizeLimit> Limit;
        QTimer::singleShot(0, Main, [&] {
            if (DiskFull)
                Limit.emplace(0);
            Main->close();
        });
        LoopRuns = true;
        QApplication::exec();
        LoopRuns = false;
        Limit.reset();
        const QString AtLoopEnd = FileText(MainIniFile());
        Shutdown(Main);
        SetRetryHandler({});
        EXPECT_EQ(AskedInLoop.join(u'\n').toStdString(), DiskFull ? MainIniFile().toStdString() : "");
        EXPECT_EQ(AtLoopEnd.contains("Written=while running"), !DiskFull);
        if (!DiskFull) {
            EXPECT_EQ(FileText(MainIniFile()).toStdString(), AtLoopEnd.toStdString());
        }
        EXPECT_TRUE(FileText(MainIniFile()).contains("Written=while running"));
    }
}
