// Single instance: a lock file taken atomically, and a local socket on which the first instance
// receives the command lines of later starts.
#include "uCommon.h"

#include "uMsg.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

// A folder that only this user can reach and that is not a link someone else placed.
bool IsPrivateFolder(const QString& Path)
{
    struct stat Info {};
    const QByteArray Native = QFile::encodeName(Path);
    return ::lstat(Native.constData(), &Info) == 0 && S_ISDIR(Info.st_mode) &&
           Info.st_uid == ::getuid() && (Info.st_mode & 077) == 0;
}

QString FallbackFolder()
{
    const QString Path = QDir::tempPath() + QStringLiteral("/corvane-") +
                         QString::number(::getuid());
    const QByteArray Native = QFile::encodeName(Path);
    ::mkdir(Native.constData(), 0700);
    return IsPrivateFolder(Path) ? Path : QString();
}

// The lock and socket name of this program file, short enough for a socket address.
QString InstanceBaseName()
{
    const QByteArray Hash =
        QCryptographicHash::hash(ProgramFile().toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("Corvane-") + QString::fromLatin1(Hash.left(16));
}

bool PeerIsThisUser(const QLocalSocket& Socket)
{
    struct ucred Peer {};
    socklen_t Size = sizeof Peer;
    return ::getsockopt(int(Socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &Peer,
                        &Size) == 0 &&
           Peer.uid == ::getuid();
}

// The first instance: holds the lock, listens, and passes the lines on in order.
class TInstance : public QObject {
public:
    explicit TInstance(std::unique_ptr<QLockFile> Lock) : FLock(std::move(Lock)) {}

    bool Listen(const QString& Path)
    {
        QLocalServer::removeServer(Path);  // a socket left by a killed instance
        FServer.setSocketOptions(QLocalServer::UserAccessOption);
        QObject::connect(&FServer, &QLocalServer::newConnection, this, [this] { Accept(); });
        return FServer.listen(Path);
    }
    void SetHandler(std::function<void(const QString&)> Handler)
    {
        FHandler = std::move(Handler);
        while (FHandler && !FQueue.isEmpty())
            FHandler(FQueue.takeFirst());
    }

private:
    void Accept()
    {
        while (QLocalSocket* Socket = FServer.nextPendingConnection()) {
            QObject::connect(Socket, &QLocalSocket::disconnected, Socket, &QObject::deleteLater);
            if (!PeerIsThisUser(*Socket)) {
                Socket->abort();
                continue;
            }
            auto Reader = std::make_shared<THandOverReader>();
            QObject::connect(Socket, &QLocalSocket::readyRead, this,
                             [this, Socket, Reader] { Read(*Socket, *Reader); });
            // A peer that never finishes its message does not hold the connection.
            QTimer::singleShot(5000, Socket, [Socket] { Socket->abort(); });
            Read(*Socket, *Reader);
        }
    }
    void Read(QLocalSocket& Socket, THandOverReader& Reader)
    {
        if (Reader.State() != THandOverReader::hsMore)
            return;
        const THandOverReader::TState State = Reader.Feed(Socket.readAll());
        if (State == THandOverReader::hsRejected) {
            Warning(QStringLiteral("A command line of more than %1 bytes was handed over and "
                                   "ignored."),
                    {QString::number(MaxHandOverBytes)});
            Socket.abort();
        } else if (State == THandOverReader::hsDone) {
            Socket.write("\x01", 1);  // tells the sender that the line was taken
            // The handler may ask questions in a window of its own; the socket must not be
            // in use while their event loop runs.
            QMetaObject::invokeMethod(
                this, [this, Text = Reader.Text()] { Deliver(Text); }, Qt::QueuedConnection);
        }
    }
    void Deliver(const QString& CommandLine)
    {
        if (FHandler)
            FHandler(CommandLine);
        else
            FQueue << CommandLine;
    }

    std::unique_ptr<QLockFile> FLock;
    QLocalServer FServer;
    std::function<void(const QString&)> FHandler;
    QStringList FQueue;
};

std::unique_ptr<TInstance>& Instance()
{
    static std::unique_ptr<TInstance> Current;
    return Current;
}

// Waits while the first instance, which holds the lock, may still be starting its server.
bool SendToFirst(const QString& Path, const QString& CommandLine)
{
    const QByteArray Message = EncodeHandOver(CommandLine);
    if (Message.isEmpty())
        return false;
    for (int Attempt = 0; Attempt < 40; ++Attempt) {
        QLocalSocket Socket;
        Socket.connectToServer(Path);
        if (Socket.waitForConnected(500)) {
            Socket.write(Message);
            return Socket.waitForBytesWritten(2000) && Socket.waitForReadyRead(2000);
        }
        QThread::msleep(50);
    }
    return false;
}

} // namespace

QByteArray EncodeHandOver(const QString& CommandLine)
{
    const QByteArray Text = CommandLine.toUtf8();
    if (Text.size() > MaxHandOverBytes)
        return {};
    QByteArray Message(4, '\0');
    qToBigEndian(quint32(Text.size()), Message.data());
    return Message + Text;
}

THandOverReader::TState THandOverReader::Feed(QByteArrayView Bytes)
{
    if (FState != hsMore)
        return FState;
    FBuffer.append(Bytes.first(std::min<qsizetype>(Bytes.size(), 4 + MaxHandOverBytes)));
    if (FBuffer.size() < 4)
        return FState;
    const quint32 Length = qFromBigEndian<quint32>(FBuffer.constData());
    if (Length > quint32(MaxHandOverBytes)) {
        FBuffer.clear();
        return FState = hsRejected;
    }
    if (FBuffer.size() < 4 + qsizetype(Length)) {
        if (FBuffer.size() >= 4 + MaxHandOverBytes)
            FState = hsRejected;
        return FState;
    }
    FText = QString::fromUtf8(FBuffer.constData() + 4, qsizetype(Length));
    FBuffer.clear();
    return FState = hsDone;
}

QString InstanceFolder()
{
    const QString Runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!Runtime.isEmpty() && IsPrivateFolder(Runtime))
        return Runtime;
    return FallbackFolder();
}

bool InitInstance(const QString& CommandLine)
{
    const QString Folder = InstanceFolder();
    if (Folder.isEmpty()) {
        Warning(QStringLiteral("No private folder for the instance lock; another start of "
                               "the program may run beside this one."));
        return true;
    }
    const QString Base = Folder + u'/' + InstanceBaseName();
    auto Lock = std::make_unique<QLockFile>(Base + QStringLiteral(".lock"));
    Lock->setStaleLockTime(0);  // only a lock whose process is gone is stale
    if (!Lock->tryLock(0)) {
        if (Lock->error() == QLockFile::LockFailedError) {
            SendToFirst(Base + QStringLiteral(".socket"), CommandLine);
            return false;
        }
        ErrorMsg(QStringLiteral("Cannot create the instance lock %1."), {Lock->fileName()});
        return true;
    }
    auto First = std::make_unique<TInstance>(std::move(Lock));
    if (!First->Listen(Base + QStringLiteral(".socket")))
        ErrorMsg(QStringLiteral("Cannot listen for later starts of the program on %1."),
                 {Base + QStringLiteral(".socket")});
    Instance() = std::move(First);
    return true;
}

void SetInstanceHandler(std::function<void(const QString&)> Handler)
{
    if (Instance())
        Instance()->SetHandler(std::move(Handler));
}

void DoneInstance()
{
    Instance().reset();
}
