// The program clock on the monotonic clock, and the millisecond clock on it.
#include "uClock.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace {

std::mutex SourceMutex;

TClockSource& Source()
{
    static TClockSource Current;
    return Current;
}

std::int64_t SteadyNanoseconds()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

// The millisecond clock is advanced on the GUI thread only; atomics let other threads read it.
std::atomic<std::uint32_t> Last{GetTickCount()};
std::atomic<std::uint32_t> Step{0};
std::atomic<std::uint32_t> Accumulated{0};

} // namespace

std::int64_t PerformanceCounter()
{
    std::lock_guard Lock(SourceMutex);
    return Source() ? Source()() : SteadyNanoseconds();
}

void SetClockSource(TClockSource NewSource)
{
    std::lock_guard Lock(SourceMutex);
    Source() = std::move(NewSource);
}

std::uint32_t GetTickCount()
{
    return std::uint32_t(PerformanceCounter() / (PerformanceFrequency / 1000));
}

std::uint32_t LastTick()
{
    return Last.load();
}

std::uint32_t LastStep()
{
    return Step.load();
}

std::uint32_t MsClock()
{
    return Accumulated.load();
}

void AdvanceMsClock(std::uint32_t MaxStep)
{
    const std::uint32_t Now = GetTickCount();
    std::uint32_t Elapsed = TimeDifference(Now, Last.exchange(Now));
    // FIXME: write "Time Lag" with the step's duration to the log at the warning level once
    // the log exists; the only caller passes no limit, so nothing is lost until then.
    if (MaxStep != 0 && Elapsed / 2 >= MaxStep)
        Elapsed = MaxStep;
    Step.store(Elapsed);
    Accumulated.fetch_add(Elapsed);
}
