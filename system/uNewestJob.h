// One helper thread that runs only the newest of the jobs handed to it, below the priority of
// the window's thread: work a newer state of the program makes useless is dropped or stopped.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

class TNewestJob {
public:
    // True once a newer job was posted or the jobs were dropped; a long job asks it now and
    // then and returns early.
    using TStale = std::function<bool()>;
    using TJob = std::function<void(const TStale& Stale)>;

    // Niceness is added to the helper thread's scheduling niceness (0 keeps the caller's).
    explicit TNewestJob(int Niceness = 10);
    // Marks the running job stale and waits for it to return.
    ~TNewestJob();
    TNewestJob(const TNewestJob&) = delete;
    TNewestJob& operator=(const TNewestJob&) = delete;

    // Replaces the job still waiting, if any, and marks the running one stale.
    void Post(TJob Job);
    // Drops the waiting job and marks the running one stale.
    void Drop();
    // A job is waiting or running.
    bool Busy() const;

private:
    void Loop(int Niceness);

    mutable std::mutex FMutex;
    std::condition_variable FWake;
    TJob FPending;
    std::atomic<std::uint64_t> FPosted{0};
    bool FRunning = false;
    bool FStop = false;
    std::thread FThread;
};
