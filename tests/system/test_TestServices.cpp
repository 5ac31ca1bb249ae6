// The test processes' private folders: in place before the tests, closed to others, different
// for every process, and gone when the process ends.
#include "TestServices.h"
#include "uFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Set by the parent test for a child that only writes its root folder there.
constexpr const char* RootReport = "CORVANE_TEST_ROOT_REPORT";

// Root is joined to the folder names without a separator, so the test also holds it to ending in a
// slash. The child process of the next test runs this same body.
TEST(TestServices, EveryFolderLiesInTheProcesssOwnRoot)
{
    const QString Root = TTestServices::Root();
    // Stops here on an empty root, which would turn the paths below into relative ones such as
    // "home".
    ASSERT_FALSE(Root.isEmpty());
    EXPECT_TRUE(QFileInfo(Root).isDir());
    const struct {
        const char* Variable;
        const char* Folder;
    } Folders[] = {
        {"HOME", "home"}, {"XDG_CONFIG_HOME", "home/.config"}, {"XDG_DATA_HOME", "home/.local/share"},
        {"XDG_CACHE_HOME", "home/.cache"}, {"XDG_RUNTIME_DIR", "runtime"}, {"TMPDIR", "tmp"},
    };
    for (const auto& F : Folders) {
        SCOPED_TRACE(F.Variable);
        EXPECT_EQ(qEnvironmentVariable(F.Variable), Root + F.Folder);
        EXPECT_TRUE(QFileInfo(Root + F.Folder).isDir());
    }
    struct stat Info;
    ASSERT_EQ(::stat(QFile::encodeName(Root + "runtime").constData(), &Info), 0);
    // The mask covers the group's and others' bits: mode 0700 gives 0, while 0750 would give 050
    // and fail.
    EXPECT_EQ(Info.st_mode & 077, 0u);
    EXPECT_EQ(ExeDir(), Root + "program/");
    EXPECT_TRUE(LocalDataDir().startsWith(Root + "home/.config/"));
    EXPECT_TRUE(TempDir().startsWith(Root + "tmp/"));
    // True in the child process, which hands its root to the parent as encoded bytes; the parent
    // decodes them again.
    if (qEnvironmentVariableIsSet(RootReport)) {
        QFile Report(qEnvironmentVariable(RootReport));
        ASSERT_TRUE(Report.open(QIODevice::WriteOnly));
        Report.write(QFile::encodeName(Root));
    }
}

TEST(TestServices, AnotherProcessGetsFoldersOfItsOwnThatGoWithIt)
{
    // Lies in the parent's root and outside the child's, so it can still be read after the child
    // has removed its folders.
    const QString Report = TTestServices::Root() + "child-root";
    QProcess Child;
    // The copied environment carries the parent's TMPDIR, which is why the child's root is
    // expected below the parent's tmp folder.
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(RootReport, Report);
    Child.setProcessEnvironment(Environment);
    // Starts the running test binary again. The filter leaves out this test, so the child can't
    // start children of its own.
    Child.start(QFile::symLinkTarget("/proc/self/exe"),
                {"--gtest_filter=TestServices.EveryFolderLiesInTheProcesssOwnRoot"});
    // Waits for the end first: the exit code, the report and the removed root are settled only
    // then.
    ASSERT_TRUE(Child.waitForFinished(30000));
    EXPECT_EQ(Child.exitCode(), 0) << Child.readAllStandardOutput().toStdString();
    QFile File(Report);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    const QString ChildRoot = QFile::decodeName(File.readAll());
    ASSERT_FALSE(ChildRoot.isEmpty());
    EXPECT_NE(ChildRoot, TTestServices::Root());
    EXPECT_TRUE(ChildRoot.startsWith(TTestServices::Root() + "tmp/")) << "below the parent's temporary folder";
    EXPECT_FALSE(QFileInfo::exists(ChildRoot)) << "removed when the child ended";
}

} // namespace
