// The shell's "open" action on a worker thread.
#include "uAPI_Shell.h"

#include "uNewThread.h"
#include "uReport.h"

#include <QProcess>
#include <mutex>

namespace {

constexpr int PollMs = 100;

std::mutex QuestionMutex;

TShellRetryQuestion& Question()
{
    static TShellRetryQuestion Current;
    return Current;
}

bool AskRetry(const QString& FileName, int ErrorCode)
{
    TShellRetryQuestion Ask;
    {
        std::lock_guard Lock(QuestionMutex);
        Ask = Question();
    }
    if (Ask)
        return Ask(FileName, ErrorCode);
    ReportMessage(mlError, QStringLiteral("Error Code %1\n%2").arg(ErrorCode).arg(FileName));
    return false;
}

} // namespace

void SetShellRetryQuestion(TShellRetryQuestion NewQuestion)
{
    std::lock_guard Lock(QuestionMutex);
    Question() = std::move(NewQuestion);
}

QString ShellOpenProgram()
{
    return QStringLiteral("xdg-open");
}

TShellExecute::TShellExecute(const QString& FileName, const QString& Params)
    : FFileName(FileName), FParams(Params)
{
}

QStringList TShellExecute::Arguments() const
{
    // FIXME: expand the name with the program folders once they exist.
    return QStringList{FFileName} + QProcess::splitCommand(FParams);
}

// The opener runs as a program with its arguments, so no character of the name is special.
int TShellExecute::OpenOnce() const
{
    QProcess Opener;
    Opener.setProcessChannelMode(QProcess::ForwardedChannels);
    Opener.start(ShellOpenProgram(), Arguments());
    if (!Opener.waitForStarted())
        return -1;
    while (!Opener.waitForFinished(PollMs))
        if (isInterruptionRequested()) {
            Opener.kill();
            Opener.waitForFinished();
            return -1;
        }
    return Opener.exitStatus() == QProcess::NormalExit ? Opener.exitCode() : -1;
}

void TShellExecute::run()
{
    do {
        ErrorCode = OpenOnce();
        FAgain = ErrorCode != 0 && !isInterruptionRequested() &&
                 AskOnGuiThread([this] { return AskRetry(FFileName, ErrorCode); });
    } while (FAgain);
}

void OpenWithShell(const QString& FileName, const QString& Params)
{
    // FIXME: write this to the log at the debug level once the log exists.
    qDebug("ShellExecute %s %s", qPrintable(FileName), qPrintable(Params));
    StartWorker(new TShellExecute(FileName, Params));
}
