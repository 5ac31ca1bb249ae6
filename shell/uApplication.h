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

// Makes the font the windows are designed for the application's font, when it is installed;
// windows created afterwards use it. The application object calls it at start.
void SelectApplicationFont();

// Shows the exception's message in the standard error box (or the installed display).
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
