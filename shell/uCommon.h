// Desktop integration: one running instance per user and program file with the hand-over of a
// second start's command line, the program's desktop entries and its run-at-login entry.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// Shortcuts.
enum TShortcutKind { skStartMenu, skDesktop, skQuickLaunch };
enum TShortcutAction { saExists, saCreate, saDelete };
enum TRunAtLoginAction { raExists, raRegister, raUnregister };

// Exists: whether the entry is there. Create and Delete: whether the entry now is there, or
// is gone. The quick-launch kind has no counterpart here: it never exists and is never made.
bool Shortcut(TShortcutKind Kind, TShortcutAction Action);
// Exists: whether the entry is there; Register: whether it was written ("-Minimized" when
// Arguments is empty); Unregister: whether an existing entry was removed.
bool RunAtLogin(TRunAtLoginAction Action, const QStringList& Arguments = {});
// The files behind them.
QString ShortcutFile(TShortcutKind Kind);
QString RunAtLoginFile();

// The executable with every link resolved, and its folder.
QString ProgramFile();

// The program that a desktop entry file starts: the first argument of its Exec line, unquoted
// and unescaped; empty when there is none.
QString EntryProgram(const QString& EntryFile);
// Whether an installed package gives this program file a menu entry of the system's: an entry
// in an "applications" folder of $XDG_DATA_DIRS that starts it. The program then needs no menu
// entry of the user's.
bool SystemMenuEntryExists();
// Removes the program's own entries (menu, desktop, run at login) whose program file is gone,
// so that none starts nothing; answers the files removed.
QStringList RemoveStaleEntries();

// One argument as a desktop entry's Exec line quotes it, before the file's own escaping.
QString QuoteExecArgument(const QString& Argument);
// The Exec value of a program with its arguments, escaped for the entry file.
QString ExecLine(const QString& Program, const QStringList& Arguments);

// Single instance.

// The longest command line one start hands over to another.
inline constexpr int MaxHandOverBytes = 32 * 1024;
// The hand-over message: its length as 4 bytes, high byte first, then the UTF-8 text.
QByteArray EncodeHandOver(const QString& CommandLine);

// Reads one hand-over message from the bytes as they arrive.
class THandOverReader {
public:
    enum TState { hsMore, hsDone, hsRejected };
    TState Feed(QByteArrayView Bytes);
    TState State() const { return FState; }
    QString Text() const { return FText; }

private:
    QByteArray FBuffer;
    TState FState = hsMore;
    QString FText;
};

// The private folder of this user that holds the lock and the socket, or empty when there is
// no safe one: $XDG_RUNTIME_DIR, else a folder of this user only below the temporary folder.
QString InstanceFolder();

// True when this process is the first instance of its program file for this user. A second
// start hands CommandLine over to the first and gets false; it should then end with code 1.
bool InitInstance(const QString& CommandLine);
// Where the first instance sends the command lines handed over to it. Lines that arrive before
// a handler is set wait for it, so nothing acts on a main window that does not exist yet.
void SetInstanceHandler(std::function<void(const QString& CommandLine)> Handler);
// Gives up the instance: the server closes and the lock is released.
void DoneInstance();
