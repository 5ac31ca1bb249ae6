// Start-up and shutdown in private folders: shutdown stops and joins the workers while the
// settings and the log they may use still exist, and frees the dictionary after it wrote its
// language.
#include "uDIniFile.h"
#include "uDictionary.h"
#include "uFiles.h"
#include "uLog.h"
#include "uNewThread.h"
#include "uStart.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>

namespace {

class StartAndShutdown : public ::testing::Test {
protected:
    // The program folders are fixed on first use, so this runs before anything computes them.
    void SetUp() override
    {
        ASSERT_TRUE(Home.isValid());
        for (const char* Name : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
            qputenv(Name, Home.path().toUtf8());
    }
    QTemporaryDir Home;
};

} // namespace

TEST_F(StartAndShutdown, WorkersEndBeforeTheLogAndSettingsGo)
{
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
