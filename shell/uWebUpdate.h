// The update check: the version published on the program's web site, fetched over HTTPS into
// memory, compared with the program's own; a newer release is offered in the browser.
#pragma once

#include "uDateTime.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

class TDIniFile;

// Major, Minor, Release and Build, compared in this order.
struct TVersionNumber {
    uint32_t Major = 0;
    uint32_t Minor = 0;
    uint32_t Release = 0;
    uint32_t Build = 0;
    friend bool operator==(const TVersionNumber&, const TVersionNumber&) = default;
};

// Up to four fields separated by "."; a "+" ends the number. A field that cannot be read as an
// integer from 0 to 2147483647 stops the parsing: it and the later fields stay 0. "N/A" is 0.0.0.0.
TVersionNumber ParseVersion(const QString& Text);
// 1 when A is newer than B, -1 when older, 0 when equal.
int CompareVersion(const QString& A, const QString& B);
// True for one to four "."-separated decimal numbers, each at most 2147483647, optionally followed
// by "+" and anything: the only answers the check accepts as a published version.
bool IsVersionText(const QString& Text);

// Bounds of one download. The published version is one short line.
struct TDownloadLimits {
    int InactivityMs = 10000;  // without a byte or a step of the connection
    int DeadlineMs = 15000;    // for the whole download
    int64_t MaxBytes = 4096;  // of the body
    int MaxRedirects = 5;
    int64_t MaxReceivedBytes = 65536;  // everything received: proxy answers, heads and bodies
};

struct TDownload {
    bool Ok = false;
    QByteArray Data;
    QString Error;  // why it failed, one line
};

// GETs URL over HTTPS with the certificate checked into memory, following redirects only to
// HTTPS addresses, through the proxy that https_proxy names unless no_proxy exempts the host.
// Fails on any other status than 200, a longer body than MaxBytes, more bytes received than
// MaxReceivedBytes, a silence of InactivityMs, a download longer than DeadlineMs, or a stop
// requested of the calling worker.
TDownload DownloadFile(const QString& URL, const TDownloadLimits& Limits = {});

// An https address with a host; anything else leaves the check not configured.
bool IsUpdateBaseConfigured(const QString& WebBase);

// How the failures of a check reach the user: the automatic check at start-up only logs them, so
// that it cannot hold up the main window; the explicit one shows them.
enum TFailureReport { frShow, frLog };

// The published version from WebBase + "version.txt", or "?" when it could not be received or is
// no version number; the failure has been reported then.
QString GetWebVersion(const QString& WebBase, const TDownloadLimits& Limits = {},
                      TFailureReport Report = frShow);

// What one check needs, taken on the GUI thread before the check starts.
struct TUpdateContext {
    QString WebBase;       // ends with "/"
    QString LocalVersion;  // "1.0.47.23"
    QString InternalName;  // the release is WebBase + InternalName + ".zip"
    TDownloadLimits Limits;
    // Hands the release address to the browser; the program itself never opens what it fetches.
    std::function<void(const QString& URL)> OpenRelease;
};

// The settings key of the web base address, in the section "Options"; without it the check uses
// the program's web address.
inline constexpr char UpdateAddressKey[] = "UpdateAddress";
// The program's own context; Ini may be null.
TUpdateContext DefaultUpdateContext(TDIniFile* Ini);

// The whole check with its messages. Explicit also reports an equal version and shows failures;
// the automatic one only logs failures. True when a published version was received and
// understood.
bool CheckForUpdate(bool Explicit, const TUpdateContext& Context);

// The automatic check is due when Enabled and more than PeriodDays days (a negative period counts
// as 0) have passed since LastUpdate, or when LastUpdate lies in the future.
bool UpdateCheckDue(TDateTime Now, TDateTime LastUpdate, bool Enabled, int PeriodDays);
// The local time now as a date-time value.
TDateTime NowDateTime();

// Called on the GUI thread around an explicit check.
struct TExplicitCheckHooks {
    std::function<void(bool Enabled)> EnableItem;  // the "Check For Update..." item
    std::function<void(bool Understood)> Done;     // after the item is enabled again
};
// Disables the item at once, runs the explicit check on a worker thread, then enables the item
// and calls Done. A running check is stopped and joined by the shutdown of the workers. False,
// and nothing started, while another explicit check runs.
bool StartExplicitCheck(TUpdateContext Context, TExplicitCheckHooks Hooks);
bool ExplicitCheckRunning();
// Runs the automatic check on a worker thread, so that no window waits for the network, and
// calls Finished on the GUI thread once it has ended, failed or not. A check stopped by the
// shutdown of the workers has not finished.
void StartAutomaticCheck(TUpdateContext Context, std::function<void()> Finished);
