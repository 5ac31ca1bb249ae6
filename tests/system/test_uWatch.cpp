// Autosaving file objects and the watch list's activation pass.
#include "FileTestSupport.h"
#include "uDFile.h"
#include "uFiles.h"
#include "uWatch.h"

#include <QCoreApplication>
#include <QDateTime>
#include <stdexcept>

namespace {

// Another program's write, with a time stamp of its own so coarse file-system clocks cannot hide it.
void WriteOutside(const QString& Name, const QByteArray& Bytes, int SecondsAgo)
{
    // The time stamp is set after the bytes, since a later write would stamp the file anew.
    // ReadWrite reopens the file without truncating it.
    WriteRaw(Name, Bytes);
    QFile File(Name);
    ASSERT_TRUE(File.open(QIODevice::ReadWrite));
    ASSERT_TRUE(File.setFileTime(QDateTime::currentDateTime().addSecs(-SecondsAgo), QFileDevice::FileModificationTime));
}

// A file-backed object whose content is the file's text.
class TTextFile : public TDFile {
public:
    // Open loads through the virtual RWData. That reaches this class because the constructor body
    // runs after the members below have been initialised.
    explicit TTextFile(const QString& Name) { Open(Name); }
    void RWData(bool Save) override
    {
        if (Save) {
            // Thrown before anything is written or counted, so Saves holds completed writes.
            if (Fail)
                throw std::runtime_error("disk on fire");
            WriteBufferToFile(FileName(), Content);
            ++Saves;
        } else {
            ReadBufferFromFile(FileName(), Content);
            ++Loads;
        }
    }
    QByteArray Content;
    int Saves = 0;
    int Loads = 0;
    bool Fail = false;
};

class WatchList : public ScratchFolder {
protected:
    static void SetUpTestSuite()
    {
        // QCoreApplication keeps references to its arguments, so they are static like the
        // application itself, which is built once and serves the whole suite.
        static int Argc = 1;
        static char Name[] = "test_system";
        static char* Argv[] = {Name, nullptr};
        static QCoreApplication App(Argc, Argv);
    }
    void TearDown() override
    {
        // The watch list outlives a test. An entry left in it could call a lambda whose captured
        // locals are gone.
        for (const TWatchedFile& File : WatchedFiles())
            UnwatchFile(File.FileName);
    }
};

TEST_F(WatchList, OwnSavesAreNotAskedAboutAndOutsideChangesAreAskedOnce)
{
    WriteOutside(Path("s.ini"), "first", 100);
    TTextFile File(Path("s.ini"));
    EXPECT_EQ(File.Content, "first");
    EXPECT_EQ(File.SaveInterval(), 60000u);
    File.Content = "mine";
    File.AutoSave();
    // The first save starts the watching. The second has to leave its own time stamp in the list,
    // or the pass below would take it for an outside change.
    File.AutoSave();
    CheckWatchedFiles();
    EXPECT_TRUE(Seams.Questions.isEmpty());
    EXPECT_EQ(WatchedFiles().size(), 1);

    WriteOutside(Path("s.ini"), "theirs", 50);
    Seams.Answers = {mbYes};
    CheckWatchedFiles();
    ASSERT_EQ(Seams.Questions.size(), 1);
    EXPECT_TRUE(Seams.Questions[0].startsWith(Path("s.ini") + "\nhas been modified "));
    EXPECT_TRUE(Seams.Questions[0].endsWith(" outside of the application\nReload it?"));
    EXPECT_EQ(File.Content, "theirs");
    // The reload has recorded the new time stamp, so a second pass finds nothing to ask.
    CheckWatchedFiles();
    EXPECT_EQ(Seams.Questions.size(), 1);
}

TEST_F(WatchList, AnsweringNoKeepsTheProgramsStateForTheNextSave)
{
    WriteOutside(Path("n.ini"), "a", 100);
    TTextFile File(Path("n.ini"));
    File.AutoSave();
    WriteOutside(Path("n.ini"), "theirs", 50);
    Seams.Answers = {mbNo};
    CheckWatchedFiles();
    EXPECT_EQ(File.Content, "a");
    // Answering No marks the outside version as seen. The next save therefore no longer holds back
    // and replaces "theirs" with the loaded "a".
    File.AutoSave();
    EXPECT_EQ(ReadRaw(Path("n.ini")), "a");
    CheckWatchedFiles();
    EXPECT_EQ(Seams.Questions.size(), 1);
}

TEST_F(WatchList, AutosaveLeavesAnOutsideChangeForTheQuestion)
{
    WriteOutside(Path("k.ini"), "a", 100);
    TTextFile File(Path("k.ini"));
    File.AutoSave();
    WriteOutside(Path("k.ini"), "theirs", 50);
    File.Content = "mine";
    File.AutoSave();
    EXPECT_EQ(ReadRaw(Path("k.ini")), "theirs");
    // Still the one save from before the outside change: the second AutoSave found a foreign time
    // stamp and wrote nothing.
    EXPECT_EQ(File.Saves, 1);
    CheckWatchedFiles();
    EXPECT_EQ(Seams.Questions.size(), 1);
    // No answer counts as No: the next save writes the program's state.
    File.AutoSave();
    EXPECT_EQ(ReadRaw(Path("k.ini")), "mine");
}

TEST_F(WatchList, ChangesBeforeTheFirstSaveAreOverwrittenUnasked)
{
    WriteOutside(Path("b.ini"), "a", 100);
    TTextFile File(Path("b.ini"));
    WriteOutside(Path("b.ini"), "theirs", 50);
    // Loading alone does not put a file on the list, so this pass has nothing to look at and the
    // save below finds no recorded time stamp to respect.
    CheckWatchedFiles();
    File.AutoSave();
    EXPECT_EQ(ReadRaw(Path("b.ini")), "a");
    EXPECT_TRUE(Seams.Questions.isEmpty());
}

TEST_F(WatchList, AFailedSaveStillWatchesTheFile)
{
    WriteOutside(Path("f.ini"), "a", 100);
    TTextFile File(Path("f.ini"));
    File.Fail = true;
    // The exception from RWData must not get out of AutoSave, and the entry is made although
    // nothing was written.
    File.AutoSave();
    EXPECT_EQ(WatchedFiles().size(), 1);
}

TEST_F(WatchList, FilesCreatedLaterAreRecordedSilently)
{
    int Reloads = 0;
    WatchFile(Path("later"), [&](const QString&) { ++Reloads; });
    // 0 stands for a file that does not exist. Going from 0 to a real time stamp is recorded
    // without a question, as there was no earlier content to lose.
    EXPECT_EQ(WatchedFiles().value(0).LastWriteTime, 0);
    CheckWatchedFiles();
    WriteOutside(Path("later"), "x", 10);
    CheckWatchedFiles();
    EXPECT_NE(WatchedFiles().value(0).LastWriteTime, 0);
    EXPECT_TRUE(Seams.Questions.isEmpty());
    QFile::remove(Path("later"));
    CheckWatchedFiles();
    // A deleted file keeps its entry and asks nothing.
    EXPECT_EQ(WatchedFiles().size(), 1);
    EXPECT_EQ(Reloads, 0);
}

TEST_F(WatchList, NoToAllLeavesLaterFilesForTheNextActivation)
{
    QStringList Reloaded;
    for (const char* Name : {"1", "2"}) {
        WriteOutside(Path(Name), "a", 100);
        WatchFile(Path(Name), [&](const QString& File) { Reloaded.append(File); });
    }
    WriteOutside(Path("1"), "b", 50);
    WriteOutside(Path("2"), "b", 50);
    // The first answer is for file 1 in the first pass, the second for file 2 in the next pass.
    Seams.Answers = {mbNoToAll, mbYes};
    CheckWatchedFiles();
    EXPECT_EQ(Seams.Questions.size(), 1);
    CheckWatchedFiles();
    ASSERT_EQ(Seams.Questions.size(), 2);
    // NoToAll settled file 1 but left the old time stamp of file 2 in place, so the second pass
    // asks about file 2 alone.
    EXPECT_TRUE(Seams.Questions[1].startsWith(Path("2")));
    EXPECT_EQ(Reloaded, QStringList{Path("2")});
}

TEST_F(WatchList, YesToAllReloadsTheRestAndAFailingReloadIsLogged)
{
    QStringList Reloaded;
    for (const char* Name : {"1", "2", "3"}) {
        WriteOutside(Path(Name), "a", 100);
        WatchFile(Path(Name), [&](const QString& File) {
            Reloaded.append(File);
            // The failure of the first reload must not keep files 2 and 3 from being reloaded.
            if (File.endsWith("1"))
                throw std::runtime_error("bad content");
        });
        WriteOutside(Path(Name), "b", 50);
    }
    Seams.Answers = {mbYesToAll};
    CheckWatchedFiles();
    EXPECT_EQ(Seams.Questions.size(), 1);
    EXPECT_EQ(Reloaded, (QStringList{Path("1"), Path("2"), Path("3")}));
}

TEST_F(WatchList, AnActivationDuringAPassQueuesOneMorePass)
{
    WriteOutside(Path("q"), "a", 100);
    WatchFile(Path("q"), nullptr);
    WriteOutside(Path("q"), "b", 50);
    int Passes = 0;
    SetConfirmationHandler([&](const QString&, uint32_t) {
        ++Passes;
        // The file changes again just once, while the first question is open. Both nested calls
        // return without asking and together queue one pass, which asks about "c": two questions
        // in all.
        if (Passes == 1) {
            WriteOutside(Path("q"), "c", 20);
            CheckWatchedFiles();
            CheckWatchedFiles();
        }
        return int(mbNo);
    });
    CheckWatchedFiles();
    EXPECT_EQ(Passes, 2);
}

} // namespace
