// Application object with the standard error box for escaped exceptions.
#include "uApplication.h"

#include "uDAccessible.h"
#include "uLog.h"
#include "uMenus.h"

#include <QFontDatabase>
#include <QIcon>
#include <QMessageBox>

namespace {

// Plain text, so that a file name or a server's text with markup shows as written.
void ShowInErrorBox(const QString& Message)
{
    QMessageBox Box(QMessageBox::Critical, QApplication::applicationName(), Message,
                    QMessageBox::Ok, QApplication::activeWindow());
    Box.setTextFormat(Qt::PlainText);
    Box.exec();
}

QString InnermostMessage(const std::exception& E)
{
    try {
        std::rethrow_if_nested(E);
    } catch (const std::exception& Inner) {
        const QString Message = InnermostMessage(Inner);
        if (!Message.isEmpty())
            return Message;
    } catch (...) {
    }
    return QString::fromUtf8(E.what());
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
    InstallControlAccessibility();
    InstallMenuAccelerators();
}

void SetDesktopIdentity(const QString& DesktopId)
{
    QGuiApplication::setDesktopFileName(DesktopId);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/corvane.svg")));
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

QString ErrorBoxText(const std::exception& E)
{
    QString Text = InnermostMessage(E);
    if (!Text.isEmpty() && Text.back() > u'.')
        Text += u'.';
    return Text;
}

void ShowException(const std::exception& E)
{
    if (dynamic_cast<const EAbort*>(&E))
        return;
    const QString Text = ErrorBoxText(E);
    MainLogAdd(Text, mlError);
    CurrentDisplay()(Text);
}

void SetExceptionDisplay(TExceptionDisplay NewDisplay)
{
    CurrentDisplay() = NewDisplay ? std::move(NewDisplay) : TExceptionDisplay(ShowInErrorBox);
}
