// Worker threads that free themselves when done, and the registry through which shutdown
// stops and joins the ones still running, so that none outlives the objects it uses.
#pragma once

#include <QThread>
#include <functional>

using TExecuteProcedure = std::function<void()>;

// Runs ExecuteProcedure once on its own thread and frees itself afterwards. The procedure
// handles its own errors; it may watch QThread::currentThread()->isInterruptionRequested()
// to end early at shutdown.
class TNewThread : public QThread {
public:
    explicit TNewThread(TExecuteProcedure Procedure);
    TExecuteProcedure ExecuteProcedure;

protected:
    void run() override;
};

// Starts Proc on a new TNewThread.
void RunInThread(TExecuteProcedure Proc);

// Registers a started worker until its run ends; StartWorker starts it and sees to its
// freeing (at once when it has ended, else when it ends).
void StartWorker(QThread* Worker);
// Asks every live worker to stop, waits for them up to TimeoutMs in all and frees those that
// ended; answers how many are still running after that. GUI thread only.
int ShutdownWorkers(int TimeoutMs);
// The workers now running.
int LiveWorkers();

// Runs Question on the GUI thread and answers its result; a worker waits for the answer but
// gives up with false when asked to stop. Called on the GUI thread it runs at once.
bool AskOnGuiThread(const std::function<bool()>& Question);
