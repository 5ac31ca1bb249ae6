// Application object with the standard error box for escaped exceptions.
#include "uApplication.h"

#include <QFontDatabase>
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

TApplication::TApplication(int& Argc, char** Argv) : QApplication(Argc, Argv)
{
    SelectApplicationFont();
}

// The windows' captions are laid out for a font of Liberation Sans's metrics; wider system
// fonts cut them. Without it installed the system font stays.
void SelectApplicationFont()
{
    const QString Family = QStringLiteral("Liberation Sans");
    if (!QFontDatabase::hasFamily(Family))
        return;
    QFont Font = QApplication::font();
    Font.setFamilies({Family});
    QApplication::setFont(Font);
}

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
