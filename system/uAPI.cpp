// Error texts and the default answers of the question seams.
#include "uAPI.h"

#include "uLog.h"
#include "uReport.h"

#include <cstring>

namespace {

// IOErrorRetry has logged the error.
bool RetryWithoutWindow(const QString& ErrorText, const QString& FileName)
{
    ReportLoggedMessage(mlError, ErrorText + u'\n' + FileName);
    return false;
}

int ConfirmWithoutWindow(const QString& Text, uint32_t)
{
    // The button mask is ignored: the answer is mbCancel even when the question did not offer that
    // button.
    MainLogAdd(QStringLiteral("Question without answer: ") + Text, mlInformation);
    return mbCancel;
}

// A local static is built on first use, so a handler can be installed even during static
// initialisation. The reference lets the setter assign through it.
TRetryHandler& RetryHandler()
{
    static TRetryHandler Current = RetryWithoutWindow;
    return Current;
}

TConfirmationHandler& ConfirmationHandler()
{
    static TConfirmationHandler Current = ConfirmWithoutWindow;
    return Current;
}

// The GNU strerror_r may return a static text instead of filling the buffer.
QString SystemErrorText(int ErrorCode)
{
    char Buffer[260] = {};
    const char* Text = strerror_r(ErrorCode, Buffer, sizeof Buffer);
    return QString::fromLocal8Bit(Text).left(260).trimmed();
}

} // namespace

QString ErrorCodeToStr(int ErrorCode)
{
    return QStringLiteral("Error Code ") + QString::number(ErrorCode) + QStringLiteral(" - ") +
           SystemErrorText(ErrorCode);
}

void IOError(const QString& FileName, int ErrorCode)
{
    const QString ErrorText = ErrorCodeToStr(ErrorCode);
    MainLogAdd(ErrorText + QStringLiteral(": ") + FileName, mlError);
    ReportLoggedMessage(mlError, ErrorText + u'\n' + FileName);
}

bool IOErrorRetry(const QString& FileName, int ErrorCode)
{
    const QString ErrorText = ErrorCodeToStr(ErrorCode);
    // Logged before the handler runs, so the error is on record whatever the answer is, and the
    // default handler need not log it again.
    MainLogAdd(ErrorText + QStringLiteral(": ") + FileName, mlError);
    return RetryHandler()(ErrorText, FileName);
}

int Confirmation(const QString& Text, uint32_t Buttons)
{
    return ConfirmationHandler()(Text, Buttons);
}

void LogException(const QString& Message, const QString& SourceClass)
{
    QString Line = Message;
    // Only the suffix goes through ReplaceParam, so a percent sign in the message stays untouched.
    // A class TWave adds " in class 'TWave'".
    if (!SourceClass.isEmpty())
        Line += ReplaceParam(QStringLiteral(" in class %1"), {SourceClass});
    MainLogAdd(Line, mlFatalError);
}

void LogException(const std::exception& E, const QString& SourceClass)
{
    LogException(QString::fromUtf8(E.what()), SourceClass);
}

void SetRetryHandler(TRetryHandler Handler)
{
    // Calling an empty std::function throws, so the default takes its place and IOErrorRetry can
    // call the stored handler without a test.
    RetryHandler() = Handler ? std::move(Handler) : TRetryHandler(RetryWithoutWindow);
}

void SetConfirmationHandler(TConfirmationHandler Handler)
{
    ConfirmationHandler() = Handler ? std::move(Handler) : TConfirmationHandler(ConfirmWithoutWindow);
}
