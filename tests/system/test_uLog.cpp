// The run log: file format, levels, rotation, varied names, migration and threads.
#include "../FileSizeLimit.h"
#include "FileTestSupport.h"
#include "uFiles.h"
#include "uLog.h"

#include <QDateTime>
#include <QRegularExpression>
#include <thread>

namespace {

using RunLog = ScratchFolder;

// The header each new log starts with, after the UTF-8 mark. Its columns are separated by tabs, as
// are those of the events.
const QByteArray HeaderLine = ";Local Date Time\tType\tMessage\r\n";

// Returns the lines of a log without mark or line ends. The text after the last line end is
// dropped: it is empty for a complete log, and an unfinished line would be lost with it.
QStringList Lines(const QString& Name)
{
    QString Text = QString::fromUtf8(ReadRaw(Name));
    Text.remove(QChar(0xFEFF));
    QStringList Result = Text.split("\r\n");
    Result.removeLast();
    return Result;
}

// The part after the time stamp: "<letter>\t<text>".
QString Event(const QString& Line)
{
    return Line.section(u'\t', 1);
}

// The log is read while it is still open, which works because the third argument makes TLog write
// each event at once. The closing line comes from the destructor, so it is checked after the inner
// block.
TEST_F(RunLog, FirstRunWritesMarkHeaderAndStartLine)
{
    {
        TLog Log(Path("a.log"), mlInformation, true);
        const QStringList L = Lines(Path("a.log"));
        ASSERT_EQ(L.size(), 2);
        EXPECT_EQ(L[0] + "\r\n", HeaderLine);
        static const QRegularExpression Stamp("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}\tI\tStarted Version \\S+$");
        EXPECT_TRUE(Stamp.match(L[1]).hasMatch()) << L[1].toStdString();
    }
    EXPECT_TRUE(ReadRaw(Path("a.log")).startsWith("\xEF\xBB\xBF" + HeaderLine));
    EXPECT_EQ(Event(Lines(Path("a.log")).last()), "I\tFinished");
}

// The start line has the level Information and is filtered out here too, which leaves the header
// and three events.
TEST_F(RunLog, LevelsFilterAndTextsAreEscaped)
{
    TLog Log(Path("b.log"), mlWarning, true);
    Log.Add("x", mlInformation);
    Log.Add("y", mlError);
    Log.Add("tab\there\nnext \\ \x1b end", mlFatalError);
    // This overload takes the time of the event from the caller; 30 milliseconds are written as
    // ".030".
    Log.Add(QDateTimeToDateTime(QDateTime(QDate(2011, 5, 7), QTime(9, 5, 2, 30))), u8"\u010D", mlWarning);
    const QStringList L = Lines(Path("b.log"));
    ASSERT_EQ(L.size(), 4);
    EXPECT_EQ(Event(L[1]), "E\ty");
    EXPECT_EQ(Event(L[2]), "F\ttab\\there\\nnext \\\\ \\e end");
    EXPECT_EQ(L[3], QString(u8"2011-05-07 09:05:02.030\tW\t\u010D"));
}

TEST_F(RunLog, RotatesOnlyALogLargerThanTheLimit)
{
    // The archive is named after the day the old log was last written, not the day of the
    // rotation, hence "r_2020-02-03.log".
    const QDateTime Written(QDate(2020, 2, 3), QTime(10, 0));
    auto MakeLog = [&](qint64 Size) {
        WriteRaw(Path("r.log"), QByteArray(Size, 'x'));
        QFile File(Path("r.log"));
        ASSERT_TRUE(File.open(QIODevice::ReadWrite) && File.setFileTime(Written, QFileDevice::FileModificationTime));
    };
    // A log of exactly the limit is kept and continued; one byte more, as below, moves it to the
    // archive.
    MakeLog(TLog::RotationSize);
    { TLog Log(Path("r.log"), mlInformation, true); }
    EXPECT_EQ(Entries(), QStringList{"r.log"});

    MakeLog(TLog::RotationSize + 1);
    { TLog Log(Path("r.log"), mlInformation, true); }
    EXPECT_EQ(Entries(), (QStringList{"r.log", "r_2020-02-03.log"}));
    EXPECT_EQ(QFileInfo(Path("r_2020-02-03.log")).size(), TLog::RotationSize + 1);
    EXPECT_TRUE(ReadRaw(Path("r.log")).startsWith("\xEF\xBB\xBF" + HeaderLine));

    // A second rotation on the same day finds the archive name taken and goes on appending.
    MakeLog(TLog::RotationSize + 1);
    { TLog Log(Path("r.log"), mlInformation, true); }
    EXPECT_EQ(Entries(), (QStringList{"r.log", "r_2020-02-03.log"}));
    // The log was not replaced: it still holds its old bytes and has grown by the new lines.
    EXPECT_GT(QFileInfo(Path("r.log")).size(), TLog::RotationSize + 1);
}

// Each failed attempt adds the next digit to the name before it: X, X1, X12, then X123, the first
// name not taken by a folder.
TEST_F(RunLog, NamesThatCannotBeOpenedAreVaried)
{
    // Folders in the way of the first names.
    for (const char* Name : {"X.log", "X1.log", "X12.log"})
        QDir(Dir.path()).mkdir(Name);
    {
        TLog Log(Path("X.log"), mlInformation, true);
        EXPECT_EQ(Log.FileName(), Path("X123.log"));
    }
    EXPECT_EQ(Event(Lines(Path("X123.log")).value(1)).left(17), "I\tStarted Version");
    // The user is not asked while the names are tried.
    EXPECT_TRUE(Seams.Retries.isEmpty());
}

TEST_F(RunLog, WriteErrorsNeverAsk)
{
    {
        // The device can be opened, but each write to it fails as on a full disk. The events are
        // lost without a question or a report.
        TLog Log("/dev/full", mlDebug, true);
        Log.Add("lost", mlError);
        Log.Flush();
    }
    EXPECT_TRUE(Seams.Retries.isEmpty());
    EXPECT_TRUE(Seams.Reports.isEmpty());
}

// A log that cannot be opened, on a full disk, tries its varied names and leaves none behind.
TEST_F(RunLog, AFailedOpenLeavesNoEmptyLogs)
{
    {
        // Declared before the log, the limit is in force from the log's first write until after
        // its destructor, since locals are destroyed in reverse order.
        const TFileSizeLimit Limit(0);
        TLog Log(Path("X.log"), mlDebug, true);
        Log.Add("lost", mlError);
    }
    EXPECT_TRUE(Entries().isEmpty()) << Entries().join(", ").toStdString();
    EXPECT_TRUE(Seams.Retries.isEmpty());
}

TEST_F(RunLog, CollectedTextIsWrittenByFlush)
{
    TLog Log(Path("c.log"), mlInformation, false);
    Log.Add("later", mlWarning);
    // Nothing but the mark of 3 bytes may be in the file yet; the events wait in memory for Flush.
    EXPECT_TRUE(ReadRaw(Path("c.log")).size() <= 3);
    Log.Flush();
    const QStringList L = Lines(Path("c.log"));
    // The lines are the header, the start line and the collected warning.
    ASSERT_EQ(L.size(), 3);
    EXPECT_EQ(Event(L[2]), "W\tlater");
}

TEST_F(RunLog, TwoThreadsWriteWholeLines)
{
    TLog* Log = new TLog(Path("t.log"), mlInformation, true);
    // From here on MainLogAdd writes to this log, from whichever thread calls it.
    MainLog = Log;
    auto Writer = [](char Name) {
        for (int I = 0; I < 10000; ++I)
            MainLogAdd(QString(40, QChar(Name)) + QString::number(I), mlInformation);
    };
    std::thread A(Writer, 'a'), B(Writer, 'b');
    // Both writers must have ended before FreeMainLog, or one could still be using the log while
    // it is freed.
    A.join();
    B.join();
    FreeMainLog();
    EXPECT_EQ(MainLog.load(), nullptr);
    const QStringList L = Lines(Path("t.log"));
    // The 20000 events are framed by the header, the start line and the closing line.
    ASSERT_EQ(L.size(), 20003);
    // The time stamp has 23 characters. A line torn or mixed by the other thread would break the
    // run of 40 equal letters or the digits after it.
    static const QRegularExpression Line("^[-0-9: .]{23}\tI\t(a{40}|b{40})\\d+$");
    int Counts[2] = {0, 0};
    for (int I = 2; I < L.size() - 1; ++I) {
        ASSERT_TRUE(Line.match(L[I]).hasMatch()) << L[I].toStdString();
        // Index 2 of the event is the first letter of its text, after the level and the tab. The
        // comparison gives 0 for "a" and 1 for "b".
        ++Counts[Event(L[I])[2] == u'b'];
    }
    EXPECT_EQ(Counts[0], 10000);
    EXPECT_EQ(Counts[1], 10000);
}

TEST_F(RunLog, OldLogsAreMigratedOnlyWhenNoNewLogExists)
{
    WriteRaw(Path("old.log"), "S\t2011-05-07 09:05:02\r\nF\t2011-05-07 10:00:00\r\n\r\n");
    // The old format has the letter first and the time second. S and F become the texts Started
    // and Finished at level Information, the blank line is left out, and the old file is gone
    // afterwards.
    MigrateOldLog(Path("old.log"), Path("new.log"));
    EXPECT_EQ(ReadRaw(Path("new.log")), "\xEF\xBB\xBF" + HeaderLine +
                                            "2011-05-07 09:05:02\tI\tStarted\r\n2011-05-07 10:00:00\tI\tFinished\r\n");
    EXPECT_EQ(Entries(), QStringList{"new.log"});

    // Now the new log exists, so both files stay as they are and the earlier history is not
    // overwritten.
    WriteRaw(Path("old.log"), "");
    MigrateOldLog(Path("old.log"), Path("new.log"));
    EXPECT_EQ(Entries(), (QStringList{"new.log", "old.log"}));
    EXPECT_TRUE(ReadRaw(Path("new.log")).contains("Finished"));

    // An old file that already begins with the new header is moved byte for byte, without adding a
    // mark or completing its last line.
    WriteRaw(Path("old.log"), HeaderLine + "kept");
    MigrateOldLog(Path("old.log"), Path("moved.log"));
    EXPECT_EQ(ReadRaw(Path("moved.log")), HeaderLine + "kept");
    EXPECT_FALSE(QFile::exists(Path("old.log")));
}

// Names match in any case but must match whole: "Warning " with a space is unknown and falls back
// to Information, as does an empty option. A text starting with 0 turns the log off.
TEST(LogLevels, FromTheLogOption)
{
    const struct {
        const char* Text;
        TMessageLevel Level;
    } Cases[] = {{"", mlInformation},       {"0", mlNone},         {"0x", mlNone},
                 {"debug", mlDebug},        {"FATAL ERROR", mlFatalError}, {"xyz", mlInformation},
                 {"Confirmation", mlConfirmation}, {"none", mlNone}, {"Warning ", mlInformation}};
    for (const auto& Case : Cases)
        EXPECT_EQ(LogLevelFromText(Case.Text), Case.Level) << Case.Text;
    EXPECT_EQ(LogLevelNames(), "Confirmation|Debug|Information|Warning|Error|Fatal Error|None");
}

} // namespace
