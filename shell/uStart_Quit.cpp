// The end of the program: one request that ends every event loop, a main window whose closing
// asks for it, and termination signals carried to the GUI thread through a pipe.
#include "uStart_Quit.h"

#include "uLog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool Requested = false;

// Qt forgets a quit asked for while no loop runs, and lets a window refuse one: the loops are
// told to exit directly, which no window can refuse.
void EndLoops()
{
    QCoreApplication::exit(0);
}

// A closed main window ends the program even while the Results window or a message is still
// shown. Qt closes a window by sending the close event and then, when it was accepted, hiding it.
class TCloseWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        switch (Event->type()) {
        case QEvent::Close:
            FClosing = true;
            // A refused close hides nothing; the mark must not outlive it.
            QMetaObject::invokeMethod(this, [this] { FClosing = false; }, Qt::QueuedConnection);
            break;
        case QEvent::Hide:
            if (FClosing && !Event->spontaneous())
                RequestQuit();
            break;
        default: break;
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    bool FClosing = false;
};

constexpr int QuitSignals[] = {SIGTERM, SIGINT, SIGHUP};
int SignalPipe[2] = {-1, -1};
volatile sig_atomic_t SignalSeen = 0;
QPointer<QSocketNotifier> SignalNotifier;

// Only async-signal-safe calls: the byte is read on the GUI thread.
void OnQuitSignal(int Signal)
{
    if (SignalSeen) {
        ::signal(Signal, SIG_DFL);
        ::raise(Signal);
        return;
    }
    SignalSeen = Signal;
    const int SavedErrno = errno;
    const unsigned char Byte = static_cast<unsigned char>(Signal);
    [[maybe_unused]] const ssize_t Written = ::write(SignalPipe[1], &Byte, 1);
    errno = SavedErrno;
}

void SignalArrived()
{
    unsigned char Byte = 0;
    while (::read(SignalPipe[0], &Byte, 1) == 1)
        MainLogAdd(QStringLiteral("Signal SIG%1 received: the program ends.").arg(QString::fromLatin1(::sigabbrev_np(Byte))),
                   mlInformation);
    RequestQuit();
}

void SetSignalAction(void (*Handler)(int))
{
    struct sigaction Action {};
    Action.sa_handler = Handler;
    sigemptyset(&Action.sa_mask);
    Action.sa_flags = SA_RESTART;
    for (int Signal : QuitSignals)
        ::sigaction(Signal, &Action, nullptr);
}

} // namespace

void RequestQuit()
{
    Requested = true;
    EndLoops();
}

bool QuitRequested()
{
    return Requested;
}

int RunMainLoop()
{
    // The main loop clears what an earlier exit left, so the request is repeated inside it.
    if (Requested)
        QMetaObject::invokeMethod(QCoreApplication::instance(), EndLoops, Qt::QueuedConnection);
    return QCoreApplication::exec();
}

void QuitWhenClosed(QWidget* Form)
{
    if (Form)
        Form->installEventFilter(new TCloseWatch(Form));
}

void InstallQuitSignals()
{
    if (SignalNotifier || ::pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    SignalSeen = 0;
    SignalNotifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(SignalNotifier, &QSocketNotifier::activated, SignalNotifier, [] { SignalArrived(); });
    SetSignalAction(OnQuitSignal);
}

void RemoveQuitSignals()
{
    if (!SignalNotifier)
        return;
    SetSignalAction(SIG_DFL);
    delete SignalNotifier;
    for (int& End : SignalPipe) {
        ::close(End);
        End = -1;
    }
}

void ResetQuitRequest()
{
    Requested = false;
}
