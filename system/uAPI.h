// The questions and reports that file, log and system code needs before the message window
// exists. Each is a seam: the shell installs the real dialog; until then a question is answered
// without a window (Ignore, or no answer) and logged, so no caller can loop on it.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

// Answer buttons of a question, by index; bit i of a button mask offers button i.
enum TMessageButton {
    mbOK, mbYes, mbYesToAll, mbRetry, mbIgnore, mbAbort, mbDelete, mbDeleteAll, mbNo, mbNoToAll, mbCancel
};

constexpr uint32_t ButtonBit(TMessageButton Button)
{
    return 1u << Button;
}

// "Error Code 2 - No such file or directory": the number and the system's text for an errno code.
QString ErrorCodeToStr(int ErrorCode);

// A piece of a message text: its own text, or an inserted parameter.
struct TMsgTextPart {
    QString Text;
    int Param = -1;  // the index of the inserted parameter, -1 for the message's own text
};
// Splits Text at its placeholders in one pass from the left: "%k" with k (all of its digits)
// from 1 to the number of parameters becomes parameter k; inserted text is never scanned.
std::vector<TMsgTextPart> SplitParams(const QString& Text, const QStringList& Params);
// Every "%k" (k from 1 to the number of parameters) replaced by the quoted parameter k.
QString ReplaceParam(const QString& Text, const QStringList& Params);

// Logs "<error text>: <file name>" as an error and shows the error text and the file name.
void IOError(const QString& FileName, int ErrorCode);
// Logs as IOError and asks the user "&Retry" or "&Ignore";
// true only for Retry.
bool IOErrorRetry(const QString& FileName, int ErrorCode);

// Asks Text with the buttons of the mask; the index of the chosen button, mbCancel when the
// question got no answer.
int Confirmation(const QString& Text, uint32_t Buttons);

// Logs an exception that was caught instead of reaching the user, at mlFatalError, with the
// class of the object it came from when one is given.
void LogException(const std::exception& E, const QString& SourceClass = QString());
void LogException(const QString& Message, const QString& SourceClass = QString());

// Shows ErrorText, a line break and FileName with "&Retry" and "&Ignore"; true for Retry.
using TRetryHandler = std::function<bool(const QString& ErrorText, const QString& FileName)>;
using TConfirmationHandler = std::function<int(const QString& Text, uint32_t Buttons)>;

// Replace the handlers; an empty handler restores the answer-without-window default.
void SetRetryHandler(TRetryHandler Handler);
void SetConfirmationHandler(TConfirmationHandler Handler);
