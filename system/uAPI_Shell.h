// Opening a document, folder or web address with the user's program on a worker thread,
// through xdg-open with an argument list (never a shell line), with a retry on failure.
#pragma once

#include <QString>
#include <QStringList>
#include <QThread>
#include <functional>

// Asked on the GUI thread after a failed open: true to try again. Installed from above with
// the message dialog's retry question; until then the failure is reported and not retried.
using TShellRetryQuestion = std::function<bool(const QString& FileName, int ErrorCode)>;
void SetShellRetryQuestion(TShellRetryQuestion Question);

// The program that opens files, looked for on PATH.
QString ShellOpenProgram();

// What a failed open says, by the opener's exit code (-1: it could not be started): a text with
// the placeholders "%1" (where the file is: its full path, or the address), "%2" (the opener) and
// "%3" (the code), and their values.
QString ShellOpenFailureText(int ErrorCode);
QStringList ShellOpenFailureParams(const QString& FileName, int ErrorCode);

class TShellExecute : public QThread {
public:
    TShellExecute(const QString& FileName, const QString& Params);

    bool FAgain = false;
    // The opener's exit code; 0 when it succeeded, -1 when it could not be started.
    int ErrorCode = 0;
    QString FFileName;
    QString FParams;

    // The opener's arguments: the file name, then the parameters split as words.
    QStringList Arguments() const;

protected:
    void run() override;

private:
    int OpenOnce() const;
};

// Logs the request and opens FileName on a self-freeing worker thread.
void OpenWithShell(const QString& FileName, const QString& Params = {});
