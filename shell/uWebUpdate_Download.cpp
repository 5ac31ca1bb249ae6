// One HTTPS download into memory, bounded in size and time, in a local event loop on the
// calling thread. The client is the program's own: every byte received, from a proxy's answer to
// the last byte of the body, counts against one bound, which no general client offers.
#include "uWebUpdate.h"
#include "uWebUpdate_Answer.h"
#include "uWebUpdate_Proxy.h"

#include "uLog.h"
#include "uProjectInfo.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QSslError>
#include <QSslSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <vector>

namespace {

// How often a worker's download looks whether shutdown asked it to stop.
constexpr int StopPollMs = 50;
// What the socket holds before the download reads it.
constexpr qint64 SocketBufferBytes = 16384;

// Applied to the first address and to each redirect target, so both must meet the same conditions.
bool IsHttps(const QUrl& Url)
{
    return Url.isValid() && Url.scheme() == QLatin1String("https") && !Url.host().isEmpty();
}

bool IsRedirect(int Status)
{
    return Status == 301 || Status == 302 || Status == 303 || Status == 307 || Status == 308;
}

// The host as a request names it: an IPv6 address in brackets.
QByteArray HostName(const QUrl& Url)
{
    const QString Host = Url.host(QUrl::FullyEncoded);
    return (Host.contains(u':') ? u'[' + Host + u']' : Host).toUtf8();
}

// host:port as a tunnel request names it.
QByteArray Authority(const QUrl& Url)
{
    return HostName(Url) + ':' + QByteArray::number(Url.port(443));
}

// The download of one address with its redirects; the first broken rule ends it.
class TDownloader {
public:
    explicit TDownloader(const TDownloadLimits& Limits) : FLimits(Limits) {}
    TDownload Run(const QUrl& Url);

private:
    void Start(const QUrl& Url);
    void Connected();
    void Encrypted();
    void Received();
    void Disconnected();
    void ProxyAnswered();
    void Answered();
    void Fail(const QString& Why);
    void Succeed(const QByteArray& Data);
    void Send(const QByteArray& Request);
    void Retire();
    void WatchBounds();

    TDownloadLimits FLimits;
    QEventLoop FLoop;
    QTimer FSilence, FDeadline, FStopPoll;
    QUrl FUrl;
    TProxy FProxy;
    // Sockets of earlier steps of the redirects live to the end, since a socket is never deleted
    // in one of its own signals.
    std::vector<std::unique_ptr<QSslSocket>> FSockets;
    std::unique_ptr<THttpAnswer> FAnswer;
    bool FTunnelled = false;
    int64_t FReceived = 0;
    int FRedirects = 0;
    bool FEnded = false;
    TDownload FResult;
};

TDownload TDownloader::Run(const QUrl& Url)
{
    WatchBounds();
    Start(Url);
    if (!FEnded)
        FLoop.exec(QEventLoop::ExcludeUserInputEvents);
    return FResult;
}

void TDownloader::WatchBounds()
{
    FSilence.setSingleShot(true);
    FDeadline.setSingleShot(true);
    QObject::connect(&FSilence, &QTimer::timeout, &FLoop,
                     [this] { Fail(QStringLiteral("No answer for %1 ms").arg(FLimits.InactivityMs)); });
    QObject::connect(&FDeadline, &QTimer::timeout, &FLoop,
                     [this] { Fail(QStringLiteral("No complete answer within %1 ms").arg(FLimits.DeadlineMs)); });
    QObject::connect(&FStopPoll, &QTimer::timeout, &FLoop, [this] {
        if (QThread::currentThread()->isInterruptionRequested())
            Fail(QStringLiteral("The download was stopped"));
    });
    FSilence.start(FLimits.InactivityMs);
    FDeadline.start(FLimits.DeadlineMs);
    FStopPoll.start(StopPollMs);
}

// One request on a new connection: straight to the server, or through a tunnel of the proxy.
void TDownloader::Start(const QUrl& Url)
{
    FUrl = Url;
    FProxy = ProxyFromEnvironment(Url.host());
    if (!FProxy.Error.isEmpty())
        return Fail(FProxy.Error);
    FTunnelled = false;
    FAnswer = std::make_unique<THttpAnswer>(FLimits.MaxBytes, FProxy.Used);
    auto& Socket = FSockets.emplace_back(std::make_unique<QSslSocket>());
    QSslSocket* S = Socket.get();
    S->setProxy(QNetworkProxy::NoProxy);
    S->setReadBufferSize(SocketBufferBytes);
    S->setPeerVerifyMode(QSslSocket::VerifyPeer);
    S->setPeerVerifyName(Url.host());
    QObject::connect(S, &QSslSocket::connected, &FLoop, [this] { Connected(); });
    QObject::connect(S, &QSslSocket::encrypted, &FLoop, [this] { Encrypted(); });
    QObject::connect(S, &QSslSocket::readyRead, &FLoop, [this] { Received(); });
    QObject::connect(S, &QSslSocket::bytesWritten, &FLoop, [this] { FSilence.start(); });
    QObject::connect(S, &QSslSocket::disconnected, &FLoop, [this] { Disconnected(); });
    QObject::connect(S, &QSslSocket::sslErrors, &FLoop, [this](const QList<QSslError>& Errors) {
        QStringList Texts;
        for (const QSslError& E : Errors)
            Texts << E.errorString();
        Fail(QStringLiteral("SSL handshake failed: ") + Texts.join(QLatin1String("; ")));
    });
    QObject::connect(S, &QSslSocket::errorOccurred, &FLoop, [this, S](QAbstractSocket::SocketError E) {
        if (E != QAbstractSocket::RemoteHostClosedError)
            Fail(S->errorString());
    });
    if (FProxy.Used)
        S->connectToHost(FProxy.Host, FProxy.Port);
    else
        S->connectToHostEncrypted(Url.host(), quint16(Url.port(443)));
}

void TDownloader::Connected()
{
    FSilence.start();
    if (!FProxy.Used)
        return;
    QByteArray Request = "CONNECT " + Authority(FUrl) + " HTTP/1.1\r\nHost: " + Authority(FUrl) + "\r\n";
    if (!FProxy.Authorization.isEmpty())
        Request += "Proxy-Authorization: " + FProxy.Authorization + "\r\n";
    Send(Request + "\r\n");
}

void TDownloader::Encrypted()
{
    FSilence.start();
    FAnswer = std::make_unique<THttpAnswer>(FLimits.MaxBytes);
    QByteArray Target = FUrl.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (Target.isEmpty())
        Target = "/";
    const QByteArray Host = FUrl.port(443) == 443 ? HostName(FUrl) : Authority(FUrl);
    Send("GET " + Target + " HTTP/1.1\r\nHost: " + Host + "\r\nUser-Agent: " +
         (GetProjectInfo(piInternalName) + u'/' + GetProjectInfo(piProductVersion)).toUtf8() +
         "\r\nAccept: */*\r\nConnection: close\r\n\r\n");
}

void TDownloader::Send(const QByteArray& Request)
{
    FSockets.back()->write(Request);
}

// Everything the socket holds is read at once and counted, so the socket never keeps more than
// its buffer and the answer never more than the bound.
void TDownloader::Received()
{
    FSilence.start();
    QSslSocket* S = FSockets.back().get();
    while (!FEnded && S->bytesAvailable() > 0) {
        const QByteArray Bytes = S->read(SocketBufferBytes);
        FReceived += Bytes.size();
        if (FReceived > FLimits.MaxReceivedBytes)
            return Fail(QStringLiteral("More than %1 bytes received").arg(FLimits.MaxReceivedBytes));
        FAnswer->Feed(Bytes);
        if (FAnswer->State() == asFailed)
            return Fail(FAnswer->Error());
        if (FAnswer->State() == asDone)
            return FTunnelled || !FProxy.Used ? Answered() : ProxyAnswered();
        // Only the body of a success is read; a redirect or a refusal is known by its head.
        if (FAnswer->State() == asBody && FAnswer->Status() != 200)
            return Answered();
    }
}

void TDownloader::Disconnected()
{
    if (FEnded)
        return;
    FAnswer->Closed();
    if (FAnswer->State() == asFailed)
        Fail(FAnswer->Error());
    else
        Answered();
}

void TDownloader::ProxyAnswered()
{
    const int Status = FAnswer->Status();
    if (Status < 200 || Status > 299)
        return Fail(QStringLiteral("The proxy refused the connection: status %1 %2")
                        .arg(Status)
                        .arg(QString::fromLatin1(FAnswer->Reason())));
    FTunnelled = true;
    FSockets.back()->startClientEncryption();
}

// The head of the server's answer has been read, and for status 200 the whole body.
void TDownloader::Answered()
{
    const int Status = FAnswer->Status();
    if (IsRedirect(Status) && !FAnswer->Header("Location").isEmpty()) {
        const QUrl Target = FUrl.resolved(QUrl::fromEncoded(FAnswer->Header("Location")));
        if (!IsHttps(Target))
            return Fail(QStringLiteral("Redirect to an address that is not https refused: ") + Target.toDisplayString());
        if (++FRedirects > FLimits.MaxRedirects)
            return Fail(QStringLiteral("More than %1 redirects").arg(FLimits.MaxRedirects));
        Retire();
        return Start(Target);
    }
    if (Status != 200)
        return Fail(QStringLiteral("HTTP status %1 %2").arg(Status).arg(QString::fromLatin1(FAnswer->Reason())));
    Succeed(FAnswer->Body());
}

// The current connection is closed without a word to the download.
void TDownloader::Retire()
{
    FSockets.back()->disconnect();
    FSockets.back()->abort();
}

void TDownloader::Succeed(const QByteArray& Data)
{
    FResult = {true, Data, {}};
    FEnded = true;
    Retire();
    FLoop.quit();
}

void TDownloader::Fail(const QString& Why)
{
    if (FEnded)
        return;
    FResult = {false, {}, Why};
    FEnded = true;
    if (!FSockets.empty())
        Retire();
    FLoop.quit();
}

} // namespace

TDownload DownloadFile(const QString& URL, const TDownloadLimits& Limits)
{
    MainLogAdd(QStringLiteral("Download file \"") + URL + u'"', mlDebug);
    const QUrl Url(URL, QUrl::StrictMode);
    if (!IsHttps(Url))
        return {false, {}, QStringLiteral("Only https addresses are downloaded")};
    TDownloader Downloader(Limits);
    return Downloader.Run(Url);
}
