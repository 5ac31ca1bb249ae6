// The timer steps and the idle pump that drives them.
#include "uDTimer.h"

#include "uClock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QtDebug>
#include <algorithm>
#include <exception>

namespace {

// GUI thread only, as the timers themselves.
std::int64_t GTimerNow = 0;
std::int64_t GNextDue = TDIdleTimer::NoneDue;
bool GActive = true;
TDIdleTimer* GIdleTimer = nullptr;

std::int64_t RoundDiv64(std::int64_t A, std::int64_t B)
{
    return A >= 0 ? (A + B / 2) / B : (A - B / 2) / B;
}

// An event may come this early; the schedule still advances in whole periods.
constexpr std::int64_t EarlyCounts = (PerformanceFrequency * 40 + 1000) / 2000;

} // namespace

std::int64_t TimerNow()
{
    return GTimerNow;
}

std::int64_t NextDue()
{
    return GNextDue;
}

bool ApplicationActive()
{
    return GActive;
}

void SetApplicationActive(bool Active)
{
    GActive = Active;
    if (!GIdleTimer)
        return;
    const std::vector<TDTimer*> Timers = GIdleTimer->Timers();
    for (TDTimer* Timer : Timers)
        Timer->ApplicationActivated(Active);
    // The pump may have stopped while the timers were suspended, so resuming them is not enough.
    if (Active)
        GIdleTimer->Wake();
}

TDTimer::TDTimer(QObject* Owner) : QObject(Owner)
{
    TDIdleTimer::Add(this);
    TimLeave = PerformanceCounter();
}

TDTimer::~TDTimer()
{
    TDIdleTimer::Remove(this);
    Stop();
}

void TDTimer::Loaded()
{
    FLoading = false;
    if (FEnabled)
        Start();
}

void TDTimer::Reset()
{
    FFrameRate = FNowFrameRate = 0;
    FOldTime = FOldTime2 = 0;
    FLastLeaveTime = PerformanceCounter();
    TotalLags = 0;
    TimerCount = LagCount = LagCount2 = 0;
    Clock = ElapsedTime = TimLeave = TimSleep = TimWork = CPUUsage = TimWork2 = TimSleep2 = CPUUsage2 = 0;
}

// Before Loaded the value is just stored. Setting true on a running timer restarts it and clears
// its figures.
void TDTimer::SetEnabled(bool Value)
{
    FEnabled = Value;
    if (FLoading)
        return;
    if (Value)
        Start();
    else
        Stop();
}

void TDTimer::SetActiveOnly(bool Value)
{
    FActiveOnly = Value;
    if (!FInitialized)
        return;
    if (Value && !GActive)
        FSuspended = true;
    else if (!Value && FSuspended)
        Resume();
}

void TDTimer::SetInterval(std::uint32_t Value)
{
    FInterval = std::max<std::uint32_t>(Value, 1);
    UpdatePeriod();
}

void TDTimer::SetEventStep(TEventStep Value)
{
    FEventStep = Value;
    UpdatePeriod();
}

// An interval of 250 ms gives 250,000,000 counts and a frequency of 50 gives 20,000,000. The esCPU
// value is a placeholder that Step replaces.
void TDTimer::UpdatePeriod()
{
    switch (FEventStep) {
    case esInterval: FInterval12 = RoundDiv64(std::int64_t(FInterval) * PerformanceFrequency, 1000); break;
    case esFrequency: FInterval12 = RoundDiv64(PerformanceFrequency, FInterval); break;
    case esCPU: FInterval12 = FInterval; break;
    }
    // A frequency above 2,000,000,000 rounds to 0, and CountEvent divides by the period.
    FInterval12 = std::max<std::int64_t>(FInterval12, 1);
}

void TDTimer::Start()
{
    // Resume must come after Reset, which zeroes FOldTime; with that zero the first Step would see
    // the whole clock reading as elapsed time.
    Stop();
    Reset();
    UpdatePeriod();
    if (FActiveOnly && !GActive)
        FSuspended = true;
    else
        Resume();
    FInitialized = true;
    if (GIdleTimer)
        GIdleTimer->Wake();
}

void TDTimer::Stop()
{
    if (!FInitialized)
        return;
    FSuspended = true;
    FInitialized = false;
}

// A fresh schedule: time spent suspended does not count as lag.
void TDTimer::Resume()
{
    FOldTime = FOldTime2 = PerformanceCounter();
    FSuspended = false;
}

void TDTimer::ApplicationActivated(bool Active)
{
    if (Active && OnActivate)
        OnActivate(this);
    if (!Active && OnDeactivate)
        OnDeactivate(this);
    if (!FInitialized || !FActiveOnly)
        return;
    if (Active)
        Resume();
    else
        FSuspended = true;
}

void TDTimer::Step()
{
    if (!FEnabled || !FInitialized || (FSuspended && FActiveOnly))
        return;
    GTimerNow = PerformanceCounter();
    TimSleep = GTimerNow - TimLeave;
    ElapsedTime = GTimerNow - FOldTime;
    // The period follows the last handler's run time: 2 ms of work at an Interval of 10 (percent)
    // gives 2,000,000 * 100 / 10 counts, a 20 ms period. Before the first event TimWork is 0, so
    // the period is 1 and the timer fires at once.
    if (FEventStep == esCPU)
        FInterval12 = std::max<std::int64_t>((100 * TimWork + FInterval / 2) / FInterval, 1);
    if (Due()) {
        CountEvent();
        FireEvent();
        Account();
    }
    // After an event Account has moved GTimerNow to the end of the handler, so a slow handler can
    // make this zero or negative, which IdlePass answers with no wait.
    GNextDue = std::min(GNextDue, FOldTime + FInterval12 - GTimerNow);
}

// With 20 ms of tolerance a 100 ms period fires from 80 ms on. FOldTime then moves to 100 ms,
// ahead of the clock, and the test for a positive ElapsedTime keeps short periods from firing
// again before that point.
bool TDTimer::Due()
{
    return ElapsedTime > 0 && ElapsedTime + EarlyCounts >= FInterval12;
}

// Missed periods are skipped, not replayed.
void TDTimer::CountEvent()
{
    ++FNowFrameRate;
    if (GTimerNow - FOldTime2 >= PerformanceFrequency) {
        FFrameRate = std::int32_t(RoundDiv64(std::int64_t(FNowFrameRate) * PerformanceFrequency * 1000,
                                             GTimerNow - FOldTime2));
        FNowFrameRate = 0;
        FOldTime2 = GTimerNow;
    }
    // With a 100 ms period and 350 ms elapsed LagCount is 3, two periods count as lag and FOldTime
    // advances 300 ms, so the remaining 50 ms count towards the next event. An early event would
    // divide to 0 and is raised to 1.
    LagCount = std::uint32_t(std::max<std::int64_t>(ElapsedTime / FInterval12, 1));
    if (LagCount > 1)
        TotalLags += LagCount - 1;
    FOldTime += std::int64_t(LagCount) * FInterval12;
    Clock += ElapsedTime + std::int64_t(LagCount) * FInterval12;
    ElapsedTime = GTimerNow - FLastLeaveTime;
    FLastLeaveTime = GTimerNow;
}

// A throwing handler must not end the pass: the error is logged, Account still runs and the
// remaining timers get their step.
void TDTimer::FireEvent()
{
    if (!OnTimer)
        return;
    // FIXME: hand the error to the log's exception entry once the log exists.
    try {
        OnTimer(this);
    } catch (const std::exception& Error) {
        qWarning("TDTimer %s: %s", qPrintable(objectName()), Error.what());
    } catch (...) {
        qWarning("TDTimer %s: unknown error", qPrintable(objectName()));
    }
}

void TDTimer::Account()
{
    TimLeave = PerformanceCounter();
    TimWork = TimLeave - GTimerNow;
    GTimerNow = TimLeave;
    if (TimWork + TimSleep > 0)
        CPUUsage = RoundDiv64(TimWork * 1000, TimWork + TimSleep);
    TimWork2 += TimWork;
    TimSleep2 += TimSleep;
    if (TimWork2 + TimSleep2 >= PerformanceFrequency) {
        CPUUsage2 = RoundDiv64(TimWork2 * 1000, TimWork2 + TimSleep2);
        LagCount2 = TotalLags;
        TotalLags = 0;
        TimWork2 = TimSleep2 = 0;
    }
    ++TimerCount;
}

TDIdleTimer::TDIdleTimer()
{
    FPump.setSingleShot(true);
    FPump.setTimerType(Qt::PreciseTimer);
    connect(&FPump, &QTimer::timeout, this, &TDIdleTimer::Pump);
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

TDIdleTimer::~TDIdleTimer()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

TDIdleTimer* TDIdleTimer::Instance()
{
    return GIdleTimer;
}

void TDIdleTimer::Add(TDTimer* Timer)
{
    if (!GIdleTimer)
        GIdleTimer = new TDIdleTimer;
    GIdleTimer->FTimers.push_back(Timer);
}

void TDIdleTimer::Remove(TDTimer* Timer)
{
    if (!GIdleTimer)
        return;
    auto& Timers = GIdleTimer->FTimers;
    Timers.erase(std::remove(Timers.begin(), Timers.end(), Timer), Timers.end());
    // During a pass the object has to outlive its last timer, because IdlePass is still running on
    // it and disposes of it itself.
    if (Timers.empty() && !GIdleTimer->FInPass) {
        delete GIdleTimer;
        GIdleTimer = nullptr;
    }
}

int TDIdleTimer::IdlePass()
{
    GNextDue = NoneDue;
    FInPass = true;
    // A handler may destroy timers: the list is walked by position and read afresh each time.
    for (std::size_t I = 0; I < FTimers.size(); ++I)
        FTimers[I]->Step();
    FInPass = false;
    if (FTimers.empty()) {
        GIdleTimer = nullptr;
        // Deletion is deferred, since Pump and the signal of the member FPump may still be on the
        // call stack.
        deleteLater();
        return -1;
    }
    if (GNextDue == NoneDue)
        return -1;
    if (GNextDue <= 0)
        return 0;
    // 30 ms left gives a 15 ms wait, 1 ms is raised from 0 to 1, and 100 ms is cut from 50 to 40.
    return int(std::clamp<std::int64_t>(GNextDue * 500 / PerformanceFrequency, 1, MaxWaitMs));
}

void TDIdleTimer::Wake()
{
    FPump.start(0);
}

void TDIdleTimer::Pump()
{
    const int Wait = IdlePass();
    if (Wait >= 0)
        FPump.start(Wait);
}

// Installed on the application, the filter sees the events of other objects too, hence the Watched
// test; false lets each event go on to its receiver.
bool TDIdleTimer::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == QCoreApplication::instance() &&
        (Event->type() == QEvent::ApplicationActivate || Event->type() == QEvent::ApplicationDeactivate))
        SetApplicationActive(Event->type() == QEvent::ApplicationActivate);
    return false;
}
