// Message levels and the replaceable report handler.
#include "uReport.h"

#include <cstdio>

namespace {

// Routes messages to a replaceable handler that starts out writing to standard error.
// ReportLoggedMessage prefers a second handler and falls back to the first. Since SetReportHandler
// clears that second one, SetLoggedReportHandler has to be called after it.
void ReportToStdErr(TMessageLevel Level, const QString& Text)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(MessageLevelToStr(Level)), qPrintable(Text));
}

// The local static is built on first use, so reports made during static initialisation already
// find a handler.
TReportHandler& Handler()
{
    static TReportHandler Current = ReportToStdErr;
    return Current;
}

TReportHandler& LoggedHandler()
{
    static TReportHandler Current;
    return Current;
}

} // namespace

QString MessageLevelToStr(TMessageLevel Level)
{
    // Indexed by the level, so the order must match TMessageLevel.
    static const char* const Names[] = {"Confirmation", "Debug", "Information", "Warning",
                                        "Error", "Fatal Error", "None"};
    if (Level < mlConfirmation || Level > mlNone)
        return QString();
    return QString::fromLatin1(Names[Level]);
}

void ReportMessage(TMessageLevel Level, const QString& Text)
{
    Handler()(Level, Text);
}

void SetReportHandler(TReportHandler NewHandler)
{
    Handler() = NewHandler ? std::move(NewHandler) : TReportHandler(ReportToStdErr);
    LoggedHandler() = nullptr;
}

void ReportLoggedMessage(TMessageLevel Level, const QString& Text)
{
    if (LoggedHandler())
        LoggedHandler()(Level, Text);
    else
        Handler()(Level, Text);
}

void SetLoggedReportHandler(TReportHandler NewHandler)
{
    LoggedHandler() = std::move(NewHandler);
}
