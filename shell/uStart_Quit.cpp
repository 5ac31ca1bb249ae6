// The end of the program: one request that ends every event loop, and a main window whose
// closing asks for it.
#include "uStart_Quit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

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

void ResetQuitRequest()
{
    Requested = false;
}
