#include "uNewestJob.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

TNewestJob::TNewestJob(int Niceness) : FThread([this, Niceness] { Loop(Niceness); }) {}

TNewestJob::~TNewestJob()
{
    {
        const std::lock_guard Lock(FMutex);
        FStop = true;
        FPending = nullptr;
        ++FPosted;
    }
    FWake.notify_one();
    FThread.join();
}

void TNewestJob::Post(TJob Job)
{
    {
        const std::lock_guard Lock(FMutex);
        FPending = std::move(Job);
        ++FPosted;
    }
    FWake.notify_one();
}

void TNewestJob::Drop()
{
    const std::lock_guard Lock(FMutex);
    FPending = nullptr;
    ++FPosted;
}

bool TNewestJob::Busy() const
{
    const std::lock_guard Lock(FMutex);
    return FPending || FRunning;
}

void TNewestJob::Loop(int Niceness)
{
    // Linux gives every thread its own niceness; the window's thread keeps its own.
    if (Niceness != 0)
        setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), getpriority(PRIO_PROCESS, 0) + Niceness);
    std::unique_lock Lock(FMutex);
    for (;;) {
        FWake.wait(Lock, [this] { return FStop || FPending; });
        if (FStop)
            return;
        TJob Job = std::move(FPending);
        FPending = nullptr;
        const std::uint64_t Ticket = FPosted;
        FRunning = true;
        Lock.unlock();
        Job([this, Ticket] { return FPosted != Ticket; });
        // What the job holds is freed before the next one starts, not under the lock.
        Job = nullptr;
        Lock.lock();
        FRunning = false;
    }
}
