// One HTTPS download into memory, bounded in size and time, in a local event loop on the
// calling thread.
#include "uWebUpdate.h"

#include "uLog.h"
#include "uProjectInfo.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <mutex>

namespace {

// How often a worker's download looks whether shutdown asked it to stop.
constexpr int StopPollMs = 50;

// Applied to the first address and to each redirect target, so both must meet the same conditions.
bool IsHttps(const QUrl& Url)
{
    return Url.isValid() && Url.scheme() == QLatin1String("https") && !Url.host().isEmpty();
}

// Watches one reply: collects its body up to the cap and aborts it on the first broken rule;
// the first reason wins.
class TFetch {
public:
    TFetch(QNetworkReply* Reply, const TDownloadLimits& Limits) : FReply(Reply), FLimits(Limits) {}

    void Fail(const QString& Why)
    {
        // The reason is stored before the abort, because the abort makes the reply emit finished,
        // which ends the loop in Watch. Result then reports this reason and not the reply's own
        // text about a cancelled operation.
        if (FFailure.isEmpty())
            FFailure = Why;
        FReply->abort();
    }

    void Redirected(const QUrl& Target)
    {
        // Under the redirect policy set in MakeRequest the reply waits for redirectAllowed before
        // it follows the new address.
        if (IsHttps(Target))
            emit FReply->redirectAllowed();
        else
            Fail(QStringLiteral("Redirect to an address that is not https refused: ") + Target.toDisplayString());
    }

    void HeadersArrived()
    {
        // Refuses a long answer before its body arrives. The header may be missing, in which case
        // the cap in Read does the work.
        const QVariant Length = FReply->header(QNetworkRequest::ContentLengthHeader);
        if (Length.isValid() && Length.toLongLong() > FLimits.MaxBytes)
            Fail(TooLong());
    }

    void Read()
    {
        // Asks for one byte more than allowed: with a cap of 4096 at most 4097 bytes are held, and
        // the last one proves that the answer is too long.
        FData += FReply->read(FLimits.MaxBytes + 1 - FData.size());
        if (FData.size() > FLimits.MaxBytes)
            Fail(TooLong());
    }

    TDownload Result()
    {
        TDownload Result;
        // Fetches what is still buffered after the last readyRead. This can exceed the cap and set
        // FFailure, so the reason is tested again below.
        if (FFailure.isEmpty())
            Read();
        // The status is examined last, for answers that Qt does not count as errors: a 204 ends
        // without a network error but still fails here.
        const int Status = FReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (!FFailure.isEmpty())
            Result.Error = FFailure;
        else if (FReply->error() != QNetworkReply::NoError)
            Result.Error = FReply->errorString();
        else if (Status != 200)
            Result.Error = QStringLiteral("HTTP status %1 %2").arg(Status).arg(
                FReply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
        else {
            Result.Ok = true;
            Result.Data = FData;
        }
        return Result;
    }

private:
    QString TooLong() const { return QStringLiteral("The answer is longer than %1 bytes").arg(FLimits.MaxBytes); }

    // Not owned; DownloadFile deletes the reply after Result has read it.
    QNetworkReply* FReply;
    TDownloadLimits FLimits;
    QByteArray FData;
    QString FFailure;
};

QNetworkRequest MakeRequest(const QUrl& Url, const TDownloadLimits& Limits)
{
    QNetworkRequest Request(Url);
    Request.setMaximumRedirectsAllowed(Limits.MaxRedirects);
    Request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    // A cached answer could hide a version published since.
    Request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    Request.setHeader(QNetworkRequest::UserAgentHeader,
                      GetProjectInfo(piInternalName) + u'/' + GetProjectInfo(piProductVersion));
    return Request;
}

// Runs the loop until the reply has finished; the timers abort it when a bound is broken.
void Watch(QNetworkReply* Reply, TFetch& Fetch, const TDownloadLimits& Limits)
{
    // Loop is the context object of the connections below, so they end with it and no later signal
    // reaches the captured local variables.
    QEventLoop Loop;
    QTimer Silence, Deadline, StopPoll;
    Silence.setSingleShot(true);
    Deadline.setSingleShot(true);
    // Restarts the timer with the interval given to it further down.
    const auto Alive = [&Silence] { Silence.start(); };
    QObject::connect(Reply, &QNetworkReply::finished, &Loop, &QEventLoop::quit);
    QObject::connect(Reply, &QNetworkReply::redirected, &Loop, [&Fetch](const QUrl& To) { Fetch.Redirected(To); });
    QObject::connect(Reply, &QNetworkReply::metaDataChanged, &Loop, [&Fetch] { Fetch.HeadersArrived(); });
    QObject::connect(Reply, &QNetworkReply::readyRead, &Loop, [&Fetch, Alive] { Alive(); Fetch.Read(); });
    QObject::connect(Reply, &QNetworkReply::socketStartedConnecting, &Loop, Alive);
    QObject::connect(Reply, &QNetworkReply::encrypted, &Loop, Alive);
    QObject::connect(Reply, &QNetworkReply::downloadProgress, &Loop, Alive);
    QObject::connect(&Silence, &QTimer::timeout, &Loop, [&Fetch, &Limits] {
        Fetch.Fail(QStringLiteral("No answer for %1 ms").arg(Limits.InactivityMs));
    });
    QObject::connect(&Deadline, &QTimer::timeout, &Loop, [&Fetch, &Limits] {
        Fetch.Fail(QStringLiteral("No complete answer within %1 ms").arg(Limits.DeadlineMs));
    });
    // An interruption request sends no signal, so it has to be polled.
    QObject::connect(&StopPoll, &QTimer::timeout, &Loop, [&Fetch] {
        if (QThread::currentThread()->isInterruptionRequested())
            Fetch.Fail(QStringLiteral("The download was stopped"));
    });
    // Silence restarts with each sign of life, Deadline does not: with the default limits an
    // answer that trickles in one byte per second still ends after 15000 ms.
    Silence.start(Limits.InactivityMs);
    Deadline.start(Limits.DeadlineMs);
    StopPoll.start(StopPollMs);
    // A finished reply does not emit finished again, so entering the loop then would miss its end.
    if (!Reply->isFinished())
        Loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

TDownload DownloadFile(const QString& URL, const TDownloadLimits& Limits)
{
    MainLogAdd(QStringLiteral("Download file \"") + URL + u'"', mlDebug);
    const QUrl Url(URL, QUrl::StrictMode);
    if (!IsHttps(Url))
        return {false, {}, QStringLiteral("Only https addresses are downloaded")};
    // The user's proxy settings (https_proxy, no_proxy) apply.
    static std::once_flag SystemProxy;
    // The setting holds for the whole process, while downloads may run on several threads.
    std::call_once(SystemProxy, [] { QNetworkProxyFactory::setUseSystemConfiguration(true); });
    QNetworkAccessManager Manager;
    QNetworkReply* Reply = Manager.get(MakeRequest(Url, Limits));
    TFetch Fetch(Reply, Limits);
    Watch(Reply, Fetch, Limits);
    TDownload Result = Fetch.Result();
    // Result has copied the data by now, and Manager still exists.
    delete Reply;
    return Result;
}
