// The severity scale of every message, and the one call through which the lower layers
// report a problem to the user before the message dialog takes over.
#pragma once

#include <QString>
#include <functional>

enum TMessageLevel { mlConfirmation, mlDebug, mlInformation, mlWarning, mlError, mlFatalError, mlNone };

// "Confirmation", "Debug", …, "Fatal Error", "None".
QString MessageLevelToStr(TMessageLevel Level);

using TReportHandler = std::function<void(TMessageLevel Level, const QString& Text)>;

// Shows Text to the user at Level. Until the application installs its message dialog the
// text goes to standard error, so nothing is ever reported silently.
void ReportMessage(TMessageLevel Level, const QString& Text);

// Replaces the handler; an empty handler restores the standard-error one. It also drops the
// handler of logged reports, so that a new handler sees every report.
void SetReportHandler(TReportHandler Handler);

// Shows Text that the caller has written to the log already, so that a handler that logs what
// it shows can leave it out. Without a handler of its own it goes the way of ReportMessage.
void ReportLoggedMessage(TMessageLevel Level, const QString& Text);
void SetLoggedReportHandler(TReportHandler Handler);
