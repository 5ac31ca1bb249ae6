// Desktop entries read back: the program an entry starts, the system's entries of an installed
// package, and the program's own entries that outlived the program they start.
#include "uCommon.h"

#include "uLog.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The general escapes of a string value undone.
QString UnescapeValue(const QString& Value)
{
    QString Result;
    for (qsizetype I = 0; I < Value.size(); ++I) {
        if (Value[I] != u'\\' || I + 1 == Value.size()) {
            Result += Value[I];
            continue;
        }
        switch (Value[++I].unicode()) {
        case 's': Result += u' '; break;
        case 'n': Result += u'\n'; break;
        case 't': Result += u'\t'; break;
        case 'r': Result += u'\r'; break;
        default: Result += Value[I];
        }
    }
    return Result;
}

// The first argument of an Exec value whose general escapes are undone: a quoted one keeps what
// its backslashes escape, a plain one ends at the first blank.
QString FirstArgument(const QString& Exec)
{
    const QString Line = Exec.trimmed();
    if (!Line.startsWith(u'"'))
        return Line.section(u' ', 0, 0).replace(QStringLiteral("%%"), QStringLiteral("%"));
    QString Result;
    for (qsizetype I = 1; I < Line.size(); ++I) {
        if (Line[I] == u'"')
            return Result.replace(QStringLiteral("%%"), QStringLiteral("%"));
        if (Line[I] == u'\\' && I + 1 < Line.size())
            ++I;
        Result += Line[I];
    }
    return QString();  // an unclosed quote starts nothing
}

QString ExecValue(const QString& EntryFile)
{
    QFile File(EntryFile);
    if (!File.open(QIODevice::ReadOnly))
        return QString();
    bool InEntry = false;
    while (!File.atEnd()) {
        const QString Line = QString::fromUtf8(File.readLine()).trimmed();
        if (Line.startsWith(u'['))
            InEntry = Line == QLatin1String("[Desktop Entry]");
        else if (InEntry && Line.startsWith(QLatin1String("Exec=")))
            return UnescapeValue(Line.mid(5));
    }
    return QString();
}

// A bare command is looked up on the search path, as the launcher does.
QString ResolvedProgram(const QString& Program)
{
    const QString Path = Program.contains(u'/') ? Program : QStandardPaths::findExecutable(Program);
    return Path.isEmpty() ? QString() : QFileInfo(Path).canonicalFilePath();
}

QStringList SystemApplicationFolders()
{
    QString Dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (Dirs.isEmpty())
        Dirs = QStringLiteral("/usr/local/share/:/usr/share/");
    QStringList Folders;
    for (const QString& Dir : Dirs.split(u':', Qt::SkipEmptyParts))
        Folders << QDir(Dir).filePath(QStringLiteral("applications"));
    return Folders;
}

bool RemoveEntry(const QString& File)
{
    if (!QFile::remove(File))
        return false;
    MainLogAdd(QStringLiteral("Desktop entry \"%1\" removed: the program it starts no longer exists.").arg(File),
               mlInformation);
    return true;
}

} // namespace

QString EntryProgram(const QString& EntryFile)
{
    return FirstArgument(ExecValue(EntryFile));
}

bool SystemMenuEntryExists()
{
    const QString Self = ProgramFile();
    for (const QString& Folder : SystemApplicationFolders()) {
        QDirIterator Entries(Folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (Entries.hasNext()) {
            const QString Program = EntryProgram(Entries.next());
            if (!Program.isEmpty() && ResolvedProgram(Program) == Self)
                return true;
        }
    }
    return false;
}

QStringList RemoveStaleEntries()
{
    QStringList Removed;
    const QString Files[] = {ShortcutFile(skStartMenu), ShortcutFile(skDesktop), RunAtLoginFile()};
    for (const QString& File : Files) {
        if (!QFileInfo::exists(File))
            continue;
        // Only an entry that names a program file by its path can be known to be stale.
        const QString Program = EntryProgram(File);
        if (!Program.startsWith(u'/') || QFileInfo(Program).isExecutable())
            continue;
        if (RemoveEntry(File))
            Removed << File;
    }
    if (!Removed.isEmpty())
        QDir().rmdir(QFileInfo(ShortcutFile(skStartMenu)).absolutePath());  // only an empty folder goes
    return Removed;
}
