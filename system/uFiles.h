// The program folders, computed once, and the path, folder and whole-file functions built on
// the file object. Every failing operation reports through the message seams and returns false.
#pragma once

#include "uDateTime.h"
#include "uFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class QDateTime;
class QIODevice;

struct TEnvironmentEntry {
    QString Name;
    QString Value;
};
using TEnvironment = QList<TEnvironmentEntry>;

// Every folder name ends with "/"; a folder the system does not have is empty.
struct TProgramFolders {
    QString WorkDir;
    QString ExeDir;
    QString GraphDir;
    QString SoundsDir;
    QString DataDir;
    QString SysDir;
    QString WinDir;
    QString ProgramFilesDir;
    QString TempDir;
    QString AppDataDir;
    QString LocalDataDir;
    bool DataDirExisted = false;
    QString MainIniFile;
    QString MainLogFile;
};

// What the folders are computed from.
struct TFolderSources {
    QString WorkDir;
    QString ExeFile;
    TEnvironment Environment;
    QString Company;
    QString InternalName;
};

// The folders in their order of dependence; only reads the disk (for DataDirExisted and a
// portable settings file beside the program).
TProgramFolders ComputeFolders(const TFolderSources& Sources);
// The program's folders, computed on first use from the process and fixed for the run; the
// private temporary folder exists once this returns.
const TProgramFolders& ProgramFolders();
// Computes the folders from ExeFile instead of the process's executable, so that a process can
// have a program folder of its own (each test process does); false once they were computed.
bool UseProgramFile(const QString& ExeFile);
// The process environment as read once, in its order.
const TEnvironment& EnvironmentTable();
// Start-up: computes the folders and creates the per-user data folder.
void InitFolders();

// Makes Dir (mode 0700) or accepts it when it is a real folder owned by this user and closed to
// others; false otherwise, and then nothing is created.
bool MakePrivateFolder(const QString& Dir);

inline QString WorkDir() { return ProgramFolders().WorkDir; }
inline QString ExeDir() { return ProgramFolders().ExeDir; }
inline QString GraphDir() { return ProgramFolders().GraphDir; }
inline QString SoundsDir() { return ProgramFolders().SoundsDir; }
inline QString DataDir() { return ProgramFolders().DataDir; }
inline QString TempDir() { return ProgramFolders().TempDir; }
inline QString AppDataDir() { return ProgramFolders().AppDataDir; }
inline QString LocalDataDir() { return ProgramFolders().LocalDataDir; }
inline bool DataDirExisted() { return ProgramFolders().DataDirExisted; }
inline QString MainIniFile() { return ProgramFolders().MainIniFile; }
inline QString MainLogFile() { return ProgramFolders().MainLogFile; }

// Paths. The forms with an explicit folder or environment serve the program's own forms and
// tests alike.

// Every %NAME% replaced by that variable's value; unknown names stay.
QString ExpandEnvironment(const QString& Text, const TEnvironment& Environment);
QString ExpandEnvironment(const QString& Text);
// Full path of a program-relative name: empty gives the program folder; absolute paths, texts
// with a URL scheme (https:, mailto:) and a second character ":" stay as they are.
QString ExpandDir(const QString& Path, const QString& BaseDir, const TEnvironment& Environment);
QString ExpandDir(const QString& Path);
// The inverse for display and storage: the program folder removed, then a leading folder that
// an environment variable names replaced by %NAME%.
QString ShortDir(const QString& Path, const QString& BaseDir, const TEnvironment& Environment);
QString ShortDir(const QString& Path);
QString DelFileExt(const QString& Name);
// Path without a final "/" (the root "/" stays).
QString DelTrailingSlash(const QString& Path);
// Text inserted before the extension.
QString AddAfterName(const QString& Name, const QString& Text);
// Removes the last folder level ("/a/b/" gives "/a/"); false when there is none.
bool ParentDir(QString& Dir);
// An existing path as an absolute, clean path; other paths unchanged.
QString LongFileName(const QString& Path);
// The nearest existing folder of Path (a dialog's starting folder); empty when none exists.
QString ExistingDir(const QString& Path);
// The same file: the same file-system object when both exist, else the same full path.
bool SameFileName(const QString& A, const QString& B);
bool FileExistsEx(const QString& Name);
bool DirectoryExistsEx(const QString& Name);

struct TReadDirOptions {
    bool Sorted = false;
    bool SubDirs = false;
    bool Dirs = false;
    bool Files = true;
    QStringList Extensions; // without the full stop; empty: every entry
};

// Appends the entries of Folder to Names (folders with a trailing "/", with SubDirs their path
// relative to Folder); Count follows. Hidden entries are left out; symlinked folders are listed
// but never entered.
void ReadDir(QStringList& Names, int& Count, const QString& Folder, const TReadDirOptions& Options);

// File operations.

bool CreateDir(const QString& Dir);
// Creates every level of the path.
bool CreateDirEx(const QString& Dir);
// The copy replaces Dest in one rename, so Dest is never half written.
bool CopyFileEx(const QString& Source, const QString& Dest, bool FailIfExists);
// Moves Source to Dest, replacing Dest; across file systems as a copy and a delete.
bool RenameFileEx(const QString& Source, const QString& Dest);
bool DeleteFileEx(const QString& Name);

// UTC in 100-nanosecond units since 1 January 1601; 0 for none.
using TFileTime = int64_t;
// Times of a file or folder; a time the file system does not keep is 0.
bool GetFileTimes(const QString& Name, TFileTime& Creation, TFileTime& Access, TFileTime& Write);
// 0 when the file is missing or its time cannot be read.
TFileTime GetFileModified(const QString& Name);
TDateTime FileTimeToDateTime(TFileTime Time);
TDateTime QDateTimeToDateTime(const QDateTime& Time);

// Whole files. A MaxSize of -1 takes any size; a larger file gives false and a warning.
bool ReadBufferFromFile(const QString& Name, QByteArray& Buffer, int64_t MaxSize = -1);
// Without a byte-order mark.
bool WriteBufferToFile(const QString& Name, const QByteArray& Buffer);
// With the UTF-8 byte-order mark.
bool WriteBufferToFileUTF8(const QString& Name, const QByteArray& Buffer);
// The data after the byte-order mark, decoded as the mark says, else in the system charset.
bool ReadStringFromFile(const QString& Name, QString& Text, int64_t MaxSize = -1);
// The file exists and its data (after a byte-order mark) are exactly Bytes.
bool SameFileContent(const QString& Name, const QByteArray& Bytes);
// Text in Charset (fcAnsi or fcUTF8); an unchanged file is not touched. Another
// charset gives a warning and false, and the file stays as it was.
bool WriteStringToFile(const QString& Name, const QString& Text, bool Append, TFileCharset Charset);
bool ReadStreamFromFile(const QString& Name, QIODevice& Stream, int64_t MaxSize = -1);
bool WriteStreamToFile(const QString& Name, QIODevice& Stream);

// Filters of the file dialogs: description, "|", patterns, "|", and so on.
QString MakeFilter(const QString& Description, const QStringList& Extensions);
QString FilterAll();
QString FilterWave();
// With two or more types an "Any (...)" entry first; WithAll appends FilterAll.
QString MakeFilters(const QStringList& Extensions, const QStringList& Descriptions, bool WithAll = false);
// The name filters of a Qt file dialog for a filter string: "Sound Wave (*.wav)" for each pair,
// "*.*" taken as every file.
QStringList DialogNameFilters(const QString& Filter);
