// Desktop entries and the run-at-login entry in private XDG folders: their files, their
// quoted Exec lines, and outcomes that say what really happened.
#include "uCommon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Points the three variables that decide where entries go at a temporary folder, one per test, so
// that no test touches the real desktop or sees the entries of another.
class DesktopEntries : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Home.isValid());
        // The order matters: TearDown puts the values back by index, 0 for HOME, 1 for the config
        // and 2 for the data folder.
        Saved = {qgetenv("HOME"), qgetenv("XDG_CONFIG_HOME"), qgetenv("XDG_DATA_HOME")};
        qputenv("HOME", Home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (Home.path() + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (Home.path() + "/data").toUtf8());
    }
    void TearDown() override
    {
        qputenv("HOME", Saved[0]);
        qputenv("XDG_CONFIG_HOME", Saved[1]);
        qputenv("XDG_DATA_HOME", Saved[2]);
    }
    static QString Read(const QString& File)
    {
        QFile F(File);
        // A file that can't be opened reads as an empty text, so the checks on its content fail
        // instead of stopping the test.
        return F.open(QIODevice::ReadOnly) ? QString::fromUtf8(F.readAll()) : QString();
    }
    QTemporaryDir Home;
    QList<QByteArray> Saved;
};

} // namespace

TEST_F(DesktopEntries, FilesLieInTheUsersFolders)
{
    // The start menu entry has a folder of its own below applications, the desktop entry lies
    // directly in its folder.
    EXPECT_EQ(ShortcutFile(skStartMenu), Home.path() + "/data/applications/Corvane/Corvane.desktop");
    EXPECT_EQ(ShortcutFile(skDesktop), Home.path() + "/Desktop/Corvane.desktop");
    EXPECT_EQ(RunAtLoginFile(), Home.path() + "/config/autostart/Corvane.desktop");
}

TEST_F(DesktopEntries, ShortcutsAreCreatedFoundAndDeleted)
{
    for (TShortcutKind Kind : {skStartMenu, skDesktop}) {
        SCOPED_TRACE(int(Kind));
        EXPECT_FALSE(Shortcut(Kind, saExists));
        EXPECT_TRUE(Shortcut(Kind, saCreate));
        EXPECT_TRUE(Shortcut(Kind, saExists));
        const QString Text = Read(ShortcutFile(Kind));
        EXPECT_TRUE(Text.startsWith("[Desktop Entry]\nType=Application\n"));
        EXPECT_TRUE(Text.contains("\nName=Corvane\n"));
        // The Exec line is compared with what ExecLine gives for the running program, so the test
        // doesn't depend on where it was built.
        EXPECT_TRUE(Text.contains("\nExec=" + ExecLine(ProgramFile(), {}) + "\n"));
        EXPECT_TRUE(Shortcut(Kind, saDelete));
        EXPECT_FALSE(Shortcut(Kind, saExists));
    }
    // Deleting the start menu entry has to take its now empty folder along.
    EXPECT_FALSE(QFileInfo::exists(Home.path() + "/data/applications/Corvane"));
}

TEST_F(DesktopEntries, FailuresAreReported)
{
    // A file where the folder of the entry should be.
    QFile Blocker(Home.path() + "/data");
    // Opening for writing creates the file. With a plain file at "data", no folder can be made
    // below it, whatever rights the user has.
    ASSERT_TRUE(Blocker.open(QIODevice::WriteOnly));
    Blocker.close();
    EXPECT_FALSE(Shortcut(skStartMenu, saCreate));
    EXPECT_FALSE(Shortcut(skStartMenu, saExists));
    // The quick launch kind has no entry here, so even saDelete and saExists answer false.
    for (TShortcutAction Action : {saExists, saCreate, saDelete})
        EXPECT_FALSE(Shortcut(skQuickLaunch, Action));
}

TEST_F(DesktopEntries, RunAtLoginStartsMinimizedUnlessToldOtherwise)
{
    EXPECT_FALSE(RunAtLogin(raExists));
    // Removing an entry that isn't there counts as a failure, not as done.
    EXPECT_FALSE(RunAtLogin(raUnregister));
    EXPECT_TRUE(RunAtLogin(raRegister));
    EXPECT_TRUE(RunAtLogin(raExists));
    EXPECT_TRUE(Read(RunAtLoginFile()).contains("\nExec=" + ExecLine(ProgramFile(), {"-Minimized"}) + "\n"));
    // Registering again is no error: the existing entry is rewritten with the given arguments.
    EXPECT_TRUE(RunAtLogin(raRegister, {"-Log=Debug"}));
    EXPECT_TRUE(Read(RunAtLoginFile()).contains(" -Log=Debug\n"));
    EXPECT_TRUE(RunAtLogin(raUnregister));
    EXPECT_FALSE(RunAtLogin(raExists));
}

TEST(ExecLine, ArgumentsAreQuotedAndEscapedForTheLauncher)
{
    struct TCase {
        QString Program;
        QStringList Args;
        QString Expected;
    } Cases[] = {
        {"/opt/Corvane/Corvane", {"-Minimized"}, "/opt/Corvane/Corvane -Minimized"},
        {"/home/a b/Corvane", {}, "\"/home/a b/Corvane\""},
        {"/tmp/100%/Corvane", {"%f"}, "/tmp/100%%/Corvane %%f"},
        {"/tmp/$HOME/x", {"`id`"}, "\"/tmp/\\\\$HOME/x\" \"\\\\`id\\\\`\""},
        {"/tmp/a\\b", {}, "\"/tmp/a\\\\\\\\b\""},
        {"/tmp/q\"x", {""}, "\"/tmp/q\\\\\"x\" \"\""},
        {"/tmp/line\nbreak", {}, "\"/tmp/line\\nbreak\""},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Program.toStdString());
        EXPECT_EQ(ExecLine(C.Program, C.Args), C.Expected);
    }
}
