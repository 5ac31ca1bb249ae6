// The shell's "open" action on a worker thread.
#include "uAPI_Shell.h"

#include "uAPI.h"
#include "uFiles.h"
#include "uLog.h"
#include "uNewThread.h"
#include "uReport.h"

#include <QProcess>
#include <mutex>

namespace {

// Bounds how long a running opener can delay the reaction to an interruption request: about 100
// ms.
constexpr int PollMs = 100;

std::mutex QuestionMutex;

TShellRetryQuestion& Question()
{
    // Built on first use, so a handler can be installed even during static initialization; callers
    // hold QuestionMutex.
    static TShellRetryQuestion Current;
    return Current;
}

bool AskRetry(const QString& FileName, int ErrorCode)
{
    TShellRetryQuestion Ask;
    {
        // The handler is copied under the lock and called after its release, so a question waiting
        // for the user never blocks SetShellRetryQuestion.
        std::lock_guard Lock(QuestionMutex);
        Ask = Question();
    }
    if (Ask)
        return Ask(FileName, ErrorCode);
    ReportMessage(mlError, ReplaceParam(ShellOpenFailureText(ErrorCode), ShellOpenFailureParams(FileName, ErrorCode)));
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

// The opener's exit codes: 2 a file that is not there, 3 a tool it needs is missing, 4 nothing
// opened it.
QString ShellOpenFailureText(int ErrorCode)
{
    switch (ErrorCode) {
    case -1: return QStringLiteral("%2 cannot be started, so %1 is not opened.");
    case 2: return QStringLiteral("%1 cannot be opened: it does not exist.");
    case 3: return QStringLiteral("%1 cannot be opened: a tool that %2 needs is not installed.");
    case 4: return QStringLiteral("No program opens %1.");
    default: return QStringLiteral("%1 cannot be opened: %2 ended with code %3.");
    }
}

QStringList ShellOpenFailureParams(const QString& FileName, int ErrorCode)
{
    // The order fixes the placeholder numbers: for code 4 the text uses only "%1", and the other
    // two values go unused.
    return {ExpandDir(FileName), ShellOpenProgram(), QString::number(ErrorCode)};
}

TShellExecute::TShellExecute(const QString& FileName, const QString& Params)
    : FFileName(FileName), FParams(Params)
{
}

QStringList TShellExecute::Arguments() const
{
    // Double quotes in FParams keep words together: -a "b c" adds the two arguments -a and b c
    // after the file name.
    return QStringList{ExpandDir(FFileName)} + QProcess::splitCommand(FParams);
}

// The opener runs as a program with its arguments, so no character of the name is special.
int TShellExecute::OpenOnce() const
{
    QProcess Opener;
    Opener.setProcessChannelMode(QProcess::ForwardedChannels);
    Opener.start(ShellOpenProgram(), Arguments());
    if (!Opener.waitForStarted())
        return -1;
    // Each timed-out wait returns false, which gives the loop its chance to see an interruption.
    while (!Opener.waitForFinished(PollMs))
        if (isInterruptionRequested()) {
            Opener.kill();
            // Lets the killed process end before Opener is destroyed.
            Opener.waitForFinished();
            return -1;
        }
    // After a crash the exit code means nothing, so -1 keeps it from passing as success.
    return Opener.exitStatus() == QProcess::NormalExit ? Opener.exitCode() : -1;
}

void TShellExecute::run()
{
    do {
        ErrorCode = OpenOnce();
        // The order matters: success or an interruption ends the loop before the GUI thread is
        // asked. With code 4 the question is put, and true runs the opener again, replacing
        // ErrorCode.
        FAgain = ErrorCode != 0 && !isInterruptionRequested() &&
                 AskOnGuiThread([this] { return AskRetry(FFileName, ErrorCode); });
    } while (FAgain);
}

void OpenWithShell(const QString& FileName, const QString& Params)
{
    MainLogAdd(QStringLiteral("ShellExecute ") + FileName + u' ' + Params, mlDebug);
    StartWorker(new TShellExecute(FileName, Params));
}
