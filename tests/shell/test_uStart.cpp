// Start-up and shutdown in private folders: shutdown stops and joins the workers while the
// settings and the log they may use still exist, and frees the dictionary after it wrote its
// language.
#include "../FileSizeLimit.h"
#include "uAPI.h"
#include "uDIniFile.h"
#include "uDictionary.h"
#include "uFiles.h"
#include "uLog.h"
#include "uMsg.h"
#include "uNewThread.h"
#include "uStart.h"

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
#include <optional>

namespace {

class StartAndShutdown : public ::testing::Test {
protected:
    // The program folders are fixed on first use, so this runs before anything computes them.
    void SetUp() override
    {
        ASSERT_TRUE(Home.isValid());
        for (const char* Name : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
            qputenv(Name, Home.path().toUtf8());
        // The update check due at this first start asks a closed port on this machine.
        QTcpServer Probe;
        ASSERT_TRUE(Probe.listen(QHostAddress::LocalHost));
        ClosedPort = Probe.serverPort();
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
    QTemporaryDir Home;
    quint16 ClosedPort = 0;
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

TEST_F(StartAndShutdown, AnUnansweredUpdateCheckIsLoggedShownNowhereAndNotRecorded)
{
    const struct {
        const char* Name;
        const char* Settings;
        bool Checks;
        const char* Stored;  // the time of the last check after the run: as it was (none: empty)
    } Cases[] = {
        {"never checked", "", true, "LastUpdate="},
        {"checked long ago", "LastUpdate=2001-01-01 00:00:00\n", true, "LastUpdate=2001-01-01 00:00:00"},
        {"switched off", "[Global Options]\nAutomaticallyCheckForUpdate=0\n", false, "LastUpdate="},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        MsgHistory().Clear();
        WriteSettings("[Options]\nUpdateAddress=" + UnansweredAddress() + "\n" + C.Settings);
        ASSERT_TRUE(Startup({"corvane"}));
        const QString LogName = MainLog.load()->FileName();
        QWidget* Main = nullptr;
        Shutdown(Main);
        EXPECT_EQ(FileText(LogName).contains("can not receive project version from '" + UnansweredAddress() + "version.txt'"),
                  C.Checks);
        EXPECT_EQ(MsgHistory().Count(), 0);
        const QStringList Stored = FileText(MainIniFile()).split(u'\n').filter(QRegularExpression("^LastUpdate="));
        EXPECT_EQ(Stored.join(u'\n').trimmed().toStdString(), C.Stored);
        QFile::remove(LogName);
    }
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
