// Desktop entries and the run-at-login entry in private XDG folders: their files, their
// quoted Exec lines, and outcomes that say what really happened.
#include "uCommon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Points HOME and the XDG folders at a temporary directory for each test, so that the functions
// for shortcuts and run-at-login write their entries there. The tests then read the files back,
// either as raw text or through EntryProgram, and compare them with what ExecLine builds. The last
// test adds a private system folder and search path to see when SystemMenuEntryExists accepts an
// entry. The environment belongs to the whole process, so changed variables are put back
// afterwards.
class DesktopEntries : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Home.isValid());
        // TearDown reads these back by index, so the order here and there must stay the same.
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
    // A file that can't be opened gives an empty string, so a missing entry shows up as a failed
    // text check.
    static QString Read(const QString& File)
    {
        QFile F(File);
        return F.open(QIODevice::ReadOnly) ? QString::fromUtf8(F.readAll()) : QString();
    }
    QTemporaryDir Home;
    QList<QByteArray> Saved;
};

} // namespace

TEST_F(DesktopEntries, FilesLieInTheUsersFolders)
{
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
        // The group header and the type must be the first two lines. In the checks below, the
        // leading line break makes sure that the key starts a line.
        EXPECT_TRUE(Text.startsWith("[Desktop Entry]\nType=Application\n"));
        EXPECT_TRUE(Text.contains("\nName=Corvane\n"));
        EXPECT_TRUE(Text.contains("\nExec=" + ExecLine(ProgramFile(), {}) + "\n"));
        EXPECT_TRUE(Shortcut(Kind, saDelete));
        EXPECT_FALSE(Shortcut(Kind, saExists));
    }
    // Deleting the start menu shortcut also removes the Corvane folder that was created for it.
    EXPECT_FALSE(QFileInfo::exists(Home.path() + "/data/applications/Corvane"));
}

TEST_F(DesktopEntries, FailuresAreReported)
{
    // A file where the folder of the entry should be.
    QFile Blocker(Home.path() + "/data");
    ASSERT_TRUE(Blocker.open(QIODevice::WriteOnly));
    Blocker.close();
    EXPECT_FALSE(Shortcut(skStartMenu, saCreate));
    EXPECT_FALSE(Shortcut(skStartMenu, saExists));
    // The quick launch kind has no entry here, so each action on it reports false.
    for (TShortcutAction Action : {saExists, saCreate, saDelete})
        EXPECT_FALSE(Shortcut(skQuickLaunch, Action));
}

TEST_F(DesktopEntries, RunAtLoginStartsMinimizedUnlessToldOtherwise)
{
    EXPECT_FALSE(RunAtLogin(raExists));
    // Unregistering when there is no entry reports false, because nothing was removed.
    EXPECT_FALSE(RunAtLogin(raUnregister));
    EXPECT_TRUE(RunAtLogin(raRegister));
    EXPECT_TRUE(RunAtLogin(raExists));
    EXPECT_TRUE(Read(RunAtLoginFile()).contains("\nExec=" + ExecLine(ProgramFile(), {"-Minimized"}) + "\n"));
    // Registering again over an existing entry succeeds and rewrites its Exec line with the given
    // arguments.
    EXPECT_TRUE(RunAtLogin(raRegister, {"-Log=Debug"}));
    EXPECT_TRUE(Read(RunAtLoginFile()).contains(" -Log=Debug\n"));
    EXPECT_TRUE(RunAtLogin(raUnregister));
    EXPECT_FALSE(RunAtLogin(raExists));
}

TEST(ExecLine, ArgumentsAreQuotedAndEscapedForTheLauncher)
{
    // Expected values are C++ literals, so each backslash in the file appears twice here. Two
    // layers of escaping apply: inside quotes $ becomes \$, and then the backslash itself is
    // doubled, which puts \\$ in the file. A single backslash therefore ends up as four. A percent
    // sign is doubled without needing quotes, and an empty argument becomes a pair of quotes so
    // that it isn't lost.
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

TEST_F(DesktopEntries, TheProgramOfAnEntryIsReadBackAsTheLauncherReadsIt)
{
    const QString File = Home.path() + "/entry.desktop";
    // Opening for writing truncates the previous case's text, and F closes when the lambda
    // returns, so EntryProgram sees the complete new file.
    const auto Entry = [&](const QString& Text) {
        QFile F(File);
        EXPECT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(Text.toUtf8());
    };
    // The program's own Exec lines come back whole, whatever they had to quote.
    for (const QString& Program : {QString("/opt/Corvane/Corvane"), QString("/home/a b/Corvane"),
                                   QString("/tmp/100%/Cor$vane"), QString("/tmp/q\"x\\y"),
                                   QString("/tmp/line\nbreak")}) {
        SCOPED_TRACE(Program.toStdString());
        Entry("[Desktop Entry]\nExec=" + ExecLine(Program, {"-Minimized"}) + "\n");
        EXPECT_EQ(EntryProgram(File), Program);
    }
    // The escape \s turns into a space before the line is split, so a\sb gives program a with
    // argument b. Only the Exec key of the main group counts, even when another group comes first.
    // An unclosed quote or a missing Exec line gives an empty result.
    const struct {
        const char* Text;
        const char* Program;
    } Cases[] = {
        {"[Desktop Entry]\nName=x\nExec=corvane %F\n", "corvane"},
        {"[Desktop Entry]\nExec=/usr/bin/a\\sb\n", "/usr/bin/a"},
        {"[Desktop Action New]\nExec=/other\n[Desktop Entry]\nExec=/usr/bin/corvane\n", "/usr/bin/corvane"},
        {"[Desktop Entry]\nExec=\"/unclosed quote\n", ""},
        {"[Desktop Entry]\nName=no Exec line\n", ""},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Text);
        Entry(C.Text);
        EXPECT_EQ(EntryProgram(File), C.Program);
    }
    EXPECT_EQ(EntryProgram(Home.path() + "/missing.desktop"), "");
}

TEST_F(DesktopEntries, ASystemEntryCountsOnlyWhenItStartsThisProgramFile)
{
    const QString System = Home.path() + "/system";
    const QString Bin = Home.path() + "/bin";
    ASSERT_TRUE(QDir().mkpath(System + "/applications/vendor"));
    ASSERT_TRUE(QDir().mkpath(Bin));
    // The link gives the running test program a second name, so a match needs the resolved file
    // and not just equal path text.
    ASSERT_TRUE(QFile::link(ProgramFile(), Bin + "/corvane"));
    const QByteArray SavedDirs = qgetenv("XDG_DATA_DIRS"), SavedPath = qgetenv("PATH");
    // The first folder doesn't exist, so the search must carry on to the second.
    qputenv("XDG_DATA_DIRS", ("/nonexistent:" + System).toUtf8());
    qputenv("PATH", (Bin + ":" + SavedPath).toUtf8());
    const struct {
        const char* Name;
        QString Exec;
        bool Counts;
    } Cases[] = {
        {"by its path", ExecLine(ProgramFile(), {}), true},
        {"by a command on the search path", "corvane %F", true},
        {"through a link", ExecLine(Bin + "/corvane", {}), true},
        {"another program", "/bin/sh", false},
        {"a command that is nowhere", "no-such-command-here", false},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        QFile Entry(System + "/applications/vendor/corvane.desktop");
        ASSERT_TRUE(Entry.open(QIODevice::WriteOnly));
        Entry.write(("[Desktop Entry]\nType=Application\nExec=" + C.Exec + "\n").toUtf8());
        // Closing flushes the entry to disk before SystemMenuEntryExists reads it.
        Entry.close();
        EXPECT_EQ(SystemMenuEntryExists(), C.Counts);
    }
    // The fixture doesn't save these two variables, so the test restores them itself.
    qputenv("XDG_DATA_DIRS", SavedDirs);
    qputenv("PATH", SavedPath);
}
