// Self-freeing worker threads and their registry.
#include "uNewThread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSemaphore>
#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr int AnswerPollMs = 50;

std::mutex RegistryMutex;
std::vector<QThread*> Workers;

void Unregister(QThread* Worker)
{
    std::lock_guard Lock(RegistryMutex);
    Workers.erase(std::remove(Workers.begin(), Workers.end(), Worker), Workers.end());
}

} // namespace

TNewThread::TNewThread(TExecuteProcedure Procedure) : ExecuteProcedure(std::move(Procedure)) {}

void TNewThread::run()
{
    if (ExecuteProcedure)
        ExecuteProcedure();
}

void StartWorker(QThread* Worker)
{
    {
        std::lock_guard Lock(RegistryMutex);
        Workers.push_back(Worker);
    }
    // Direct: the registry forgets the worker on its own thread as soon as it ends.
    QObject::connect(Worker, &QThread::finished, Worker, [Worker] { Unregister(Worker); }, Qt::DirectConnection);
    QObject::connect(Worker, &QThread::finished, Worker, &QObject::deleteLater);
    Worker->start();
}

void RunInThread(TExecuteProcedure Proc)
{
    StartWorker(new TNewThread(std::move(Proc)));
}

int LiveWorkers()
{
    std::lock_guard Lock(RegistryMutex);
    return int(Workers.size());
}

int ShutdownWorkers(int TimeoutMs)
{
    std::vector<QThread*> Running;
    {
        std::lock_guard Lock(RegistryMutex);
        Running = Workers;
    }
    // Only the GUI thread's event loop frees finished workers, and it is not running here, so
    // every worker in the copy stays valid while it is waited for.
    for (QThread* Worker : Running)
        Worker->requestInterruption();
    const QDeadlineTimer Deadline(TimeoutMs);
    int Stuck = 0;
    for (QThread* Worker : Running) {
        // A joined worker is freed now; its pending deleteLater goes with it.
        if (Worker->wait(Deadline))
            delete Worker;
        else
            ++Stuck;
    }
    return Stuck;
}

bool AskOnGuiThread(const std::function<bool()>& Question)
{
    QCoreApplication* App = QCoreApplication::instance();
    if (!App || QThread::currentThread() == App->thread())
        return Question();
    // Shared with the GUI thread, which may answer after the worker has given up.
    struct TAnswer {
        QSemaphore Ready;
        bool Value = false;
    };
    auto Answer = std::make_shared<TAnswer>();
    QMetaObject::invokeMethod(App, [Answer, Question] {
        Answer->Value = Question();
        Answer->Ready.release();
    }, Qt::QueuedConnection);
    while (!Answer->Ready.tryAcquire(1, AnswerPollMs))
        if (QThread::currentThread()->isInterruptionRequested())
            return false;
    return Answer->Value;
}
