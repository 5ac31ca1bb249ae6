// A program killed while it saves its settings leaves the old file or the new one, never a
// mixture or a torn file.
#include "IniCrashContent.h"
#include "IniTestSupport.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

namespace {

QByteArray SavedBytes(const QString& Path, int Which)
{
    {
        TDIniFile Ini(Path);
        FillCrashContent(Ini, Which);
        Ini.Save();
    }
    return ReadFileBytes(Path);
}

} // namespace

TEST(IniFileCrash, AKilledSaveLeavesOneOfTheTwoContents)
{
    QTemporaryDir Dir;
    const QString Path = Dir.filePath("Corvane.ini");
    const QByteArray Contents[2] = {SavedBytes(Dir.filePath("a.ini"), 0), SavedBytes(Dir.filePath("b.ini"), 1)};
    const QString Child = QCoreApplication::applicationDirPath() + "/ini_save_child";
    uint32_t Seed = 7;
    for (int Round = 0; Round < 200; ++Round) {
        QProcess Process;
        Process.start(Child, {Path});
        ASSERT_TRUE(Process.waitForStarted());
        // Once the first save is done, the kill lands at any moment of the saves that follow.
        ASSERT_TRUE(Process.waitForReadyRead(10000));
        Seed = Seed * 1103515245u + 12345u;
        QThread::msleep((Seed >> 16) % 40);
        ::kill(pid_t(Process.processId()), SIGKILL);
        Process.waitForFinished();
        const QByteArray Now = ReadFileBytes(Path);
        ASSERT_TRUE(Now == Contents[0] || Now == Contents[1]) << "round " << Round << ", " << Now.size() << " bytes";
    }
}
