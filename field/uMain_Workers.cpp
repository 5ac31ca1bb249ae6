// Helper threads that are started once and woken for every frame, so a frame creates no thread.
#include "uMain_Workers.h"

#include <algorithm>

#include <sched.h>

int TRowWorkers::AllowedProcessors()
{
    cpu_set_t Set;
    CPU_ZERO(&Set);
    // Process id 0 means the calling thread. If the call fails, the hardware count is used, which
    // may be 0 when unknown.
    if (sched_getaffinity(0, sizeof Set, &Set) == 0)
        return std::max(1, CPU_COUNT(&Set));
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

TRowWorkers::TRowWorkers()
{
    // With 8 processors there are 7 helpers, numbered 1 to 7.
    const int Helpers = std::min(AllowedProcessors(), MaxThreads) - 1;
    for (int T = 1; T <= Helpers; ++T)
        FHelpers.emplace_back([this, T] { HelperLoop(T); });
}

TRowWorkers::~TRowWorkers()
{
    {
        const std::lock_guard Lock(FMutex);
        FStop = true;
    }
    FWake.notify_all();
    for (std::thread& Helper : FHelpers)
        Helper.join();
}

void TRowWorkers::Run(int Rows, const TRowWork& Work)
{
    if (Rows <= 0)
        return;
    {
        const std::lock_guard Lock(FMutex);
        FWork = &Work;
        FRows = Rows;
        FNextRow.store(0);
        // Every helper is counted, even one that will find no row left.
        FBusy = int(FHelpers.size());
        ++FGeneration;
    }
    FWake.notify_all();
    TakeRows(0);
    std::unique_lock Lock(FMutex);
    // Work is only referenced, so Run must not return before each helper has stopped using it.
    FDone.wait(Lock, [this] { return FBusy == 0; });
    FWork = nullptr;
}

void TRowWorkers::TakeRows(int Thread)
{
    // The atomic increment gives each row to one thread; numbers past the end just stop the loop.
    for (int Row = FNextRow.fetch_add(1); Row < FRows; Row = FNextRow.fetch_add(1))
        (*FWork)(Row, Thread);
}

void TRowWorkers::HelperLoop(int Thread)
{
    unsigned Seen = 0;
    for (;;) {
        {
            std::unique_lock Lock(FMutex);
            // Comparing generations ignores spurious wake-ups and catches a frame announced before
            // the helper slept.
            FWake.wait(Lock, [&] { return FStop || FGeneration != Seen; });
            if (FStop)
                return;
            Seen = FGeneration;
        }
        TakeRows(Thread);
        {
            const std::lock_guard Lock(FMutex);
            --FBusy;
        }
        FDone.notify_one();
    }
}
