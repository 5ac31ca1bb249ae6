// The row workers: as many threads as the processors the process may use, every row done once.
#include "uMain_Workers.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// Runs the calling thread on the first Count of its allowed processors until destroyed.
class TAffinityLimit {
public:
    // Saves the thread's present mask before narrowing it, because the destructor needs it. The
    // loop takes the lowest-numbered allowed processors: from a mask of 2, 3 and 6 with Count 2,
    // the limited mask is 2 and 3.
    explicit TAffinityLimit(int Count)
    {
        CPU_ZERO(&FOld);
        sched_getaffinity(0, sizeof FOld, &FOld);
        cpu_set_t Limited;
        CPU_ZERO(&Limited);
        for (int C = 0, Taken = 0; C < CPU_SETSIZE && Taken < Count; ++C)
            if (CPU_ISSET(C, &FOld)) {
                CPU_SET(C, &Limited);
                ++Taken;
            }
        sched_setaffinity(0, sizeof Limited, &Limited);
    }
    ~TAffinityLimit() { sched_setaffinity(0, sizeof FOld, &FOld); }

private:
    cpu_set_t FOld;
};

} // namespace

class RowWorkersAffinity : public ::testing::TestWithParam<int> {};

TEST_P(RowWorkersAffinity, ThreadsFollowTheAllowedProcessorsAndShareEveryRowOnce)
{
    const int Allowed = TRowWorkers::AllowedProcessors();
    // A machine may allow fewer processors than the parameter asks for. With 2 allowed, the
    // parameters 2, 3 and 64 all test a limit of 2.
    const int Limit = std::min(GetParam(), Allowed);
    // Stands before Workers so that threads started later inherit the narrowed mask, and is
    // destroyed after Workers.
    const TAffinityLimit Scope(Limit);
    ASSERT_EQ(TRowWorkers::AllowedProcessors(), Limit);
    TRowWorkers Workers;
    EXPECT_EQ(Workers.Threads(), std::min(Limit, TRowWorkers::MaxThreads));
    for (int Rows : {0, 1, 7, 1080}) {
        std::vector<int> Done(std::size_t(Rows), 0);
        std::vector<int> ThreadsSeen;
        std::mutex Mutex;
        Workers.Run(Rows, [&](int Row, int Thread) {
            // The callback may run on several threads at once, and push_back on a shared vector
            // needs the lock.
            const std::lock_guard Lock(Mutex);
            ++Done[std::size_t(Row)];
            ThreadsSeen.push_back(Thread);
        });
        // Counting the entries equal to 1 catches both errors: a skipped row stays 0, a repeated
        // one reaches 2, and either lowers the count below Rows.
        EXPECT_EQ(std::count(Done.begin(), Done.end(), 1), Rows) << Rows << " rows";
        for (int Thread : ThreadsSeen)
            ASSERT_TRUE(Thread >= 0 && Thread < Workers.Threads()) << Thread;
    }
}

INSTANTIATE_TEST_SUITE_P(Processors, RowWorkersAffinity, ::testing::Values(1, 2, 3, 64));
