// The newest-job helper: jobs overtaken while waiting never run, a running job learns that it
// is stale, and destruction waits for the running job.
#include "uNewestJob.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A job that records its name and, when asked, waits for a release and records whether it was
// made stale by then.
struct TJournal {
    std::mutex Mutex;
    std::vector<int> Ran;
    std::vector<int> Stale;
    TNewestJob::TJob Job(int Name, std::shared_future<void> Release = {})
    {
        return [this, Name, Release](const TNewestJob::TStale& IsStale) {
            if (Release.valid())
                Release.wait();
            const std::lock_guard Lock(Mutex);
            Ran.push_back(Name);
            if (IsStale())
                Stale.push_back(Name);
        };
    }
};

void WaitIdle(const TNewestJob& Jobs)
{
    for (int I = 0; I < 500 && Jobs.Busy(); ++I)
        std::this_thread::sleep_for(10ms);
}

TEST(NewestJob, OvertakenJobsAreSkippedOrMarkedStale)
{
    const struct {
        const char* Name;
        bool DropAfter;
        std::vector<int> Ran, Stale;
    } Cases[] = {
        // 1 runs while 2 and 3 are posted: 2 is replaced, 1 is told, 3 runs fresh.
        {"posts", false, {1, 3}, {1}},
        // Dropping forgets 3 and tells the running 1.
        {"drop", true, {1}, {1}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TJournal J;
        TNewestJob Jobs;
        std::promise<void> Release;
        std::atomic<bool> Started = false;
        Jobs.Post([&, Inner = J.Job(1, Release.get_future().share())](const TNewestJob::TStale& S) {
            Started = true;
            Inner(S);
        });
        for (int I = 0; I < 500 && !Started; ++I)
            std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(Started);
        Jobs.Post(J.Job(2));
        Jobs.Post(J.Job(3));
        if (C.DropAfter)
            Jobs.Drop();
        EXPECT_TRUE(Jobs.Busy());
        Release.set_value();
        WaitIdle(Jobs);
        EXPECT_FALSE(Jobs.Busy());
        EXPECT_EQ(J.Ran, C.Ran);
        EXPECT_EQ(J.Stale, C.Stale);
    }
}

TEST(NewestJob, DestructionStopsAndWaitsForTheRunningJob)
{
    std::atomic<bool> Started = false, Returned = false;
    {
        TNewestJob Jobs;
        Jobs.Post([&](const TNewestJob::TStale& Stale) {
            Started = true;
            while (!Stale())
                std::this_thread::sleep_for(1ms);
            Returned = true;
        });
        for (int I = 0; I < 500 && !Started; ++I)
            std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(Started);
    }
    EXPECT_TRUE(Returned);
}

} // namespace
