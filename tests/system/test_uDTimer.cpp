// Timers on a clock moved by hand: periods of each kind, lags, the early window, activation,
// the idle pass's waits; one smoke test on the real clock and event loop. Also the clocks.
#include "../LogCapture.h"
#include "CoreTestSupport.h"
#include "uClock.h"
#include "uDTimer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <memory>

namespace {

// Clock ticks in a millisecond: the clock source counts in units of PerformanceFrequency to the
// second.
constexpr std::int64_t Ms = PerformanceFrequency / 1000;

class TTimerTest : public TCoreTest {
protected:
    // The clock is replaced before a test creates its first timer, so no timer starts on one clock
    // and goes on with another. The active flag is shared by the whole program and is set here so
    // that an earlier test cannot leave it off.
    TTimerTest()
    {
        SetClockSource([this] { return Now; });
        SetApplicationActive(true);
    }
    // The clock source holds a pointer to this fixture and must be gone before the fixture is.
    ~TTimerTest() override { SetClockSource({}); }

    // A started timer whose handler counts its events.
    std::unique_ptr<TDTimer> MakeTimer(TEventStep Step, std::uint32_t Interval)
    {
        auto Timer = std::make_unique<TDTimer>();
        Timer->SetEventStep(Step);
        Timer->SetInterval(Interval);
        Timer->OnTimer = [this](TDTimer*) { ++Events; };
        // Loaded comes last, when the step, the interval and the handler are already set.
        Timer->Loaded();
        return Timer;
    }

    // Moves the clock in steps of StepMs, with an idle pass after each.
    void Run(std::int64_t TotalMs, std::int64_t StepMs = 1)
    {
        // Needs at least one living timer, because Instance() is null without one. With the
        // default step, a pass sees the clock just 1 ms later, so no period is missed.
        for (std::int64_t T = 0; T < TotalMs; T += StepMs) {
            Now += StepMs * Ms;
            TDIdleTimer::Instance()->IdlePass();
        }
    }

    std::int64_t Now = 1000 * Ms;
    int Events = 0;
};

TEST_F(TTimerTest, FiresAtItsRateOfEveryKind)
{
    // The number means milliseconds between events for esInterval and events per second for
    // esFrequency. Thus 25 gives 40 events a second in the first case and 25 in the second, or 400
    // and 250 in the ten seconds run below.
    const struct {
        TEventStep Step;
        std::uint32_t Interval;
        int PerSecond;
    } Cases[] = {{esInterval, 25, 40}, {esFrequency, 25, 25}, {esInterval, 1000, 1}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Interval);
        Events = 0;
        const auto Timer = MakeTimer(Case.Step, Case.Interval);
        Run(10000);
        // Events come up to 20 ms early, never drifting: ten seconds hold ten seconds' worth.
        EXPECT_NEAR(Events, 10 * Case.PerSecond, 1);
        EXPECT_EQ(Timer->CurrentLags() + Timer->LagCount2, 0u);
    }
}

TEST_F(TTimerTest, IntervalsBelowTwoAreOne)
{
    TDTimer Timer;
    Timer.SetInterval(0);
    EXPECT_EQ(Timer.Interval(), 1u);
    Timer.SetEventStep(esFrequency);
    Timer.SetInterval(1);
    // One event per second, so the period is a full second of clock ticks.
    EXPECT_EQ(Timer.Period(), PerformanceFrequency);
}

TEST_F(TTimerTest, ABlockedHandlerSkipsPeriodsAndKeepsItsGrid)
{
    const auto Timer = MakeTimer(esInterval, 100);
    Run(100);
    ASSERT_EQ(Events, 1);
    std::vector<std::int64_t> Times;
    // Replaced after the first event, so Times holds just the later ones. The timer started at
    // 1000 ms and the clock jumps from 1100 to 1450: the events due at 1200, 1300 and 1400 become
    // one call with a LagCount of 3. The next is due at 1500 and covers its own period alone.
    Timer->OnTimer = [&](TDTimer* T) {
        Times.push_back(Now);
        EXPECT_EQ(T->LagCount, Times.size() == 1 ? 3u : 1u);
    };
    // The handler was held for 3.5 periods: one event covers three of them.
    Now += 350 * Ms;
    TDIdleTimer::Instance()->IdlePass();
    // Lags are the periods without an event of their own: three covered by one call make two.
    EXPECT_EQ(Timer->CurrentLags(), 2u);
    Run(200);
    ASSERT_GE(Times.size(), 2u);
    // The next event falls on the old grid (100 ms steps from the start), up to 20 ms early.
    EXPECT_GE(Times[1], 1000 * Ms + 500 * Ms - 20 * Ms);
    EXPECT_LE(Times[1], 1000 * Ms + 500 * Ms);
}

TEST_F(TTimerTest, ActiveOnlyTimersPauseWithoutACatchUpBurst)
{
    const auto Timer = MakeTimer(esInterval, 10);
    Timer->SetActiveOnly(true);
    int Activations = 0;
    Timer->OnActivate = [&](QObject*) { ++Activations; };
    Run(100);
    const int Before = Events;
    SetApplicationActive(false);
    Run(1000);
    EXPECT_EQ(Events, Before);
    SetApplicationActive(true);
    // Checked before the next idle pass: the activation event comes from within
    // SetApplicationActive.
    EXPECT_EQ(Activations, 1);
    Run(30);
    // The pause was a hundred periods long. The 30 ms after it hold three periods, and one more
    // event is allowed for the early window; a catch-up would give far more.
    EXPECT_LE(Events - Before, 4);
    EXPECT_EQ(Timer->LagCount, 1u);
}

TEST_F(TTimerTest, IdlePassWaitsHalfTheTimeLeftAndNotAtAllWithoutRunningTimers)
{
    const auto Timer = MakeTimer(esInterval, 1000);
    // Half of the 1000 ms left would be 500, so the upper limit applies. After 930 ms, 70 are left
    // and the wait is 35.
    EXPECT_EQ(TDIdleTimer::Instance()->IdlePass(), TDIdleTimer::MaxWaitMs);
    Now += 930 * Ms;
    EXPECT_EQ(TDIdleTimer::Instance()->IdlePass(), 35);
    Timer->SetEnabled(false);
    // -1 says that no timer is running, which differs from a wait of 0.
    EXPECT_EQ(TDIdleTimer::Instance()->IdlePass(), -1);
}

TEST_F(TTimerTest, AHandlerErrorIsCaughtLoggedAndTheTimerGoesOn)
{
    const TLogCapture Log;
    const auto Timer = MakeTimer(esInterval, 10);
    Timer->OnTimer = [&](TDTimer*) {
        // Counted before the throw, so Events is also the number of errors and must match the
        // logged lines one for one.
        ++Events;
        throw std::runtime_error("handler failed");
    };
    Run(50);
    EXPECT_GE(Events, 4);
    EXPECT_EQ(Log.Count("\tF\thandler failed in class 'TDTimer'"), Events);
}

TEST_F(TTimerTest, TheIdleTimerLivesWhileTimersDo)
{
    {
        TDTimer A, B;
        // The timers are listed in the order of their creation. With the last of them the idle
        // timer goes too, so its pointer must not be kept.
        EXPECT_EQ(TDIdleTimer::Instance()->Timers(), (std::vector<TDTimer*>{&A, &B}));
    }
    EXPECT_EQ(TDIdleTimer::Instance(), nullptr);
}

using RealTimeTimer = TCoreTest;

TEST_F(RealTimeTimer, RunsFromTheEventLoop)
{
    TDTimer Timer;
    Timer.SetInterval(20);
    int Events = 0;
    Timer.OnTimer = [&](TDTimer*) {
        if (++Events == 5)
            QCoreApplication::quit();
    };
    Timer.Loaded();
    QElapsedTimer Watch;
    Watch.start();
    // Ends the loop if the events never come; the count below then fails instead of the test
    // hanging.
    QTimer::singleShot(5000, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
    EXPECT_EQ(Events, 5);
    // Five periods of 20 ms are nominally 100 ms. The lower bound leaves room for events that come
    // early.
    EXPECT_GE(Watch.elapsed(), 60);
}

TEST(MillisecondClock, AdvancesByTheTimePassedAndCutsAndLogsLongSteps)
{
    const TLogCapture Log;
    std::int64_t Now = 0;
    SetClockSource([&] { return Now; });
    // Takes up the time since the last use of the clock, which ran on another source, so that the
    // steps below start from a known point.
    AdvanceMsClock(0);
    const std::uint32_t Start = MsClock();
    Now += 250 * Ms;
    AdvanceMsClock(0);
    EXPECT_EQ(LastStep(), 250u);
    Now += 500 * Ms;
    AdvanceMsClock(100);
    // The argument limits the step, with 0 for no limit: 500 ms are cut to 100, and the log names
    // the full lag.
    EXPECT_EQ(LastStep(), 100u);
    Now += 150 * Ms;
    AdvanceMsClock(100);
    // A step somewhat above the limit passes uncut and unlogged. The clock therefore moves by 250
    // + 100 + 150 = 500 ms in all.
    EXPECT_EQ(LastStep(), 150u);
    EXPECT_EQ(MsClock() - Start, 500u);
    EXPECT_EQ(Log.Count("Time Lag"), 1);
    EXPECT_TRUE(Log.Contains("\tW\tTime Lag 0:00:00.500\r\n"));
    SetClockSource({});
    // The difference holds across the wrap of the 32-bit counter: from 0xFFFFFFFE to 5 are 7
    // steps.
    EXPECT_EQ(TimeDifference(5, 0xFFFFFFFE), 7u);
}

} // namespace
