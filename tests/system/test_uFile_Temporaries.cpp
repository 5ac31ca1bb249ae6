// Temporaries of the protected save that a killed process left behind: only the program's own,
// and only those older than the running instance, are removed.
#include "FileTestSupport.h"
#include "uFile.h"

#include <QDateTime>
#include <QFileInfo>
#include <unistd.h>

namespace {

using StaleTemporaries = ScratchFolder;

// One file of the table: Old puts its modification time an hour before Start instead of five
// seconds after it, and Removed is what RemoveStaleTemporaries is expected to do with it.
struct TEntry {
    const char* Name;
    bool Old;
    bool Removed;
};

// A suffix of 13 lower-case letters and digits goes, while one of 14, an empty one, or one with
// capitals, a dash or a second extension stays. The row with a good name but Old false shows that
// the name alone is not enough.
TEST_F(StaleTemporaries, OnlyOldFilesOfTheTargetsOwnPatternGo)
{
    const QDateTime Start = QDateTime::currentDateTimeUtc();
    const TEntry Files[] = {
        {".~Corvane.ini.3w5e11264sgsf", true, true},
        {".~Corvane.ini.0", true, true},
        {".~Corvane.ini.k2f9", false, false},
        {"Corvane.ini", true, false},
        {".~Corvane.ini.", true, false},
        {".~Corvane.ini.3w5e11264sgsf0", true, false},
        {".~Corvane.ini.K2F9", true, false},
        {".~Corvane.ini.k2f9.bak", true, false},
        {".~Corvane.ini.k2-9", true, false},
        {"~Corvane.ini.k2f9", true, false},
        {".~Corvane.ini2.k2f9", true, false},
        {".~Corvane.in.k2f9", true, false},
        {".~Other.ini.k2f9", true, false},
        {"notes.txt", true, false},
    };
    for (const TEntry& File : Files) {
        WriteRaw(Path(File.Name), "[fMain]\r\n");
        // The time is set after the content is written, because writing would move it to the
        // present again.
        const QDateTime Time = File.Old ? Start.addSecs(-3600) : Start.addSecs(5);
        QFile Handle(Path(File.Name));
        ASSERT_TRUE(Handle.open(QIODevice::ReadWrite));
        ASSERT_TRUE(Handle.setFileTime(Time, QFileDevice::FileModificationTime));
    }
    const QStringList Removed = RemoveStaleTemporaries(Path("Corvane.ini"), Start);
    QStringList Expected;
    for (const TEntry& File : Files) {
        SCOPED_TRACE(File.Name);
        // The disk and the returned list are checked separately, so a file that is removed but not
        // returned, or the reverse, fails the test.
        EXPECT_EQ(QFileInfo::exists(Path(File.Name)), !File.Removed);
        if (File.Removed)
            Expected << Path(File.Name);
    }
    // Both lists are sorted, so the test does not depend on the order in which the folder is read.
    Expected.sort();
    QStringList Sorted = Removed;
    Sorted.sort();
    EXPECT_EQ(Sorted, Expected);
}

// Only regular files are taken: a folder or a link of the pattern stays, and so does what the
// link points to.
TEST_F(StaleTemporaries, FoldersAndLinksOfThePatternStay)
{
    // A limit an hour ahead makes each entry old enough, so only its kind can keep it in place.
    const QDateTime Later = QDateTime::currentDateTimeUtc().addSecs(3600);
    ASSERT_TRUE(QDir(Dir.path()).mkdir(".~Corvane.ini.f0"));
    WriteRaw(Path("kept.txt"), "x");
    ASSERT_EQ(::symlink(qPrintable(Path("kept.txt")), qPrintable(Path(".~Corvane.ini.l1"))), 0);
    // This link points to nothing. isSymLink looks at the link itself, whereas an existence check
    // would follow it and say no.
    ASSERT_EQ(::symlink(qPrintable(Path("gone")), qPrintable(Path(".~Corvane.ini.l2"))), 0);
    EXPECT_TRUE(RemoveStaleTemporaries(Path("Corvane.ini"), Later).isEmpty());
    EXPECT_TRUE(QFileInfo(Path(".~Corvane.ini.f0")).isDir());
    EXPECT_TRUE(QFileInfo(Path(".~Corvane.ini.l1")).isSymLink());
    EXPECT_TRUE(QFileInfo(Path(".~Corvane.ini.l2")).isSymLink());
    EXPECT_EQ(ReadRaw(Path("kept.txt")), "x");
}

// The temporaries CreateFileBeside makes are the ones recognised.
TEST_F(StaleTemporaries, WhatTheProtectedSaveLeavesIsRecognised)
{
    QString Temp;
    const int Handle = CreateFileBeside(Path("Corvane.ini"), Temp);
    ASSERT_GE(Handle, 0);
    ::close(Handle);
    // The limit lies a minute before the file was made, so the file counts as belonging to the
    // running instance and stays.
    EXPECT_TRUE(RemoveStaleTemporaries(Path("Corvane.ini"), QDateTime::currentDateTimeUtc().addSecs(-60)).isEmpty());
    // With the limit a minute ahead the same file is stale, and the returned path must equal the
    // one CreateFileBeside put in Temp.
    EXPECT_EQ(RemoveStaleTemporaries(Path("Corvane.ini"), QDateTime::currentDateTimeUtc().addSecs(60)), QStringList{Temp});
    EXPECT_TRUE(Entries().isEmpty());
    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(RemoveStaleTemporaries(Path("missing/Corvane.ini"), QDateTime::currentDateTimeUtc()).isEmpty());
}

} // namespace
