// Program folders, path functions, folder listing, whole-file functions and filters.
#include "FileTestSupport.h"
#include "TestServices.h"
#include "uFiles.h"

#include <QDateTime>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// It ends with a slash because the expected paths are built by plain concatenation.
const QString Base = "/opt/corvane/";
// HOME has no closing slash and DATA has one, which decides what is left after the variable:
// "%HOME%/.config" but "%DATA%f". PATH and ROOT are there to show that a list of folders and the
// bare root do not shorten anything.
const TEnvironment Environment = {{"HOME", "/home/u"}, {"DATA", "/srv/data/"}, {"PATH", "/usr/bin:/bin"},
                                  {"ROOT", "/"}};

struct TPathCase {
    QString Path;
    QString Expected;
};

// Absolute paths, drive names and addresses with a scheme are kept, and an empty name gives the
// program folder itself. An unknown variable stays as text, so "%NOPE%/f" counts as relative and
// becomes "/opt/corvane/%NOPE%/f".
TEST(Paths, ExpandDirPutsRelativeNamesInTheProgramFolder)
{
    const TPathCase Cases[] = {
        {"", Base},
        {"Data/x.txt", Base + "Data/x.txt"},
        {"/x", "/x"},
        {"C:x", "C:x"},
        {"https://example.org/a?b", "https://example.org/a?b"},
        {"mailto:someone@example.org", "mailto:someone@example.org"},
        {"%DATA%f.txt", "/srv/data/f.txt"},
        {"%NOPE%/f", Base + "%NOPE%/f"},
    };
    for (const TPathCase& Case : Cases) {
        SCOPED_TRACE(Case.Path.toStdString());
        EXPECT_EQ(ExpandDir(Case.Path, Base, Environment), Case.Expected);
    }
}

// A variable replaces whole folder names only: "/home/user2/a.ini" begins with the text of HOME,
// "/home/u", but is another folder and stays as it is.
TEST(Paths, ShortDirIsTheInverseForDisplay)
{
    const TPathCase Cases[] = {
        {Base + "Data/x.txt", "Data/x.txt"},
        {"/home/u/.config/Corvane/a.ini", "%HOME%/.config/Corvane/a.ini"},
        {"/home/user2/a.ini", "/home/user2/a.ini"},
        {"/srv/data/f", "%DATA%f"},
        {"/usr/bin/x", "/usr/bin/x"},
    };
    for (const TPathCase& Case : Cases) {
        SCOPED_TRACE(Case.Path.toStdString());
        EXPECT_EQ(ShortDir(Case.Path, Base, Environment), Case.Expected);
        // Each short form must expand to the path it came from, or a path stored in short form
        // would later lead elsewhere.
        EXPECT_EQ(ExpandDir(ShortDir(Case.Path, Base, Environment), Base, Environment), Case.Path);
    }
}

// A dot in a folder name is not taken for an extension: "/a.b/c" keeps its full name, and "_1"
// goes to the end of "/d.x/log".
TEST(Paths, NamePartsAndParentFolders)
{
    EXPECT_EQ(DelFileExt("/a.b/c.txt"), "/a.b/c");
    EXPECT_EQ(DelFileExt("/a.b/c"), "/a.b/c");
    EXPECT_EQ(AddAfterName("/d/log.txt", "_1"), "/d/log_1.txt");
    EXPECT_EQ(AddAfterName("/d.x/log", "_1"), "/d.x/log_1");
    const TPathCase Parents[] = {{"/a/b/", "/a/"}, {"/a/b", "/a/"}, {"/a/", "/"}, {"a/b", "a/"}};
    for (const TPathCase& Case : Parents) {
        // ParentDir changes its argument, so it gets a copy. A closing slash does not count as a
        // level: "/a/b/" and "/a/b" both give "/a/".
        QString Dir = Case.Path;
        EXPECT_TRUE(ParentDir(Dir)) << Case.Path.toStdString();
        EXPECT_EQ(Dir, Case.Expected);
    }
    // The root, a bare name and an empty path have no parent folder, which is told by the result
    // false.
    for (QString Dir : {QString("/"), QString("abc"), QString()})
        EXPECT_FALSE(ParentDir(Dir)) << Dir.toStdString();
}

// One set of inputs, the first four fields, with the folders and files ComputeFolders should
// derive from it.
struct TFolderCase {
    const char* Name;
    bool Portable;
    QString ConfigHome;
    QString ExeFile;
    QString ExeDir, AppDataDir, MainIniFile, MainLogFile;
};

// The settings file beside the program decides between the two layouts. If it exists, settings and
// log go to the program folder; otherwise they go below the configuration folder. A program name
// without a folder takes the working folder as the program folder.
TEST(Folders, ComputedInOrderWithAPortableSettingsFile)
{
    QTemporaryDir Dir;
    const QString Exe = Dir.path() + "/bin/";
    QDir().mkpath(Exe);
    const TFolderCase Cases[] = {
        {"per user", false, "", Exe + "Corvane", Exe, "/home/u/.config/", "/home/u/.config/Co/Corvane/Corvane.ini",
         "/home/u/.config/Co/Corvane/Log/Corvane.log"},
        {"own config home", false, "/cfg", Exe + "Corvane", Exe, "/cfg/", "/cfg/Co/Corvane/Corvane.ini",
         "/cfg/Co/Corvane/Log/Corvane.log"},
        {"relative config home ignored", false, "rel", Exe + "Corvane", Exe, "/home/u/.config/",
         "/home/u/.config/Co/Corvane/Corvane.ini", "/home/u/.config/Co/Corvane/Log/Corvane.log"},
        {"portable", true, "", Exe + "Corvane", Exe, "/home/u/.config/", Exe + "Corvane.ini",
         Exe + "Log/Corvane.log"},
        {"no folder in the program name", false, "", "Corvane", "/srv/data/", "/home/u/.config/",
         "/home/u/.config/Co/Corvane/Corvane.ini", "/home/u/.config/Co/Corvane/Log/Corvane.log"},
    };
    for (const TFolderCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // The cases share one program folder, so the settings file of a portable case has to go
        // before the next case is computed.
        QFile::remove(Exe + "Corvane.ini");
        if (Case.Portable)
            WriteRaw(Exe + "Corvane.ini", "");
        TFolderSources Sources{"/srv/data", Case.ExeFile, {{"HOME", "/home/u"}}, "Co", "Corvane"};
        // The variable is added only when the case has a value, so the other cases run with it
        // absent rather than empty. A relative value such as "rel" is passed on but expected to be
        // ignored in favour of HOME.
        if (!Case.ConfigHome.isEmpty())
            Sources.Environment.append({"XDG_CONFIG_HOME", Case.ConfigHome});
        const TProgramFolders F = ComputeFolders(Sources);
        // The working folder was given without a closing slash and comes back with one.
        EXPECT_EQ(F.WorkDir, "/srv/data/");
        EXPECT_EQ(F.ExeDir, Case.ExeDir);
        EXPECT_EQ(F.GraphDir, Case.ExeDir + "Graphics/");
        EXPECT_EQ(F.SoundsDir, Case.ExeDir + "Sounds/");
        EXPECT_EQ(F.DataDir, Case.ExeDir + "Data/");
        EXPECT_TRUE(F.SysDir.isEmpty() && F.WinDir.isEmpty() && F.ProgramFilesDir.isEmpty());
        EXPECT_EQ(F.AppDataDir, Case.AppDataDir);
        // LocalDataDir stays below the configuration folder in the portable case too; only the
        // settings file and the log move.
        EXPECT_EQ(F.LocalDataDir, Case.AppDataDir + "Co/Corvane/");
        // No case creates a Data folder beside the program, so the flag has to be false.
        EXPECT_FALSE(F.DataDirExisted);
        EXPECT_EQ(F.MainIniFile, Case.MainIniFile);
        EXPECT_EQ(F.MainLogFile, Case.MainLogFile);
    }
}

TEST(Folders, TheProgramsOwnFoldersSitBesideTheProgramFile)
{
    EXPECT_EQ(ExeDir(), QFileInfo(TTestServices::ProgramFile()).path() + "/");
    EXPECT_EQ(GraphDir(), ExeDir() + "Graphics/");
    struct stat Info;
    ASSERT_EQ(lstat(QFile::encodeName(TempDir()).constData(), &Info), 0);
    EXPECT_TRUE(S_ISDIR(Info.st_mode));
    // The mask 077 covers the rights of group and others. Mode 0700 gives 0 and passes, while 0755
    // would leave 055 and fail.
    EXPECT_EQ(Info.st_mode & 077, 0u);
    EXPECT_EQ(Info.st_uid, geteuid());
    // The folders have been computed by now, so a later program file is refused, and the next
    // check shows that ExeDir did not move.
    EXPECT_FALSE(UseProgramFile("/elsewhere/Corvane")) << "the folders stay as computed";
    EXPECT_EQ(ExeDir(), QFileInfo(TTestServices::ProgramFile()).path() + "/");
}

using FileFunctions = ScratchFolder;

TEST_F(FileFunctions, PrivateFolderRefusesLinksAndOpenFolders)
{
    EXPECT_TRUE(MakePrivateFolder(Path("mine")));
    // A second call finds the folder it made before and accepts it, so callers need not check for
    // it first.
    EXPECT_TRUE(MakePrivateFolder(Path("mine")));
    QDir().mkdir(Path("open"));
    // Others may read and enter this folder, which is enough for it to be refused although the
    // user owns it.
    QFile::setPermissions(Path("open"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                           QFile::ExeOther);
    EXPECT_FALSE(MakePrivateFolder(Path("open")));
    // The target would be accepted under its own name; it is refused here because it is reached
    // through a link.
    QFile::link(Path("mine"), Path("link"));
    EXPECT_FALSE(MakePrivateFolder(Path("link")));
    WriteRaw(Path("file"), "");
    EXPECT_FALSE(MakePrivateFolder(Path("file")));
}

TEST_F(FileFunctions, ReadDirListsTreesWithoutEnteringLinkedFolders)
{
    QDir(Dir.path()).mkpath("tree/sub/deep");
    WriteRaw(Path("tree/b.txt"), "");
    WriteRaw(Path("tree/a.csv"), "");
    WriteRaw(Path("tree/.hidden"), "");
    WriteRaw(Path("tree/sub/c.TXT"), "");
    WriteRaw(Path("tree/sub/deep/d.txt"), "");
    // The link leads back to the top of the tree, so a listing that entered it would go round in
    // circles.
    QFile::link(Path("tree"), Path("tree/sub/loop"));
    const QString Tree = Path("tree/");
    // The flags mean, in order, sort, enter subfolders, list folders and list files, followed by
    // the wanted extensions. Extensions match in any case, so "txt" finds "c.TXT", and they do not
    // limit folders. The hidden file is expected in no row, and the link is listed as a folder.
    struct {
        const char* Name;
        TReadDirOptions Options;
        QStringList Expected;
    } Cases[] = {
        {"files, sorted", {true, false, false, true, {}}, {"a.csv", "b.txt"}},
        {"folders and files, sorted", {true, false, true, true, {}}, {"a.csv", "b.txt", "sub/"}},
        {"text files in the tree", {false, true, false, true, {"txt"}}, {"b.txt", "sub/c.TXT", "sub/deep/d.txt"}},
        {"folders only, sorted tree", {true, true, true, false, {"txt"}}, {"sub/", "sub/deep/", "sub/loop/"}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // ReadDir adds to the list it is given. The entry "kept" must stay first, and Count is the
        // size of the whole list: 3 in the first case, for two files found.
        QStringList Names = {"kept"};
        int Count = 0;
        ReadDir(Names, Count, Tree, Case.Options);
        QStringList Found = Names.mid(1);
        // One case asks for no order, so the result is sorted before it is compared.
        Found.sort();
        EXPECT_EQ(Names.first(), "kept");
        EXPECT_EQ(Found, Case.Expected);
        EXPECT_EQ(Count, Names.size());
    }
    QStringList Names;
    int Count = 0;
    ReadDir(Names, Count, Path("missing/"), {});
    EXPECT_EQ(Count, 0);
    // A folder that is missing is reported once, with system error 2, which is "no such file or
    // directory".
    ASSERT_EQ(Seams.Reports.size(), 1);
    EXPECT_TRUE(Seams.Reports[0].startsWith("Error|Error Code 2 - "));
}

TEST_F(FileFunctions, WriteStringToFileLeavesUnchangedFilesAlone)
{
    const QString Name = Path("s.txt");
    ASSERT_TRUE(WriteStringToFile(Name, u8"\u010D", false, fcUTF8));
    // The first write puts the UTF-8 mark before the text; U+010D becomes the two bytes C4 8D.
    EXPECT_EQ(ReadRaw(Name), "\xEF\xBB\xBF\xC4\x8D");
    // The file is dated three days back, so that a rewrite with the same content would show in its
    // time.
    const QDateTime Old = QDateTime::currentDateTime().addDays(-3);
    QFile File(Name);
    ASSERT_TRUE(File.open(QIODevice::ReadWrite) && File.setFileTime(Old, QFileDevice::FileModificationTime));
    File.close();
    ASSERT_TRUE(WriteStringToFile(Name, u8"\u010D", false, fcUTF8));
    // Whole seconds are compared, since a file system may store times less finely than QDateTime
    // does.
    EXPECT_EQ(QFileInfo(Name).lastModified().toSecsSinceEpoch(), Old.toSecsSinceEpoch());
    // The third argument asks for appending, which adds the text without a second mark.
    ASSERT_TRUE(WriteStringToFile(Name, "x", true, fcUTF8));
    EXPECT_EQ(ReadRaw(Name), "\xEF\xBB\xBF\xC4\x8Dx");
    // An unsupported charset is turned down before the file is touched: the content is the same
    // afterwards and one warning is reported.
    EXPECT_FALSE(WriteStringToFile(Name, "y", false, fcUTF16BE));
    EXPECT_EQ(ReadRaw(Name), "\xEF\xBB\xBF\xC4\x8Dx");
    EXPECT_EQ(Seams.Reports, QStringList{"Warning|Unsupported charset."});
    QString Text;
    EXPECT_TRUE(ReadStringFromFile(Name, Text));
    EXPECT_EQ(Text, u8"\u010Dx");
    // The last argument limits the size. The file has 6 bytes, 3 of mark and 3 of text, so a limit
    // of 2 makes the read fail, and Text is emptied rather than left with its old value.
    EXPECT_FALSE(ReadStringFromFile(Name, Text, 2));
    EXPECT_TRUE(Text.isEmpty());
}

TEST_F(FileFunctions, WholeBuffersWithAndWithoutMark)
{
    ASSERT_TRUE(WriteBufferToFile(Path("plain"), "abc"));
    ASSERT_TRUE(WriteBufferToFileUTF8(Path("utf8"), "abc"));
    EXPECT_EQ(ReadRaw(Path("plain")), "abc");
    // The literal is split because "a", "b" and "c" are hexadecimal digits and would otherwise be
    // read as part of the escape \xBF.
    EXPECT_EQ(ReadRaw(Path("utf8")), "\xEF\xBB\xBF" "abc");
    QByteArray Data;
    // Reading drops the mark, and SameFileContent likewise compares only what follows it.
    EXPECT_TRUE(ReadBufferFromFile(Path("utf8"), Data));
    EXPECT_EQ(Data, "abc");
    EXPECT_TRUE(SameFileContent(Path("utf8"), "abc"));
    EXPECT_FALSE(SameFileContent(Path("utf8"), "abd"));
    // A missing file is not the same as an empty one, even when compared with empty data.
    EXPECT_FALSE(SameFileContent(Path("none"), ""));
}

TEST_F(FileFunctions, CopyMoveAndDeleteReportFailures)
{
    WriteRaw(Path("src"), "data");
    EXPECT_TRUE(CopyFileEx(Path("src"), Path("copy"), false));
    EXPECT_EQ(ReadRaw(Path("copy")), "data");
    // With true as the last argument an existing target is not overwritten, so this copy fails
    // where the first one succeeded.
    EXPECT_FALSE(CopyFileEx(Path("src"), Path("copy"), true));
    EXPECT_TRUE(RenameFileEx(Path("copy"), Path("moved")));
    EXPECT_EQ(Entries(), (QStringList{"moved", "src"}));
    EXPECT_FALSE(CopyFileEx(Path("none"), Path("x"), false));
    EXPECT_FALSE(RenameFileEx(Path("none"), Path("x")));
    // The three failures above each asked whether to retry, in order: the refused overwrite, the
    // copy of a missing file and the rename of one. Index 1 is therefore the copy from "none" to
    // "x".
    ASSERT_EQ(Seams.Retries.size(), 3);
    EXPECT_TRUE(Seams.Retries[1].contains("During copying file\n" + Path("none") + "\nto\n" + Path("x")));
    EXPECT_TRUE(DeleteFileEx(Path("moved")));
    EXPECT_FALSE(DeleteFileEx(Path("moved")));
    EXPECT_EQ(Seams.Reports.size(), 1);
    // CreateDirEx makes the missing folders on the way as well.
    EXPECT_TRUE(CreateDirEx(Path("a/b/c/")));
    EXPECT_TRUE(QFileInfo(Path("a/b/c")).isDir());
    // "src" is a file, so no folder can be made inside it.
    EXPECT_FALSE(CreateDir(Path("src/sub")));
}

TEST_F(FileFunctions, SameFileNameAndFileTimes)
{
    WriteRaw(Path("f"), "");
    QFile::link(Path("f"), Path("l"));
    EXPECT_TRUE(SameFileName(Path("f"), Path("l")));
    // The ".." is resolved although there is no folder "x", and the link above counts as the file
    // it points to.
    EXPECT_TRUE(SameFileName(Path("x/../f"), Path("f")));
    EXPECT_FALSE(SameFileName(Path("f"), Path("g")));
    const QDateTime Time(QDate(2011, 5, 7), QTime(9, 5, 2));
    QFile File(Path("f"));
    ASSERT_TRUE(File.open(QIODevice::ReadWrite) && File.setFileTime(Time, QFileDevice::FileModificationTime));
    File.close();
    // Both sides are local time: a QDateTime built from a date and a time alone is local.
    EXPECT_DOUBLE_EQ(FileTimeToDateTime(GetFileModified(Path("f"))), QDateTimeToDateTime(Time));
    EXPECT_EQ(GetFileModified(Path("none")), 0);
}

// Several types get a leading "Any" entry that joins their patterns; a single type gets none.
// Without the closing all-files entry the text ends in a separator, so that another filter can be
// added directly.
TEST(Filters, PatternsAndLists)
{
    EXPECT_EQ(FilterAll(), "All Files (*.*)|*.*");
    EXPECT_EQ(FilterWave(), "Sound Wave (*.wav)|*.wav");
    EXPECT_EQ(MakeFilter("Pictures", {"png", "jpg"}), "Pictures (*.png;*.jpg)|*.png;*.jpg");
    EXPECT_EQ(MakeFilters({"csv", "txt"}, {"Table", "Text"}),
              "Any (csv, txt)|*.csv;*.txt|Table (*.csv)|*.csv|Text (*.txt)|*.txt|");
    EXPECT_EQ(MakeFilters({"csv"}, {"Table"}, true), "Table (*.csv)|*.csv|All Files (*.*)|*.*");
}

} // namespace

namespace {

// The stored form separates name and pattern with "|" and patterns with ";", while Qt wants the
// patterns in brackets with spaces between them. "*.*" becomes "*", because to Qt the dot is
// literal and names without one would be left out.
TEST(Filters, AsFileDialogNameFilters)
{
    EXPECT_EQ(DialogNameFilters(FilterAll()), QStringList{"All Files (*)"});
    EXPECT_EQ(DialogNameFilters(MakeFilters({"csv", "txt"}, {"Table", "Text"}, true)),
              (QStringList{"Any (*.csv *.txt)", "Table (*.csv)", "Text (*.txt)", "All Files (*)"}));
}

} // namespace
