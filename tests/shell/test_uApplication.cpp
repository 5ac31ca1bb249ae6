// Exceptions raised by event handlers reach the exception display and the program goes on.
#include "uApplication.h"

#include <QIcon>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

// Throws exceptions through RunGuarded and through TApplication::notify and checks what reaches
// the display installed with SetExceptionDisplay. The display is shared global state, so a test
// that installs one takes it out again with nullptr before its local list dies. Other tests check
// the wording built by ErrorBoxText and the application's desktop name and icon.
TEST(Application, GuardedHandlerShowsItsException)
{
    QStringList Shown;
    SetExceptionDisplay([&](const QString& M) { Shown << M; });
    bool After = false;
    // The message arrives with a full stop added, and RunGuarded has to return normally or After
    // would stay false.
    RunGuarded([] { throw std::runtime_error("Value 1001 out of range 0..1000"); });
    RunGuarded([&] { After = true; });
    SetExceptionDisplay(nullptr);
    EXPECT_EQ(Shown, QStringList{"Value 1001 out of range 0..1000."});
    EXPECT_TRUE(After);
}

TEST(Application, NamesItsDesktopEntryAndGivesWindowsTheProgramsIcon)
{
    // QApplication needs argc and argv for as long as it lives, so they are declared before App.
    int Argc = 1;
    char Name[] = "test";
    char* Argv[] = {Name, nullptr};
    TApplication App(Argc, Argv);
    SetDesktopIdentity("org.example.corvane");
    EXPECT_EQ(QGuiApplication::desktopFileName(), "org.example.corvane");
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_FALSE(QApplication::windowIcon().pixmap(32, 32).isNull()) << "the icon must be readable";
    QWidget Window;
    // A window without an icon of its own reports the application's, hence the equal cache keys.
    EXPECT_EQ(Window.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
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
    EXPECT_EQ(Shown, QStringList{"boom."});
}

TEST(Application, ErrorBoxShowsTheInnermostMessageWithItsFinalStop)
{
    // Wraps Inner in Outer as a nested exception. Both throws always happen, so the last return
    // only satisfies the compiler.
    const auto Nested = [](const char* Outer, const char* Inner) {
        try {
            try {
                throw std::runtime_error(Inner);
            } catch (...) {
                std::throw_with_nested(std::runtime_error(Outer));
            }
        } catch (const std::exception& E) {
            return ErrorBoxText(E);
        }
        return QString();
    };
    // "Value 7" gains a stop, while text ending in a stop, an exclamation mark or a bracket stays
    // as it is. Empty text stays empty, and an empty inner message falls back to the outer one.
    struct TCase {
        QString Shown, Expected;
    } Cases[] = {
        {ErrorBoxText(std::runtime_error("Value 7")), "Value 7."},
        {ErrorBoxText(std::runtime_error("Done.")), "Done."},
        {ErrorBoxText(std::runtime_error("Stop!")), "Stop!"},
        {ErrorBoxText(std::runtime_error("(see log)")), "(see log)"},
        {ErrorBoxText(std::runtime_error("")), ""},
        {Nested("Reading a.ini failed", "Disk full"), "Disk full."},
        {Nested("Reading a.ini failed", ""), "Reading a.ini failed."},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(C.Shown, C.Expected);
}

TEST(Application, AbortShowsNothing)
{
    QStringList Shown;
    SetExceptionDisplay([&](const QString& M) { Shown << M; });
    // EAbort is swallowed without a call to the display.
    RunGuarded([] { throw EAbort(); });
    SetExceptionDisplay(nullptr);
    EXPECT_TRUE(Shown.isEmpty());
}
