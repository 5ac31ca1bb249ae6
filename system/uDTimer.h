// Timers stepped from the event loop against the program clock instead of system timer
// messages: in milliseconds, in events per second or as a share of processor time, optionally
// only while the application is active, with lag and load figures.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <vector>

enum TEventStep : std::uint8_t { esInterval, esFrequency, esCPU };

class TDTimer;
using TDTimerEvent = std::function<void(TDTimer* Sender)>;
// The same notification as the controls' events, so that windows can use both.
using TNotifyEvent = std::function<void(QObject* Sender)>;

// The clock read at the start of the latest timer step, and the least time left until a
// timer's next event found in the latest idle pass (both in clock counts).
std::int64_t TimerNow();
std::int64_t NextDue();

// Tells the timers that the application became active or inactive. The idle timer follows
// Qt's activation events by itself; this is for callers without them (and for tests).
void SetApplicationActive(bool Active);
bool ApplicationActive();

class TDTimer : public QObject {
public:
    // Not started: a timer built in code is started by Loaded, as one read from a form.
    explicit TDTimer(QObject* Owner = nullptr);
    ~TDTimer() override;

    // Starts the timer when Enabled; from then on setting Enabled starts and stops it.
    void Loaded();
    void Reset();

    bool ActiveOnly() const { return FActiveOnly; }
    void SetActiveOnly(bool Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    std::uint32_t Interval() const { return FInterval; }
    // Values below 2 are stored as 1.
    void SetInterval(std::uint32_t Value);
    TEventStep EventStep() const { return FEventStep; }
    void SetEventStep(TEventStep Value);
    // The measured event rate in thousandths of an event per second.
    std::int32_t FrameRate() const { return FFrameRate; }
    // The period in clock counts.
    std::int64_t Period() const { return FInterval12; }
    bool Started() const { return FInitialized; }
    // Periods skipped so far in the current second.
    std::uint32_t CurrentLags() const { return TotalLags; }
    bool Suspended() const { return FSuspended; }

    TDTimerEvent OnTimer;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;

    // Read-outs, times in clock counts.
    std::uint32_t TimerCount = 0;
    std::int64_t Clock = 0;
    std::int64_t ElapsedTime = 0;
    std::uint32_t LagCount = 0;
    std::uint32_t LagCount2 = 0;
    std::int64_t TimLeave = 0;
    std::int64_t TimSleep = 0;
    std::int64_t TimWork = 0;
    std::int64_t CPUUsage = 0;
    std::int64_t TimWork2 = 0;
    std::int64_t TimSleep2 = 0;
    std::int64_t CPUUsage2 = 0;

private:
    friend class TDIdleTimer;
    friend void SetApplicationActive(bool Active);
    void Start();
    void Stop();
    void Resume();
    void UpdatePeriod();
    void Step();
    bool Due();
    void CountEvent();
    void FireEvent();
    void Account();
    void ApplicationActivated(bool Active);

    bool FActiveOnly = false;
    bool FEnabled = true;
    bool FSuspended = false;
    bool FLoading = true;
    std::int32_t FFrameRate = 0;
    bool FInitialized = false;
    TEventStep FEventStep = esInterval;
    std::uint32_t FInterval = 1000;
    std::int64_t FInterval12 = 1;
    std::int32_t FNowFrameRate = 0;
    std::int64_t FOldTime = 0;
    std::int64_t FOldTime2 = 0;
    std::int64_t FLastLeaveTime = 0;
    std::uint32_t TotalLags = 0;
};

// The one hidden object that steps every timer from the event loop. After each pass it waits
// half the time to the next event (at most 40 ms) on a single-shot Qt timer, and it waits not
// at all while no timer runs, so an idle program uses no processor time.
class TDIdleTimer : public QObject {
public:
    static constexpr std::int64_t NoneDue = INT64_MAX;
    static constexpr int MaxWaitMs = 40;

    // The live timers in creation order; null before the first timer and after the last.
    static TDIdleTimer* Instance();
    const std::vector<TDTimer*>& Timers() const { return FTimers; }

    // One pass over the timers in order: the milliseconds to wait before the next pass, or -1
    // when no timer runs.
    int IdlePass();
    // Asks for a pass as soon as the event loop is idle.
    void Wake();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    friend class TDTimer;
    TDIdleTimer();
    ~TDIdleTimer() override;
    static void Add(TDTimer* Timer);
    static void Remove(TDTimer* Timer);
    void Pump();

    std::vector<TDTimer*> FTimers;
    QTimer FPump;
    bool FInPass = false;
};
