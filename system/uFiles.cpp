// Program folders, path functions, folder listing and dialog filters.
#include "uFiles.h"

#include "uAPI.h"
#include "uLog.h"
#include "uOutputFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef CORVANE_COMPANY
#error "CORVANE_COMPANY is set by the build"
#endif

namespace {

// Puts a final "/" on a folder name so that a file name can be appended directly. An empty name
// stays empty, because a lone "/" would turn an absent folder into the root.
QString WithSlash(const QString& Dir)
{
    return Dir.isEmpty() || Dir.endsWith(u'/') ? Dir : Dir + u'/';
}

// The first entry with the name wins, compared with regard to case. A missing variable and one set
// to nothing both give an empty text, so a caller that must tell them apart has to search the
// table itself, as ExpandEnvironment does.
QString Variable(const TEnvironment& Environment, const QString& Name)
{
    for (const TEnvironmentEntry& Entry : Environment)
        if (Entry.Name == Name)
            return Entry.Value;
    return QString();
}

// stat follows symbolic links, so a link to a regular file counts as a file; a name that cannot be
// examined counts as none.
bool IsFile(const QString& Name)
{
    struct stat Info;
    return ::stat(QFile::encodeName(Name).constData(), &Info) == 0 && S_ISREG(Info.st_mode);
}

bool IsFolder(const QString& Name)
{
    struct stat Info;
    return ::stat(QFile::encodeName(Name).constData(), &Info) == 0 && S_ISDIR(Info.st_mode);
}

// The shared temporary folder holds one private folder per user; when that name is taken by
// someone else, a fresh unique folder serves instead.
QString PrivateTempDir(const TEnvironment& Environment, const QString& InternalName)
{
    QString Shared = Variable(Environment, QStringLiteral("TMPDIR"));
    // A relative or missing TMPDIR is not used, since its meaning would change with the working
    // folder.
    if (!Shared.startsWith(u'/'))
        Shared = QStringLiteral("/tmp");
    // The effective user number keeps users apart: user 1000 with TMPDIR unset gets "/tmp/_", the
    // internal name and "-1000".
    const QString Base = WithSlash(Shared) + u'_' + InternalName + u'-' + QString::number(::geteuid());
    if (MakePrivateFolder(Base))
        return Base + u'/';
    // mkdtemp overwrites the six X in this buffer with the unique part, so the name must be read
    // back from Template afterwards. The folder differs on each such run, and the result is empty
    // when this attempt fails too.
    QByteArray Template = QFile::encodeName(Base + QStringLiteral("-XXXXXX"));
    if (::mkdtemp(Template.data()))
        return QFile::decodeName(Template) + u'/';
    return QString();
}

TEnvironment ReadEnvironment()
{
    TEnvironment Table;
    for (const QString& Entry : QProcessEnvironment::systemEnvironment().toStringList()) {
        // Splits at the first "=", so a value may hold more of them: "A=b=c" gives the name "A"
        // and the value "b=c". Entries without a name before the "=" are dropped.
        const qsizetype Equal = Entry.indexOf(u'=');
        if (Equal > 0)
            Table.append({Entry.left(Equal), Entry.mid(Equal + 1)});
    }
    return Table;
}

QString ExeFileOfProcess()
{
    // On Linux this link names the running executable, whatever the working folder or the command
    // line say.
    return QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
}

// The program file the folders are computed from; empty for the process's own executable.
QString& ChosenProgramFile()
{
    static QString File;
    return File;
}

bool FoldersComputed = false;

// Runs once, as the initialiser of the static in ProgramFolders. Nothing called from here may use
// ProgramFolders or its short forms such as ExeDir, because entering a static's initialisation
// again from within it is undefined behaviour.
TProgramFolders ComputeProcessFolders()
{
    // Set before the work starts, so UseProgramFile refuses from here on and cannot report success
    // for a name that would have no effect.
    FoldersComputed = true;
    TFolderSources Sources;
    Sources.WorkDir = QDir::currentPath();
    Sources.ExeFile = ChosenProgramFile().isEmpty() ? ExeFileOfProcess() : ChosenProgramFile();
    Sources.Environment = EnvironmentTable();
    Sources.Company = QStringLiteral(CORVANE_COMPANY);
    Sources.InternalName = QStringLiteral(CORVANE_INTERNAL_NAME);
    TProgramFolders Folders = ComputeFolders(Sources);
    // Added here and not in ComputeFolders, which creates nothing on the disk and can therefore be
    // called with any sources.
    Folders.TempDir = PrivateTempDir(Sources.Environment, Sources.InternalName);
    return Folders;
}

} // namespace

// Tries to create first and examines only on failure, so there is no gap between a check and the
// creation in which another process could take the name.
bool MakePrivateFolder(const QString& Dir)
{
    const QByteArray Name = QFile::encodeName(Dir);
    if (::mkdir(Name.constData(), 0700) == 0)
        return true;
    struct stat Info;
    // errno still belongs to mkdir here and must be tested before lstat can change it. lstat does
    // not follow a symbolic link, so a link planted under this name fails the folder test below
    // even when it leads to a folder of this user.
    if (errno != EEXIST || ::lstat(Name.constData(), &Info) != 0)
        return false;
    // The mask 077 covers all group and other rights: mode 0700 passes, 0750 leaves 050 and is
    // refused.
    return S_ISDIR(Info.st_mode) && Info.st_uid == ::geteuid() && (Info.st_mode & 077) == 0;
}

TProgramFolders ComputeFolders(const TFolderSources& Sources)
{
    TProgramFolders F;
    F.WorkDir = WithSlash(Sources.WorkDir);
    const qsizetype Slash = Sources.ExeFile.lastIndexOf(u'/');
    // Keeps the slash: "/opt/x/prog" gives "/opt/x/". A bare file name has no folder, so the
    // working folder stands in.
    F.ExeDir = Slash >= 0 ? Sources.ExeFile.left(Slash + 1) : F.WorkDir;
    F.GraphDir = F.ExeDir + QStringLiteral("Graphics/");
    F.SoundsDir = F.ExeDir + QStringLiteral("Sounds/");
    F.DataDir = F.ExeDir + QStringLiteral("Data/");
    const QString Config = Variable(Sources.Environment, QStringLiteral("XDG_CONFIG_HOME"));
    // A relative XDG_CONFIG_HOME is ignored in favour of ".config/" under HOME.
    F.AppDataDir = Config.startsWith(u'/')
                       ? WithSlash(Config)
                       : WithSlash(Variable(Sources.Environment, QStringLiteral("HOME"))) + QStringLiteral(".config/");
    F.LocalDataDir = F.AppDataDir + Sources.Company + u'/' + Sources.InternalName + u'/';
    // Must be read before InitFolders creates the folder, since it records whether an earlier run
    // had left one.
    F.DataDirExisted = IsFolder(F.LocalDataDir);
    const QString Portable = F.ExeDir + Sources.InternalName + QStringLiteral(".ini");
    // A settings file beside the program moves both the settings and the log there; LocalDataDir
    // itself keeps its value.
    const QString DataFolder = IsFile(Portable) ? F.ExeDir : F.LocalDataDir;
    F.MainIniFile = DataFolder + Sources.InternalName + QStringLiteral(".ini");
    F.MainLogFile = DataFolder + QStringLiteral("Log/") + Sources.InternalName + QStringLiteral(".log");
    return F;
}

const TEnvironment& EnvironmentTable()
{
    // Filled on the first call, so later changes to the process environment are not seen.
    static const TEnvironment Table = ReadEnvironment();
    return Table;
}

const TProgramFolders& ProgramFolders()
{
    static const TProgramFolders Folders = ComputeProcessFolders();
    return Folders;
}

// An empty ExeFile selects the process's own executable again. Call it before anything that needs
// a program folder, which includes ExpandDir and ShortDir in their short forms.
bool UseProgramFile(const QString& ExeFile)
{
    if (FoldersComputed)
        return false;
    ChosenProgramFile() = ExeFile;
    return true;
}

void InitFolders()
{
    CreateDirEx(ProgramFolders().LocalDataDir);
}

// Copies the text between matches and replaces each match in one pass, so a "%" inside an inserted
// value is not expanded again.
QString ExpandEnvironment(const QString& Text, const TEnvironment& Environment)
{
    static const QRegularExpression Reference(QStringLiteral("%([^%]+)%"));
    QString Result;
    qsizetype From = 0;
    for (QRegularExpressionMatchIterator It = Reference.globalMatch(Text); It.hasNext();) {
        const QRegularExpressionMatch Match = It.next();
        const QString Name = Match.captured(1);
        // Asked separately from the value, so that a variable set to nothing vanishes from the
        // text while an unknown name stays with its percent signs.
        const bool Known = std::any_of(Environment.begin(), Environment.end(),
                                       [&](const TEnvironmentEntry& E) { return E.Name == Name; });
        Result += Text.mid(From, Match.capturedStart() - From);
        Result += Known ? Variable(Environment, Name) : Match.captured(0);
        From = Match.capturedEnd();
    }
    return Result + Text.mid(From);
}

QString ExpandEnvironment(const QString& Text)
{
    return ExpandEnvironment(Text, EnvironmentTable());
}

QString ExpandDir(const QString& Path, const QString& BaseDir, const TEnvironment& Environment)
{
    if (Path.isEmpty())
        return BaseDir;
    // Variables are expanded before the path is classified: "%HOME%/x" looks relative until its
    // value supplies the leading "/".
    const QString Expanded = ExpandEnvironment(Path, Environment);
    // One letter is enough for a scheme, so "C:" at the start matches as well and such a path is
    // not put behind BaseDir.
    static const QRegularExpression Scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    if (Expanded.startsWith(u'/') || Scheme.match(Expanded).hasMatch())
        return Expanded;
    return BaseDir + Expanded;
}

QString ExpandDir(const QString& Path)
{
    return ExpandDir(Path, ExeDir(), EnvironmentTable());
}

// BaseDir should end with "/", as the program folder does; otherwise the remainder would begin
// with a slash and expand as an absolute path. A path equal to BaseDir becomes empty, which
// ExpandDir turns back into BaseDir.
QString ShortDir(const QString& Path, const QString& BaseDir, const TEnvironment& Environment)
{
    QString Result = !BaseDir.isEmpty() && Path.startsWith(BaseDir) ? Path.mid(BaseDir.size()) : Path;
    // The first fitting variable in table order is taken, not the one with the longest value. A
    // path already made relative above cannot fit, since the folders compared start with "/".
    for (const TEnvironmentEntry& Entry : Environment) {
        const QString Folder = DelTrailingSlash(Entry.Value);
        // Only a variable that names a folder, matched at a folder boundary.
        if (Folder.size() < 2 || !Folder.startsWith(u'/') || Folder.contains(u':'))
            continue;
        // Comparing with the slash added keeps "/srv/ab" from matching a variable that holds
        // "/srv/a".
        if (Result != Folder && !Result.startsWith(Folder + u'/'))
            continue;
        // The slash goes with the name when the value carries it, so the path expands back.
        const bool WithSlash = Entry.Value.endsWith(u'/') && Result.startsWith(Entry.Value);
        // For "/srv/a/x", a variable V holding "/srv/a" gives "%V%/x", and one holding "/srv/a/"
        // gives "%V%x".
        return u'%' + Entry.Name + u'%' + Result.mid(WithSlash ? Entry.Value.size() : Folder.size());
    }
    return Result;
}

QString ShortDir(const QString& Path)
{
    return ShortDir(Path, ExeDir(), EnvironmentTable());
}

namespace {

// Index of the last dot in the file name, or the length of the text when there is none, so that
// callers can cut there without a special case. In "/a.b/c" the dot at 2 lies before the slash at
// 4 and belongs to a folder, so the result is 6.
qsizetype ExtensionStart(const QString& Name)
{
    const qsizetype Dot = Name.lastIndexOf(u'.');
    return Dot > Name.lastIndexOf(u'/') ? Dot : Name.size();
}

} // namespace

QString DelTrailingSlash(const QString& Path)
{
    return Path.size() > 1 && Path.endsWith(u'/') ? Path.left(Path.size() - 1) : Path;
}

QString DelFileExt(const QString& Name)
{
    return Name.left(ExtensionStart(Name));
}

// Only the last extension counts: "a.tar.gz" with "-1" becomes "a.tar-1.gz".
QString AddAfterName(const QString& Name, const QString& Text)
{
    const qsizetype Dot = ExtensionStart(Name);
    return Name.left(Dot) + Text + Name.mid(Dot);
}

bool ParentDir(QString& Dir)
{
    // Searching from -2 skips the final slash: in "/a/b/" it finds the one at 2, and keeping three
    // characters gives "/a/". Each success shortens Dir, which lets the loop in ExistingDir end.
    const qsizetype Slash = Dir.lastIndexOf(u'/', Dir.endsWith(u'/') ? -2 : -1);
    if (Slash < 0 || Dir.size() < 2)
        return false;
    Dir = Dir.left(Slash + 1);
    return true;
}

QString LongFileName(const QString& Path)
{
    const QFileInfo Info(Path);
    if (!Info.exists())
        return Path;
    const QString Clean = QDir::cleanPath(Info.absoluteFilePath());
    // cleanPath drops a final slash, so it is put back when the caller's path had one.
    return Path.endsWith(u'/') ? WithSlash(Clean) : Clean;
}

QString ExistingDir(const QString& Path)
{
    // An empty Path becomes the program folder here, so the search starts there.
    QString Dir = LongFileName(ExpandDir(Path));
    while (!IsFolder(Dir))
        if (!ParentDir(Dir))
            return QString();
    return WithSlash(Dir);
}

bool SameFileName(const QString& A, const QString& B)
{
    struct stat InfoA, InfoB;
    const QString FullA = ExpandDir(A), FullB = ExpandDir(B);
    // Device and inode number together identify a file, so two hard links, or a link and its
    // target, count as the same. When either name cannot be examined, only the cleaned texts are
    // compared.
    if (::stat(QFile::encodeName(FullA).constData(), &InfoA) == 0 &&
        ::stat(QFile::encodeName(FullB).constData(), &InfoB) == 0)
        return InfoA.st_dev == InfoB.st_dev && InfoA.st_ino == InfoB.st_ino;
    return QDir::cleanPath(FullA) == QDir::cleanPath(FullB);
}

bool FileExistsEx(const QString& Name)
{
    return IsFile(ExpandDir(Name));
}

bool DirectoryExistsEx(const QString& Name)
{
    return IsFolder(ExpandDir(Name));
}

namespace {

struct TDirEntry {
    QString Name;
    bool Folder = false;
    bool Link = false;
};

// Folder must end with "/", because entry names are appended to it directly. Entries are added to
// the list in the order the system returns them.
bool ListFolder(const QString& Folder, QList<TDirEntry>& Entries)
{
    DIR* Dir = ::opendir(QFile::encodeName(Folder).constData());
    if (!Dir)
        return false;
    errno = 0;
    while (const dirent* Item = ::readdir(Dir)) {
        TDirEntry Entry;
        Entry.Name = QFile::decodeName(Item->d_name);
        // Also drops "." and "..", without which a listing with subfolders would descend forever.
        if (Entry.Name.startsWith(u'.'))
            continue;
        struct stat Info;
        const QByteArray Path = QFile::encodeName(Folder + Entry.Name);
        // lstat looks at the link itself, stat at its target, so a link to a folder sets both
        // flags. ReadDirLevel needs both: it lists such an entry as a folder but does not enter
        // it.
        Entry.Link = ::lstat(Path.constData(), &Info) == 0 && S_ISLNK(Info.st_mode);
        Entry.Folder = ::stat(Path.constData(), &Info) == 0 && S_ISDIR(Info.st_mode);
        Entries.append(Entry);
    }
    const int Error = errno;
    ::closedir(Dir);
    errno = Error;
    return Error == 0;
}

bool ExtensionMatches(const QString& Name, const QStringList& Extensions)
{
    if (Extensions.isEmpty())
        return true;
    // Holds the dot and is lower case: "A.WAV" gives ".wav" and matches "wav" or "WAV". A name
    // without a dot gives an empty text, which matches no entry.
    const QString Extension = Name.mid(ExtensionStart(Name)).toLower();
    return std::any_of(Extensions.begin(), Extensions.end(),
                       [&](const QString& E) { return Extension == u'.' + E.toLower(); });
}

// Folder is the full path to read, Prefix the same place relative to the starting folder. Both
// grow by one level with each recursion, and both end with "/" or, for the first Prefix, are
// empty.
void ReadDirLevel(QStringList& Names, const QString& Folder, const QString& Prefix, const TReadDirOptions& Options,
                  bool Sort)
{
    QList<TDirEntry> Entries;
    if (!ListFolder(Folder, Entries))
        IOError(Folder, errno);
    if (Sort)
        std::sort(Entries.begin(), Entries.end(), [](const TDirEntry& A, const TDirEntry& B) {
            return QString::localeAwareCompare(A.Name, B.Name) < 0;
        });
    for (const TDirEntry& Entry : Entries) {
        const QString Name = Prefix + Entry.Name + (Entry.Folder ? QStringLiteral("/") : QString());
        // In a sorted listing folders pass whatever their extension; otherwise they must match
        // Extensions like files.
        const bool Matches = (Entry.Folder && Options.Sorted) || ExtensionMatches(Entry.Name, Options.Extensions);
        if (Matches && (Entry.Folder ? Options.Dirs : Options.Files))
            Names.append(Name);
        // Independent of Dirs, so files in subfolders are found even when the folders are not
        // listed. Skipping links keeps a link to a parent folder from causing endless recursion.
        if (Entry.Folder && Options.SubDirs && !Entry.Link)
            ReadDirLevel(Names, Folder + Entry.Name + u'/', Name, Options, false);
    }
}

} // namespace

void ReadDir(QStringList& Names, int& Count, const QString& Folder, const TReadDirOptions& Options)
{
    const QString Full = WithSlash(ExpandDir(Folder));
    const qsizetype Before = Names.size();
    ReadDirLevel(Names, Full, QString(), Options, Options.Sorted);
    // The total length of Names, including what the caller had put there before; the log line
    // below counts the new entries alone.
    Count = int(Names.size());
    if (MainLogEnabled(mlDebug))
        MainLogAdd(Int64ToText(Names.size() - Before, ofIO) + QStringLiteral(" files found in folder ") + Folder +
                       u'.',
                   mlDebug);
}

QString MakeFilter(const QString& Description, const QStringList& Extensions)
{
    QStringList Patterns;
    // An entry with a dot is taken as a finished pattern, others get "*." in front: "wav" gives
    // "*.wav" and "*" gives "*.*".
    for (const QString& Extension : Extensions)
        Patterns.append(Extension.contains(u'.') ? Extension : QStringLiteral("*.") + Extension);
    const QString Joined = Patterns.join(u';');
    return Description + QStringLiteral(" (") + Joined + QStringLiteral(")|") + Joined;
}

QString FilterAll()
{
    return MakeFilter(QStringLiteral("All Files"), {QStringLiteral("*")});
}

QString FilterWave()
{
    return MakeFilter(QStringLiteral("Sound Wave"), {QStringLiteral("wav")});
}

QString MakeFilters(const QStringList& Extensions, const QStringList& Descriptions, bool WithAll)
{
    QString Result;
    // This entry comes first and so moves each single type up by one in a filter index.
    if (Extensions.size() >= 2) {
        QStringList Patterns;
        for (const QString& Extension : Extensions)
            Patterns.append(QStringLiteral("*.") + Extension);
        Result = QStringLiteral("Any (") + Extensions.join(QStringLiteral(", ")) + QStringLiteral(")|") +
                 Patterns.join(u';') + u'|';
    }
    // Each pair ends with "|", which leaves an empty last part when WithAll is false;
    // DialogNameFilters skips it. A missing description gives an empty text, as value() accepts an
    // index beyond the list.
    for (qsizetype I = 0; I < Extensions.size(); ++I)
        Result += Descriptions.value(I) + QStringLiteral(" (*.") + Extensions[I] + QStringLiteral(")|*.") +
                  Extensions[I] + u'|';
    if (WithAll)
        Result += FilterAll();
    return Result;
}

QStringList DialogNameFilters(const QString& Filter)
{
    // Matches the patterns in brackets at the end of a description, which are removed and written
    // anew from the masks so that they do not appear twice.
    static const QRegularExpression Patterns(QStringLiteral("\\s*\\([^()]*\\)$"));
    const QStringList Parts = Filter.split(u'|');
    QStringList Result;
    // Takes description and patterns in pairs; a last part without a partner is left out.
    for (qsizetype I = 0; I + 1 < Parts.size(); I += 2) {
        QStringList Masks = Parts[I + 1].split(u';', Qt::SkipEmptyParts);
        // As a pattern "*.*" demands a dot, while "*" also shows files without an extension.
        Masks.replaceInStrings(QStringLiteral("*.*"), QStringLiteral("*"));
        QString Description = Parts[I];
        Description.remove(Patterns);
        Result.append(Description + QStringLiteral(" (") + Masks.join(u' ') + u')');
    }
    return Result;
}
