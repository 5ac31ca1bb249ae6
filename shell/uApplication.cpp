// Application object with the standard error box for escaped exceptions.
#include "uApplication.h"

#include "uLog.h"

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
