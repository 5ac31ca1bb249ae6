// A stored window placement held inside a screen's available area, frame included.
#include "uRWForms_Screen.h"

#include "uMemorySettings.h"
#include "uRWForms.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Checks how a stored client rectangle is moved and shrunk until it shows together with its window
// frame. The first test hands FitFrameInto plain rectangles and margins, so its results do not
// depend on the real screen. The second takes the whole path: numbers written to in-memory
// settings, read back by RWFormPos, and compared as the geometry of a real widget.
TEST(FitFrameInto, MovesAndShrinksTheLeastToShowTheWholeFrame)
{
    const QRect Available(0, 0, 1280, 1000);  // a panel takes the bottom of a 1280 x 1024 screen
    // The frame's room comes off the area first, leaving the client x 4 to 1276 and y 30 to 996. A
    // 600 wide client asked for at 1000 therefore moves to 1276 - 600 = 676, and one of 2400 x
    // 2000 shrinks to 1272 x 966.
    const QMargins Frame(4, 30, 4, 4);
    const QSize Min(256, 256);
    const struct {
        const char* Name;
        QRect Client, Expected;
        QSize Minimum;
    } Cases[] = {
        {"inside stays", {100, 100, 600, 400}, {100, 100, 600, 400}, Min},
        {"title bar above the top", {100, 10, 600, 400}, {100, 30, 600, 400}, Min},
        {"off to the right", {1000, 100, 600, 400}, {676, 100, 600, 400}, Min},
        {"off to the left", {-500, 100, 600, 400}, {4, 100, 600, 400}, Min},
        {"below the bottom", {100, 900, 600, 400}, {100, 596, 600, 400}, Min},
        {"larger than the area", {-50, -50, 2400, 2000}, {4, 30, 1272, 966}, Min},
        {"far away", {2000000000, 2000000000, 600, 400}, {676, 596, 600, 400}, Min},
        {"the minimum wins, the title bar stays", {500, 500, 800, 800}, {4, 30, 1800, 1500}, {1800, 1500}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(FitFrameInto(C.Client, Frame, Available, C.Minimum), C.Expected);
    }
    EXPECT_EQ(FitFrameInto({100, 100, 600, 400}, Frame, QRect(1280, 0, 1920, 1080), Min), QRect(1284, 100, 600, 400))
        << "a second screen's area";
}

// A place stored at another screen size, or with the title bar off the top, comes back on screen.
TEST(KeepOnScreen, AStoredPlaceOffScreenComesBackOnTheNextStart)
{
    const QRect Available = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* Name;
        int Left, Top, Width, Height;
    } Cases[] = {
        {"title bar off the top", 40, -20, 500, 300},
        {"beyond the right edge", Available.right() - 50, 40, 500, 300},
        {"larger than the screen", 0, 0, Available.width() * 2, Available.height() * 2},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TMemorySettings Settings;
        // Only the first element spells out std::pair; the list's element type is deduced from it,
        // and the bare braces convert to that type.
        for (auto [Key, Value] : {std::pair{"Left", C.Left}, {"Top", C.Top}, {"Width", C.Width}, {"Height", C.Height}})
            Settings.RWNum("fMain", Key, Value, true);
        QWidget Form;
        // Must equal the section name the numbers were stored under above.
        Form.setObjectName("fMain");
        Form.setMinimumSize(256, 256);
        RWFormPos(Settings, Form, false);
        const QRect Placed = Form.geometry();
        EXPECT_TRUE(Available.contains(Placed)) << Placed.x() << "," << Placed.y() << " " << Placed.width() << "x"
                                                << Placed.height();
    }
}

} // namespace
