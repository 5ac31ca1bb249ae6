// The application object and its exception display: an error that escapes an event handler
// is shown in the standard error box instead of ending the program.
#pragma once

#include <QApplication>

#include <exception>
#include <functional>

class TApplication : public QApplication {
public:
    TApplication(int& Argc, char** Argv);

    // Last line of defence: an exception that reaches the event loop is shown, not fatal.
    bool notify(QObject* Receiver, QEvent* Event) override;
};

// Names the desktop entry the program was started from (DesktopId, its file name without
// ".desktop") and gives every window the program's icon.
void SetDesktopIdentity(const QString& DesktopId);

// Makes the font the windows are designed for the application's font, when it is installed;
// windows created afterwards use it. The application object calls it at start.
void SelectApplicationFont();

// The silent error: it ends an operation and shows nothing.
class EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

// The text of the standard error box: the innermost non-empty message of a chain of nested
// errors, with a "." appended when its last character sorts after ".".
QString ErrorBoxText(const std::exception& E);

// Logs ErrorBoxText and shows it in the standard error box (or the installed display); an
// EAbort shows nothing.
void ShowException(const std::exception& E);

using TExceptionDisplay = std::function<void(const QString& Message)>;
// Replaces the standard error box, for example in tests; an empty display restores it.
void SetExceptionDisplay(TExceptionDisplay Display);

// Runs a handler and shows what it raises. Exceptions must not unwind through the toolkit's
// own frames, so handlers connected to signals run inside this guard.
template <typename F>
void RunGuarded(F&& Handler)
{
    try {
        Handler();
    } catch (const std::exception& E) {
        ShowException(E);
    }
}
