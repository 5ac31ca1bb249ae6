// The file object: byte-order marks, lines, buffers, protected saves and failures.
#include "../FileSizeLimit.h"
#include "FileTestSupport.h"
#include "uFile.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using FileObject = ScratchFolder;

// FileBegin is the length of the mark and FileSize counts the bytes behind it: FF FE 00 00 read as
// UTF-16LE gives 2 and 2.
struct TBomCase {
    const char* Name;
    QByteArray Bytes;
    TFileCharset DefaultCharset;
    TFileCharset Charset;
    int64_t FileBegin;
    int64_t FileSize;
};

// FF FE 00 00 also fits the four-byte UTF-32LE mark, so the result depends on which mark is tried
// first. A changed table order shows up in the first two cases.
TEST_F(FileObject, DetectsByteOrderMarksInTableOrder)
{
    const TBomCase Cases[] = {
        {"two-byte mark before the four-byte one", QByteArray("\xFF\xFE\x00\x00", 4), fcAnsi, fcUTF16LE, 2, 2},
        {"three-byte BOCU-1 before BOCU-1b", QByteArray("\xFB\xEE\x28\xFF", 4), fcAnsi, fcBOCU1, 3, 1},
        {"mark alone", QByteArray("\xFF\xFE"), fcAnsi, fcUTF16LE, 2, 0},
        {"part of a mark", QByteArray("\xEF"), fcAnsi, fcAnsi, 0, 1},
        {"UTF-8", QByteArray("\xEF\xBB\xBFx"), fcAnsi, fcUTF8, 3, 1},
        {"UTF-32 big-endian", QByteArray("\x00\x00\xFE\xFF", 4), fcAnsi, fcUTF32BE, 4, 0},
        {"GB18030", QByteArray("\x84\x31\x95\x33z"), fcAnsi, fcGB18030, 4, 1},
        {"no mark: the default", QByteArray("plain"), fcUTF8, fcUTF8, 0, 5},
        {"empty file", QByteArray(), fcAnsi, fcAnsi, 0, 0},
    };
    for (const TBomCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        WriteRaw(Path("bom"), Case.Bytes);
        TFile File;
        // Set before Open, which settles the charset; a mark in the file wins over this default.
        File.SetDefaultCharset(Case.DefaultCharset);
        ASSERT_TRUE(File.Open(Path("bom"), fmReadOnly));
        EXPECT_EQ(File.Charset(), Case.Charset);
        EXPECT_EQ(File.FileBegin(), Case.FileBegin);
        EXPECT_EQ(File.FileSize(), Case.FileSize);
        // Positions count from behind the mark, so this is 0 even where FileBegin is 4.
        EXPECT_EQ(File.FilePos(), 0);
        EXPECT_TRUE(File.Close());
    }
}

struct TLineCase {
    const char* Name;
    QByteArray Bytes;
    QStringList Lines;
};

// Carriage returns are dropped wherever they stand, and a line feed at the very end starts no
// further line. In UTF-16LE whole two-byte units are compared: 41 0A is the letter U+0A41, and
// only 0A 00 ends the line.
TEST_F(FileObject, ReadsLinesOfEachCharset)
{
    const TLineCase Cases[] = {
        {"last line without line feed", "A\r\nB", {"A", "B"}},
        {"lone carriage return dropped", "a\rb\n\nc\n", {"ab", "", "c"}},
        {"UTF-8 with mark", "\xEF\xBB\xBF\xC4\x8D\x61\r\n", {u8"\u010Da"}},
        {"UTF-16LE: 0A and 0D inside a unit are text", QByteArray("\xFF\xFE\x41\x0A\x0D\x00\x0A\x00\x42\x00", 10),
         {u8"\u0A41", "B"}},
        {"UTF-16LE odd last byte dropped", QByteArray("\xFF\xFE\x43\x00\x44", 5), {"C"}},
    };
    for (const TLineCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        WriteRaw(Path("lines"), Case.Bytes);
        TFile File;
        ASSERT_TRUE(File.Open(Path("lines"), fmReadOnly));
        QStringList Lines;
        QString Line;
        while (File.Readln(Line))
            Lines.append(Line);
        EXPECT_EQ(Lines, Case.Lines);
        EXPECT_TRUE(File.Eof());
        // A read at the end fails and also clears Line, so the caller is not left with the
        // previous text.
        EXPECT_FALSE(File.Readln(Line));
        EXPECT_TRUE(Line.isEmpty());
        File.Close();
    }
}

TEST_F(FileObject, LinesAcrossBufferBlocksAndOverlongLinesComeInPieces)
{
    QByteArray Bytes;
    QStringList Expected;
    // The number and 0 to 96 fill characters vary the length, so line ends fall at changing places
    // against the block borders over at least three buffers.
    for (int I = 0; Bytes.size() < 3 * TFile::BufferSize; ++I) {
        const QString Line = QString::number(I) + QString(I % 97, u'x');
        Expected.append(Line);
        Bytes += Line.toLatin1() + "\r\n";
    }
    // Has no line end and is ten characters over two full pieces, so it comes as two pieces of
    // MaxLineLength and one of 10.
    const QByteArray Long(TFile::MaxLineLength * 2 + 10, 'L');
    Bytes += Long;
    Expected += {QString(TFile::MaxLineLength, u'L'), QString(TFile::MaxLineLength, u'L'), QString(10, u'L')};
    WriteRaw(Path("long"), Bytes);
    TFile File;
    ASSERT_TRUE(File.Open(Path("long"), fmReadOnly));
    QStringList Lines;
    QString Line;
    while (File.Readln(Line))
        Lines.append(Line);
    EXPECT_EQ(Lines, Expected);
}

TEST_F(FileObject, UnsupportedCharsetReadsEmptyAndRefusesToWrite)
{
    WriteRaw(Path("utf32"), QByteArray("\x00\x00\xFE\xFF\x00\x00\x00\x41", 8));
    TFile File;
    ASSERT_TRUE(File.Open(Path("utf32"), fmReadOnly));
    // Starts with text to show that the read clears it. The call returns true all the same, so
    // success does not mean that the line was understood.
    QString Line = "old";
    EXPECT_TRUE(File.Readln(Line));
    EXPECT_TRUE(Line.isEmpty());
    File.Close();
    // The closed object is used again with another charset. Opening for rewrite still succeeds; it
    // is the write that is refused.
    File.SetCharset(fcUTF7a);
    ASSERT_TRUE(File.Open(Path("utf7"), fmRewrite));
    EXPECT_FALSE(File.Write(QStringLiteral("x")));
    File.Close();
    // Guards the index below; the first of the two warnings names the file that was read.
    ASSERT_EQ(Seams.Reports.size(), 2);
    EXPECT_EQ(Seams.Reports[0], "Warning|Unsupported charset in file '" + Path("utf32") + "'");
}

// Before and After are the whole file's bytes, with any mark included.
struct TWriteCase {
    const char* Name;
    QByteArray Before; // "<missing>": no file
    TFileMode Mode;
    TFileCharset Charset;
    QString Text;
    QByteArray After;
};

// The mark depends on the file being empty at the open, not on the mode: appending to "old" adds
// none, appending to an empty or missing file does. It is written even if no text follows, as the
// empty line under UTF-8 shows.
TEST_F(FileObject, WritesMarksOnlyWhereTheFileStarts)
{
    const TWriteCase Cases[] = {
        {"rewrite as UTF-8", "old", fmRewrite, fcUTF8, u8"\u010D\r\n", "\xEF\xBB\xBF\xC4\x8D\r\n"},
        {"append to an existing file", "old", fmAppend, fcUTF8, "x", "oldx"},
        {"append to an empty file", "", fmAppend, fcUTF8, "x", "\xEF\xBB\xBFx"},
        {"append to a missing file", "<missing>", fmAppend, fcUTF16LE, "x", QByteArray("\xFF\xFEx\x00", 4)},
        {"rewrite without mark", "old", fmRewrite, fcAnsi, "a\r\n", "a\r\n"},
        {"empty line writes nothing", "old", fmRewrite, fcUTF8, "", "\xEF\xBB\xBF"},
    };
    for (const TWriteCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Clears the result of the previous case, so that a case marked as missing really starts
        // without a file.
        QFile::remove(Path("w"));
        if (Case.Before != "<missing>")
            WriteRaw(Path("w"), Case.Before);
        TFile File;
        File.SetCharset(Case.Charset);
        ASSERT_TRUE(File.Open(Path("w"), Case.Mode));
        EXPECT_TRUE(File.Write(Case.Text));
        EXPECT_TRUE(File.Close());
        EXPECT_EQ(ReadRaw(Path("w")), Case.After);
    }
    TFile File;
    File.SetCharset(fcAnsi);
    ASSERT_TRUE(File.Open(Path("w"), fmRewrite));
    // A null string still gets its line end here, whereas Write adds nothing for an empty one.
    EXPECT_TRUE(File.Writeln(QString()));
    File.Close();
    EXPECT_EQ(ReadRaw(Path("w")), "\r\n");
}

// The writes replace bytes and shift nothing: "ab" covers 2 and 3, "Z" covers 7, and 456 stays
// between them. This also needs the first write to keep its own offset after the second Seek.
TEST_F(FileObject, WritingInsideAFileKeepsTheBytesAroundIt)
{
    WriteRaw(Path("mid"), "0123456789");
    TFile File;
    File.SetProtection(false);
    ASSERT_TRUE(File.Open(Path("mid"), fmReadAndWrite));
    ASSERT_TRUE(File.Seek(2));
    EXPECT_TRUE(File.WriteNoConversion(QByteArray("ab")));
    ASSERT_TRUE(File.Seek(7));
    EXPECT_TRUE(File.WriteNoConversion(QByteArray("Z")));
    EXPECT_TRUE(File.Close());
    EXPECT_EQ(ReadRaw(Path("mid")), "01ab456Z89");
}

TEST_F(FileObject, ProtectedSaveReplacesTheTargetOnlyAtClose)
{
    WriteRaw(Path("t.ini"), "old");
    // Rights set by hand, so that finding them again after the save shows that they were carried
    // over to the new content.
    QFile::setPermissions(Path("t.ini"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    {
        // Neither charset nor protection is set, so this case rests on the defaults: UTF-8 with a
        // mark, and a protected save.
        TFile File;
        ASSERT_TRUE(File.Open(Path("t.ini"), fmRewrite));
        EXPECT_TRUE(File.Writeln(QStringLiteral("new")));
        EXPECT_EQ(ReadRaw(Path("t.ini")), "old");
        EXPECT_TRUE(File.Close());
    }
    EXPECT_EQ(ReadRaw(Path("t.ini")), "\xEF\xBB\xBFnew\r\n");
    // The mask drops the owner bits of Qt's flags and compares those of user, group and others.
    EXPECT_EQ(QFile::permissions(Path("t.ini")) & 0x0FFF, QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
    {
        TFile File;
        ASSERT_TRUE(File.Open(Path("t.ini"), fmReadAndWrite));
        EXPECT_EQ(File.Charset(), fcUTF8);
        // Moves behind the old content; the line would otherwise be written from the start of the
        // file.
        File.SeekEnd();
        EXPECT_TRUE(File.Writeln(QStringLiteral("more")));
        // Destroyed without Close: a forced close.
    }
    // The forced close throws the unsaved line away instead of saving it, and the folder listing
    // shows that no temporary file stays behind.
    EXPECT_EQ(ReadRaw(Path("t.ini")), "\xEF\xBB\xBFnew\r\n");
    EXPECT_EQ(Entries(), QStringList{"t.ini"});
    ASSERT_EQ(Seams.Reports.size(), 1);
    EXPECT_TRUE(Seams.Reports[0].startsWith("Warning|Forcing close of file"));
}

// The save has to replace the file that the link points to. Putting the new file at the link's own
// name would turn the link into a regular file and leave "real" with the old text.
TEST_F(FileObject, ProtectedSaveThroughALinkKeepsTheLink)
{
    WriteRaw(Path("real"), "old");
    QFile::link(Path("real"), Path("link"));
    TFile File;
    File.SetCharset(fcAnsi);
    ASSERT_TRUE(File.Open(Path("link"), fmRewrite));
    File.Write(QStringLiteral("new"));
    EXPECT_TRUE(File.Close());
    EXPECT_EQ(QFile::symLinkTarget(Path("link")), Path("real"));
    EXPECT_EQ(ReadRaw(Path("real")), "new");
}

// Protected editing must carry the old bytes over before the first write. The expected result has
// one mark, so the existing one is kept and no second one is added at the end.
TEST_F(FileObject, ProtectedReadAndWriteStartsFromTheOldContent)
{
    WriteRaw(Path("rw"), "\xEF\xBB\xBF" "a\r\n");
    TFile File;
    ASSERT_TRUE(File.Open(Path("rw"), fmReadAndWrite));
    File.SeekEnd();
    File.Writeln(QStringLiteral("b"));
    EXPECT_TRUE(File.Close());
    EXPECT_EQ(ReadRaw(Path("rw")), "\xEF\xBB\xBF" "a\r\nb\r\n");
}

TEST_F(FileObject, FailedProtectedSaveLeavesTheTargetAndNoTemporaryFile)
{
    // A file-size limit makes the writes of the temporary file fail.
    WriteRaw(Path("target"), "old");
    // Declared outside the block so that the limit is lifted before the results are checked.
    // Inside, File is destroyed before Limit, so even its destructor runs under the limit.
    bool Closed;
    {
        const TFileSizeLimit Limit(1000);
        TFile File;
        EXPECT_TRUE(File.Open(Path("target"), fmRewrite));
        // The result is not checked, because buffered text can be accepted here and fail only when
        // Close writes it out.
        File.Write(QString(5000, u'x'));
        Closed = File.Close();
    }
    EXPECT_FALSE(Closed);
    // No answers are queued, so the recorder declines and a single question ends the attempt.
    EXPECT_EQ(Seams.Retries.size(), 1);
    EXPECT_TRUE(Seams.Retries.value(0).startsWith("Error Code 27 - "));
    EXPECT_EQ(ReadRaw(Path("target")), "old");
    EXPECT_EQ(Entries(), QStringList{"target"});
}

// On a full disk the file is made but its byte-order mark cannot be written: the open fails
// and takes away the file it made, never one that was there before.
TEST_F(FileObject, AFailedOpenRemovesOnlyTheFileItMade)
{
    // The last two cases start with an empty file and not a filled one, since an append to
    // existing text writes no mark and would not fail at the open.
    const struct {
        const char* Name;
        TFileMode Mode;
        bool Protected;
        bool Existed;
    } Cases[] = {
        {"new file to append to", fmAppend, false, false},
        {"new file to rewrite in place", fmRewrite, false, false},
        {"new file to rewrite protected", fmRewrite, true, false},
        {"empty file to append to", fmAppend, false, true},
        {"empty file to rewrite in place", fmRewrite, false, true},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const QString Name = Path(Case.Name);
        if (Case.Existed)
            WriteRaw(Name, "");
        {
            // With a limit of zero the file can still be created, but the first byte of its mark
            // can't be written.
            const TFileSizeLimit Limit(0);
            TFile File;
            File.SetProtection(Case.Protected);
            EXPECT_FALSE(File.Open(Name, Case.Mode));
        }
        EXPECT_EQ(QFileInfo::exists(Name), Case.Existed);
        QFile::remove(Name);
        // The target was removed just above, so anything listed now would be a leftover temporary
        // file.
        EXPECT_TRUE(Entries().isEmpty()) << Entries().join(", ").toStdString();
    }
}

TEST_F(FileObject, ProtectedSaveIntoAVanishedFolderFails)
{
    QDir(Dir.path()).mkpath("sub");
    TFile File;
    ASSERT_TRUE(File.Open(Path("sub/target"), fmRewrite));
    File.Writeln(QStringLiteral("text"));
    // Removed while the file is still open. Linux lets an open file outlive its name, so the loss
    // shows when Close has to put the new content in place.
    QDir(Path("sub")).removeRecursively();
    EXPECT_FALSE(File.Close());
    EXPECT_EQ(Seams.Retries.size(), 1);
    EXPECT_TRUE(Entries().isEmpty());
}

TEST_F(FileObject, FullDiskIsAFailureAfterTheRetryQuestion)
{
    TFile File;
    // The device itself must receive the writes; a protected save would work on a temporary file
    // instead.
    File.SetProtection(false);
    // Without a charset no mark is written, so the open succeeds although the device refuses every
    // byte.
    ASSERT_TRUE(File.Open("/dev/full", fmAppend, foNoCharset));
    const QByteArray Data(1000, 'x');
    // One yes, then the list is empty and the recorder says no: the write is tried twice and two
    // questions are kept.
    Seams.RetryAnswers = {true};
    EXPECT_FALSE(File.BlockWrite(Data.constData(), Data.size()));
    EXPECT_EQ(Seams.Retries.size(), 2);
    EXPECT_TRUE(Seams.Retries[0].startsWith("Error Code 28 - "));
    // The short text fits in the buffer and is accepted. The error comes out at Close, so a caller
    // must check that result too.
    EXPECT_TRUE(File.Write(QStringLiteral("buffered")));
    EXPECT_FALSE(File.Close());
}

// A regular file stands where the path needs a folder, which Linux reports as error 20. Both
// opens, for writing and for reading, ask once each.
TEST_F(FileObject, OpeningThroughARegularFileFails)
{
    WriteRaw(Path("plain"), "x");
    TFile File;
    EXPECT_FALSE(File.Open(Path("plain/inside.txt"), fmRewrite));
    EXPECT_FALSE(File.Open(Path("plain/inside.txt"), fmReadOnly));
    EXPECT_FALSE(File.Opened());
    EXPECT_EQ(Seams.Retries.size(), 2);
    EXPECT_TRUE(Seams.Retries[0].startsWith("Error Code 20 - "));
    // Closing after a failed open is itself a failure with a warning, unlike TCSVFile, whose Close
    // returns true there.
    EXPECT_FALSE(File.Close());
    EXPECT_TRUE(Seams.Reports.last().startsWith("Warning|Cannot again close file"));
}

TEST_F(FileObject, BlockTransfersCountAndAShortReadFails)
{
    WriteRaw(Path("b"), "12345");
    TFile File;
    ASSERT_TRUE(File.Open(Path("b"), fmReadOnly, foNoCharset));
    // The counters run on through the whole process, so only the difference from these starting
    // values can be tested.
    const uint32_t Count = ReadCount;
    const uint64_t Bytes = ReadBytes;
    char Buffer[10];
    EXPECT_TRUE(File.BlockRead(Buffer, 3));
    EXPECT_EQ(ReadCount - Count, 1u);
    EXPECT_EQ(ReadBytes - Bytes, 3u);
    // Two of the five bytes asked for are left. The call fails but still consumes them, which puts
    // the position at 5.
    EXPECT_FALSE(File.BlockRead(Buffer, 5));
    EXPECT_EQ(File.FilePos(), 5);
    ASSERT_EQ(Seams.Reports.size(), 1);
    EXPECT_EQ(Seams.Reports[0], "Warning|Reading only 2/5 from " + Path("b"));
}

TEST_F(FileObject, FillWriteAndTruncate)
{
    TFile File;
    ASSERT_TRUE(File.Open(Path("z"), fmRewrite, foNoCharset));
    // More than two buffers of zero bytes, so the fill can't be done with a single block.
    EXPECT_TRUE(File.FillWrite(TFile::BufferSize * 2 + 5));
    EXPECT_EQ(File.FileSize(), TFile::BufferSize * 2 + 5);
    ASSERT_TRUE(File.Seek(4));
    // Cuts at the current position, so the Seek to 4 decides the new length.
    EXPECT_TRUE(File.Truncate());
    EXPECT_TRUE(File.Close());
    EXPECT_EQ(ReadRaw(Path("z")), QByteArray(4, '\0'));
}

TEST_F(FileObject, DeleteAfterCloseRemovesTheFile)
{
    TFile File;
    // Written in place, so Close has to delete the target itself and not just drop a temporary
    // file.
    File.SetProtection(false);
    File.SetDeleteAfterClose(true);
    ASSERT_TRUE(File.Open(Path("gone"), fmRewrite));
    EXPECT_TRUE(File.Close());
    EXPECT_TRUE(Entries().isEmpty());
}

// A save killed at any moment leaves the whole old or the whole new content.
TEST_F(FileObject, SaveKilledAtRandomPointsNeverLeavesAPartialFile)
{
    const QString Target = Path("crash.ini");
    // Makes 196890 bytes: 3000 lines of 60 fill characters, a line number and a line end. The size
    // gives a kill time to hit a save midway, and the fill tells the two contents apart.
    auto Content = [](char Fill) {
        QByteArray Text;
        for (int I = 0; I < 3000; ++I)
            Text += QByteArray(60, Fill) + QByteArray::number(I) + "\r\n";
        return Text;
    };
    const QByteArray A = Content('a'), B = Content('b');
    WriteRaw(Target, A);
    for (int Round = 0; Round < 100; ++Round) {
        const pid_t Child = fork();
        ASSERT_GE(Child, 0);
        // The child never leaves this loop, so it can't return into the test framework and tear
        // down the scratch folder it shares with the parent.
        if (Child == 0) {
            for (int Save = 0;; ++Save) {
                TFile File;
                File.SetCharset(fcAnsi);
                File.Open(Target, fmRewrite);
                // Begins with B, as the target first holds A; alternating makes successive saves
                // in a round change the content.
                File.WriteNoConversion(Save % 2 ? A : B);
                File.Close();
            }
        }
        // Waits from 0 to just under 20 milliseconds, so the kill may come before the first save,
        // within one or between two.
        usleep(QRandomGenerator::global()->bounded(20000));
        kill(Child, SIGKILL);
        int Status = 0;
        // Makes sure that the child is gone before the target is read, and leaves no zombie behind
        // in each round.
        waitpid(Child, &Status, 0);
        const QByteArray Now = ReadRaw(Target);
        // Only the target is compared: a killed save has no chance to remove its temporary file,
        // so the folder may hold leftovers.
        ASSERT_TRUE(Now == A || Now == B) << "round " << Round << ", " << Now.size() << " bytes";
    }
}

} // namespace
