// Exceptions raised by event handlers reach the exception display and the program goes on.
#include "uApplication.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(Application, GuardedHandlerShowsItsException)
{
    QStringList Shown;
    SetExceptionDisplay([&](const QString& M) { Shown << M; });
    bool After = false;
    RunGuarded([] { throw std::runtime_error("Value 1001 out of range 0..1000"); });
    RunGuarded([&] { After = true; });
    SetExceptionDisplay(nullptr);
    EXPECT_EQ(Shown, QStringList{"Value 1001 out of range 0..1000"});
    EXPECT_TRUE(After);
}

TEST(Application, ExceptionReachingTheEventLoopIsShownNotFatal)
{
    int Argc = 1;
    char Name[] = "test";
    char* Argv[] = {Name, nullptr};
    TApplication App(Argc, Argv);
    QStringList Shown;
    SetExceptionDisplay([&](const QString& M) { Shown << M; });

    struct TThrowing : QObject {
        bool event(QEvent*) override { throw std::runtime_error("boom"); }
    } Thrower;
    QEvent Event(QEvent::User);
    EXPECT_FALSE(App.notify(&Thrower, &Event));
    SetExceptionDisplay(nullptr);
    EXPECT_EQ(Shown, QStringList{"boom"});
}
