// Whole files through the file object with a cap: every byte kept, the cap, names that are no
// regular file, and the retry question of a failed opening.
#include "FileTestSupport.h"
#include "uFileBytes.h"

#include <sys/stat.h>

namespace {

using FileBytes = ScratchFolder;

// The cap is inclusive: four bytes pass a cap of 4 and an empty file passes a cap of 0, while
// eleven bytes against 10 give rbTooLarge. The UTF-16 content needs its explicit length, because
// the zero byte in it would end a plain literal early.
TEST_F(FileBytes, ReadsWholeFilesUpToTheCap)
{
    const struct {
        const char* Name;
        QByteArray Content;
        std::int64_t Cap;
        TReadBytesResult Expected;
    } Cases[] = {
        {"mark.bin", "\xEF\xBB\xBF" "data", 100, rbOK},
        {"utf16.bin", QByteArray("\xFF\xFE\x00\x01", 4), 4, rbOK},
        {"empty.bin", "", 0, rbOK},
        {"big.bin", "0123456789A", 10, rbTooLarge},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        WriteRaw(Path(Case.Name), Case.Content);
        // Starting with old content shows that a success replaces the buffer and that rbTooLarge
        // leaves it empty.
        QByteArray Bytes = "old";
        EXPECT_EQ(ReadFileBytes(Path(Case.Name), Case.Cap, Bytes), Case.Expected);
        EXPECT_EQ(Bytes, Case.Expected == rbOK ? Case.Content : QByteArray());
    }
    EXPECT_TRUE(Seams.Retries.isEmpty());
    EXPECT_TRUE(Seams.Reports.isEmpty());
}

TEST_F(FileBytes, FoldersAndPipesAreNeverOpened)
{
    ASSERT_TRUE(QDir(Dir.path()).mkdir("folder"));
    // Opening a pipe for reading normally blocks until a writer appears, so code that tried it
    // would hang here instead of returning rbNotFile.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe")).constData(), 0600), 0);
    for (const QString Name : {"folder", "pipe"}) {
        SCOPED_TRACE(Name.toStdString());
        QByteArray Bytes;
        EXPECT_EQ(ReadFileBytes(Path(Name), 100, Bytes), rbNotFile);
    }
    EXPECT_TRUE(Seams.Retries.isEmpty());
    EXPECT_TRUE(Seams.Reports.isEmpty());
}

TEST_F(FileBytes, AMissingFileIsAskedAboutAndARetryCanFindIt)
{
    QByteArray Bytes;
    EXPECT_EQ(ReadFileBytes(Path("missing.bin"), 100, Bytes), rbFailed);
    // This has to be an assertion, since the next line indexes the list.
    ASSERT_EQ(Seams.Retries.size(), 1);
    EXPECT_EQ(Seams.Retries[0], ErrorCodeToStr(ENOENT) + '|' + Path("missing.bin"));
    // Answered Retry once the file is there.
    SetRetryHandler([&](const QString&, const QString&) {
        // The file first comes into being inside the question, so only a second attempt after the
        // answer true can succeed.
        WriteRaw(Path("late.bin"), "late");
        return true;
    });
    EXPECT_EQ(ReadFileBytes(Path("late.bin"), 100, Bytes), rbOK);
    EXPECT_EQ(Bytes, "late");
}

} // namespace
