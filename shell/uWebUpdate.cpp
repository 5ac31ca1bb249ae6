// Version numbers, the published version, the check with its messages and when it is due.
#include "uWebUpdate.h"

#include "uAPI_Shell.h"
#include "uDIniFile.h"
#include "uInputFormat.h"
#include "uLog.h"
#include "uMsg.h"
#include "uNewThread.h"
#include "uParserMsg.h"
#include "uProjectInfo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMetaObject>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <cmath>

namespace {

// ReadField and IsVersionText share this bound, so a published version that passes the check has
// no field beyond the range the parser admits.
constexpr int32_t MaxField = 2147483647;

const QString VersionFile = QStringLiteral("version.txt");

// One field by the program's number input in the neutral format; false when it is no integer
// in range.
bool ReadField(const QString& Text, uint32_t& Field)
{
    // A message collected here marks the field as unreadable, so the value returned along with it
    // is dropped and Field keeps what it held.
    TParserMessages Messages;
    const int32_t Value = TextToScaledInt(Text, ifIO, 0, 0, MaxField, 1, &Messages);
    if (Messages.Count() > 0 || Value < 0)
        return false;
    Field = uint32_t(Value);
    return true;
}

// Compares instead of subtracting: the fields are unsigned, so 1 - 2 would wrap to a huge positive
// number. CheckForUpdate switches on exactly -1 and 1.
int Sign(uint32_t A, uint32_t B)
{
    return A > B ? 1 : A < B ? -1 : 0;
}

// The first line of an answer, without a byte-order mark and surrounding blanks.
QString FirstLine(const QByteArray& Data)
{
    // IsVersionText wants a digit first, so a byte-order mark left in place would make a good
    // answer fail. The trimming also drops the "\r" of a CRLF line end.
    QString Text = QString::fromUtf8(Data);
    if (Text.startsWith(QChar(0xFEFF)))
        Text.remove(0, 1);
    return Text.section(u'\n', 0, 0).trimmed();
}

void Report(TFailureReport Mode, const QString& Text, const QStringList& Params)
{
    if (Mode == frLog) {
        MainLogAdd(ReplaceParam(Text, Params), mlWarning);
        return;
    }
    // A worker waits for the GUI thread, but gives up when shutdown asks it to stop.
    AskOnGuiThread([Text, Params] {
        Warning(Text, Params);
        return true;
    });
}

// Why is trimmed because a download error can end in a blank: "HTTP status %1 %2" with an empty
// reason gives "HTTP status 404 ", which would leave a gap before the comma.
void ReportFailure(TFailureReport Mode, const QString& Why, const QString& URL)
{
    Report(Mode, QStringLiteral("%1, can not receive project version from %2!"), {Why.trimmed(), URL});
}

bool AskDownload(const QString& Web, const QString& Local)
{
    const QString Question = QStringLiteral("New version ") + Web +
                             QStringLiteral(" is available. Your version is ") + Local +
                             QStringLiteral(". Do you want to download it?");
    return AskOnGuiThread([Question] {
        return Confirmation(Question, ButtonBit(mbYes) | ButtonBit(mbNo)) == mbYes;
    });
}

void Inform(const QString& Text)
{
    AskOnGuiThread([Text] {
        Information(Text);
        return true;
    });
}

void OpenRelease(const TUpdateContext& Context)
{
    // The address and the function are copied into the queued call, because CheckForUpdate returns
    // without waiting for it and Context may be gone by the time it runs.
    const QString URL = Context.WebBase + Context.InternalName + QStringLiteral(".zip");
    // The shell's workers are started and freed from the GUI thread.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [Open = Context.OpenRelease, URL] {
        if (Open)
            Open(URL);
    }, Qt::QueuedConnection);
}

// True from an accepted StartExplicitCheck until its closing call has run on the GUI thread, which
// is later than the end of the worker's check.
std::atomic<bool> ExplicitRunning{false};

} // namespace

TVersionNumber ParseVersion(const QString& Text)
{
    TVersionNumber Result;
    if (Text == QLatin1String("N/A"))
        return Result;
    const QStringList Fields = Text.section(u'+', 0, 0).split(u'.');
    uint32_t* const Targets[] = {&Result.Major, &Result.Minor, &Result.Release, &Result.Build};
    for (int I = 0; I < 4 && I < Fields.size(); ++I)
        if (!ReadField(Fields[I], *Targets[I]))
            break;
    return Result;
}

// The first differing field decides, as a number and not as text: "1.0.10" against "1.0.9" gives
// 1, since Release 10 is above 9.
int CompareVersion(const QString& A, const QString& B)
{
    const TVersionNumber VA = ParseVersion(A);
    const TVersionNumber VB = ParseVersion(B);
    if (VA.Major != VB.Major)
        return Sign(VA.Major, VB.Major);
    if (VA.Minor != VB.Minor)
        return Sign(VA.Minor, VB.Minor);
    if (VA.Release != VB.Release)
        return Sign(VA.Release, VB.Release);
    return Sign(VA.Build, VB.Build);
}

bool IsVersionText(const QString& Text)
{
    static const QRegularExpression Pattern(QStringLiteral("^([0-9]{1,10})(\\.[0-9]{1,10}){0,3}(\\+.*)?$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    if (!Pattern.match(Text).hasMatch())
        return false;
    // The pattern admits ten digits, so 2147483648 still has to be refused here. Its limit on the
    // digits also keeps toLongLong from overflowing, which would return 0 and pass this test.
    for (const QString& Field : Text.section(u'+', 0, 0).split(u'.'))
        if (Field.toLongLong() > MaxField)
            return false;
    return true;
}

bool IsUpdateBaseConfigured(const QString& WebBase)
{
    const QUrl Url(WebBase, QUrl::StrictMode);
    return Url.isValid() && Url.scheme() == QLatin1String("https") && !Url.host().isEmpty();
}

QString GetWebVersion(const QString& WebBase, const TDownloadLimits& Limits, TFailureReport Mode)
{
    if (!IsUpdateBaseConfigured(WebBase)) {
        Report(Mode, QStringLiteral("The update check is not configured: %1 is not an https address!"), {WebBase});
        return QStringLiteral("?");
    }
    // Plain joining, so WebBase has to end with "/": a base ending in "app" would ask for
    // "appversion.txt".
    const QString URL = WebBase + VersionFile;
    const TDownload Answer = DownloadFile(URL, Limits);
    if (!Answer.Ok) {
        ReportFailure(Mode, Answer.Error, URL);
        return QStringLiteral("?");
    }
    const QString Line = FirstLine(Answer.Data);
    if (!IsVersionText(Line)) {
        ReportFailure(Mode, QStringLiteral("The answer is no version number"), URL);
        return QStringLiteral("?");
    }
    return Line;
}

// The result holds its own strings and no reference to Ini, so a worker can use it without
// touching the settings.
TUpdateContext DefaultUpdateContext(TDIniFile* Ini)
{
    TUpdateContext Context;
    Context.WebBase = GetProjectInfo(piWeb);
    if (Ini)
        Context.WebBase = Ini->ReadString(QStringLiteral("Options"), QLatin1String(UpdateAddressKey), Context.WebBase);
    Context.LocalVersion = GetProjectInfo(piProductVersion);
    Context.InternalName = GetProjectInfo(piInternalName);
    Context.OpenRelease = [](const QString& URL) { OpenWithShell(URL); };
    return Context;
}

bool CheckForUpdate(bool Explicit, const TUpdateContext& Context)
{
    const QString Web = GetWebVersion(Context.WebBase, Context.Limits, Explicit ? frShow : frLog);
    // "?" cannot be mistaken for a published version, since IsVersionText accepts only texts that
    // begin with a digit. The failure has been reported by now.
    if (Web == QLatin1String("?"))
        return false;
    const QString& Local = Context.LocalVersion;
    switch (CompareVersion(Web, Local)) {
    case -1:
        Report(frShow, QStringLiteral("You are using newer version ") + Local + QStringLiteral(" that version ") +
                           Web + QStringLiteral(" on the web!"), {});
        break;
    case 1:
        if (AskDownload(Web, Local))
            OpenRelease(Context);
        break;
    default:
        if (Explicit)
            Inform(QStringLiteral("You are using the latest version ") + Local + QStringLiteral("."));
    }
    return true;
}

bool UpdateCheckDue(TDateTime Now, TDateTime LastUpdate, bool Enabled, int PeriodDays)
{
    if (!Enabled)
        return false;
    // Whole milliseconds keep the tiny errors of the floating-point difference from tipping the
    // strict comparison below. With PeriodDays 7, exactly seven days is not yet due; one
    // millisecond more is.
    const double PassedMs = std::round((Now - LastUpdate) * double(MsPerDay));
    // A time of the last check in the future is a wrong clock or a damaged value: it must not
    // silence the check until that day, nor must a value that is no number silence it for ever.
    if (!std::isfinite(PassedMs) || PassedMs < 0)
        return true;
    return PassedMs > double(std::max(PeriodDays, 0)) * double(MsPerDay);
}

TDateTime NowDateTime()
{
    // The clock is read once: with separate reads around midnight, the old date could be joined to
    // the new time.
    const QDateTime Now = QDateTime::currentDateTime();
    return QDateToDateTime(Now.date()) + QTimeToDateTime(Now.time());
}

bool ExplicitCheckRunning()
{
    return ExplicitRunning;
}

bool StartExplicitCheck(TUpdateContext Context, TExplicitCheckHooks Hooks)
{
    // Testing and setting in one step lets only one of two simultaneous callers go on.
    if (ExplicitRunning.exchange(true))
        return false;
    if (Hooks.EnableItem)
        Hooks.EnableItem(false);
    RunInThread([Context = std::move(Context), Hooks = std::move(Hooks)] {
        const bool Understood = CheckForUpdate(true, Context);
        // Posted whether or not the check succeeded, because this call alone enables the item
        // again and clears the flag.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [Hooks, Understood] {
            if (Hooks.EnableItem)
                Hooks.EnableItem(true);
            // Cleared before Done is called, so that Done may itself start another explicit check.
            ExplicitRunning = false;
            if (Hooks.Done)
                Hooks.Done(Understood);
        }, Qt::QueuedConnection);
    });
    return true;
}

void StartAutomaticCheck(TUpdateContext Context, std::function<void()> Finished)
{
    RunInThread([Context = std::move(Context), Finished = std::move(Finished)] {
        CheckForUpdate(false, Context);
        // Asked separately, because CheckForUpdate returns false for a stopped download and for a
        // failed one alike, and only the failed one counts as finished.
        if (QThread::currentThread()->isInterruptionRequested())
            return;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [Finished] {
            if (Finished)
                Finished();
        }, Qt::QueuedConnection);
    });
}
