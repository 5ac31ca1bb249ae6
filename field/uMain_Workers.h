// A fixed set of helper threads that share the rows of a frame with the calling thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class TRowWorkers {
public:
    // Work(Row, Thread): one row, on the thread with the given number (0 is the caller).
    using TRowWork = std::function<void(int Row, int Thread)>;

    // Starts one helper per further processor the process may run on (its CPU affinity), at
    // most MaxThreads - 1; they sleep between runs.
    TRowWorkers();
    ~TRowWorkers();
    TRowWorkers(const TRowWorkers&) = delete;
    TRowWorkers& operator=(const TRowWorkers&) = delete;

    // The number of threads a run uses, the caller included.
    int Threads() const { return int(FHelpers.size()) + 1; }
    // Runs Work for every row of [0, Rows), each row once; the threads take the next free row
    // until none is left. Returns when every row is done. Work must not throw.
    void Run(int Rows, const TRowWork& Work);

    // Beyond this many threads a frame is bound by the memory it writes, and a full-HD tile
    // picture (68 rows of tiles) leaves too few rows per thread to share them evenly.
    static constexpr int MaxThreads = 16;
    // The processors the calling thread may run on, at least 1.
    static int AllowedProcessors();

private:
    void HelperLoop(int Thread);
    void TakeRows(int Thread);

    std::vector<std::thread> FHelpers;
    std::mutex FMutex;
    std::condition_variable FWake;
    std::condition_variable FDone;
    const TRowWork* FWork = nullptr;
    int FRows = 0;
    std::atomic<int> FNextRow{0};
    unsigned FGeneration = 0;
    int FBusy = 0;
    bool FStop = false;
};
