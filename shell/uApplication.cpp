// Application object with the standard error box for escaped exceptions.
#include "uApplication.h"

#include <QMessageBox>

namespace {

void ShowInErrorBox(const QString& Message)
{
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), Message);
}

TExceptionDisplay& CurrentDisplay()
{
    static TExceptionDisplay Current = ShowInErrorBox;
    return Current;
}

} // namespace

TApplication::TApplication(int& Argc, char** Argv) : QApplication(Argc, Argv) {}

bool TApplication::notify(QObject* Receiver, QEvent* Event)
{
    try {
        return QApplication::notify(Receiver, Event);
    } catch (const std::exception& E) {
        ShowException(E);
    }
    return false;
}

void ShowException(const std::exception& E)
{
    CurrentDisplay()(QString::fromUtf8(E.what()));
}

void SetExceptionDisplay(TExceptionDisplay NewDisplay)
{
    CurrentDisplay() = NewDisplay ? std::move(NewDisplay) : TExceptionDisplay(ShowInErrorBox);
}
