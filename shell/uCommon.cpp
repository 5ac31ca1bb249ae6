// The program's desktop entries: the application menu, the desktop and the session's autostart.
#include "uCommon.h"

#include "uProjectInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

QString ProductName()
{
    return GetProjectInfo(piProductName);
}

QString InternalName()
{
    return GetProjectInfo(piInternalName);
}

// Characters that make the launcher need the argument quoted.
const QString Reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");

QString ConfigHome()
{
    // An empty variable counts as unset, as the XDG base directory rules have it.
    const QString Home = qEnvironmentVariable("XDG_CONFIG_HOME");
    return Home.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : Home;
}

// The general escapes of a desktop entry's string values.
QString EscapeValue(const QString& Value)
{
    // The text is built in one pass, so the backslashes added here are not escaped a second time.
    QString Result;
    for (QChar C : Value) {
        if (C == u'\\')
            Result += QStringLiteral("\\\\");
        else if (C == u'\n')
            Result += QStringLiteral("\\n");
        else if (C == u'\t')
            Result += QStringLiteral("\\t");
        else if (C == u'\r')
            Result += QStringLiteral("\\r");
        else
            Result += C;
    }
    return Result;
}

QString IconValue()
{
    const QString Shipped = QFileInfo(ProgramFile()).absolutePath() + QStringLiteral("/Graphics/") +
                            InternalName() + QStringLiteral(".png");
    // Without the shipped picture the value is a bare lower-case name, which the desktop looks up
    // in its icon theme.
    return QFileInfo::exists(Shipped) ? Shipped : InternalName().toLower();
}

// ExecLine has already escaped its result, so it is the one computed value that does not go
// through EscapeValue; a second pass would double its backslashes.
QByteArray EntryText(const QStringList& Arguments, bool Autostart)
{
    const QString Program = ProgramFile();
    QStringList Lines = {
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Application"),
        QStringLiteral("Version=1.0"),
        QStringLiteral("Name=") + EscapeValue(ProductName()),
        QStringLiteral("Comment=") + EscapeValue(GetProjectInfo(piFileDescription)),
        QStringLiteral("Exec=") + ExecLine(Program, Arguments),
        QStringLiteral("Path=") + EscapeValue(QFileInfo(Program).absolutePath()),
        QStringLiteral("Icon=") + EscapeValue(IconValue()),
        QStringLiteral("Terminal=false"),
        QStringLiteral("Categories=Education;Science;Physics;"),
    };
    if (Autostart)
        Lines << QStringLiteral("X-GNOME-Autostart-enabled=true");
    return (Lines.join(u'\n') + u'\n').toUtf8();
}

// Writes through a temporary file renamed over the entry, so a reader never sees half of it.
bool WriteEntry(const QString& File, const QByteArray& Text)
{
    // The folder must exist first, because QSaveFile does not create it.
    if (!QDir().mkpath(QFileInfo(File).absolutePath()))
        return false;
    QSaveFile Out(File);
    // The order matters: nothing replaces the old entry until commit succeeds, so a failed open or
    // a short write leaves it untouched.
    if (!Out.open(QIODevice::WriteOnly) || Out.write(Text) != Text.size() || !Out.commit())
        return false;
    // Some desktops start an entry only when it is executable. The result is not checked: the
    // entry counts as written either way.
    QFile::setPermissions(File, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                    QFile::ReadGroup | QFile::ReadOther);
    return true;
}

bool DeleteShortcut(TShortcutKind Kind, const QString& File)
{
    // A file that is already absent counts as deleted, so the call can be repeated.
    if (QFileInfo::exists(File) && !QFile::remove(File))
        return false;
    // Only the start menu entry has a folder of its own, named after the product; the desktop
    // entry lies directly in the user's desktop folder.
    if (Kind == skStartMenu)
        QDir().rmdir(QFileInfo(File).absolutePath());  // only an empty folder goes
    return !QFileInfo::exists(File);
}

} // namespace

QString ProgramFile()
{
    const QString Self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    // The canonical path is empty when the link cannot be resolved; Qt's own idea of the path then
    // serves instead.
    return Self.isEmpty() ? QCoreApplication::applicationFilePath() : Self;
}

QString QuoteExecArgument(const QString& Argument)
{
    // An empty argument is quoted too, as otherwise it would vanish from the line.
    if (!Argument.isEmpty() && std::none_of(Argument.begin(), Argument.end(),
                                            [](QChar C) { return Reserved.contains(C); }))
        return Argument;
    QString Quoted = QStringLiteral("\"");
    for (QChar C : Argument) {
        // Inside double quotes just these four characters need a backslash: a$b becomes "a\$b",
        // while a blank is covered by the quotes alone.
        if (C == u'"' || C == u'`' || C == u'$' || C == u'\\')
            Quoted += u'\\';
        Quoted += C;
    }
    return Quoted + u'"';
}

// Three layers apply in this order: quoting, doubling of percent signs, then the escapes of the
// file. One backslash in an argument becomes two by quoting and four in the file; 100% becomes
// 100%%, since a single percent sign would start a field code.
QString ExecLine(const QString& Program, const QStringList& Arguments)
{
    QStringList Parts;
    for (const QString& A : QStringList{Program} + Arguments)
        Parts << QuoteExecArgument(A).replace(u'%', QStringLiteral("%%"));
    return EscapeValue(Parts.join(u' '));
}

QString ShortcutFile(TShortcutKind Kind)
{
    switch (Kind) {
    case skStartMenu:
        return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation) + u'/' +
               ProductName() + u'/' + ProductName() + QStringLiteral(".desktop");
    case skDesktop:
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + u'/' +
               ProductName() + QStringLiteral(".desktop");
    case skQuickLaunch:
        break;
    }
    // The empty name tells Shortcut that this kind has no file, and it then answers false to every
    // action.
    return QString();
}

QString RunAtLoginFile()
{
    return ConfigHome() + QStringLiteral("/autostart/") + InternalName() + QStringLiteral(".desktop");
}

// The state is read from the file system on each call, so an entry the user removed by hand is
// noticed.
bool Shortcut(TShortcutKind Kind, TShortcutAction Action)
{
    const QString File = ShortcutFile(Kind);
    if (File.isEmpty())
        return false;
    switch (Action) {
    case saExists: return QFileInfo::exists(File);
    case saCreate: return WriteEntry(File, EntryText({}, false));
    case saDelete: return DeleteShortcut(Kind, File);
    }
    return false;
}

bool RunAtLogin(TRunAtLoginAction Action, const QStringList& Arguments)
{
    const QString File = RunAtLoginFile();
    switch (Action) {
    case raExists: return QFileInfo::exists(File);
    case raRegister:
        return WriteEntry(File, EntryText(Arguments.isEmpty() ? QStringList{QStringLiteral("-Minimized")}
                                                              : Arguments,
                                          true));
    // Unlike DeleteShortcut, this gives false when there was no entry to remove.
    case raUnregister: return QFileInfo::exists(File) && QFile::remove(File);
    }
    return false;
}
