// The small dialogs without a mouse: Tab reaches every control and comes back, Alt and a letter
// act on their control, Enter and Escape answer as the dialog's default and cancel buttons.
#include "../KeyboardChecks.h"
#include "fFind.h"
#include "uDButton.h"
#include "uDView.h"
#include "uGColor.h"
#include "uGetInt.h"
#include "uSounds.h"
#include "uTextFilter.h"
#include "ufSounds.h"
#include "ufSysInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace KeyboardChecks;

// Drives the small dialogs through the keyboard alone, using the shared helpers to activate a
// window, find the focus and press keys. The integer and colour dialogs are shared forms fetched
// through functions and freed after each test, while the find, sounds and system info windows are
// locals of the test. Sounds are registered before a window is built and freed once the test body
// has ended.
class DialogKeys : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterSounds({"BDown", "BUp"}, true);
        // Both flags start on, so the two buttons of the sounds window start down and Alt with S
        // or M has something to release.
        SoundsEnabled = true;
        MusicEnabled = true;
    }
    void TearDown() override
    {
        FreeSounds();
        FreeGetIntForm();
        FreeGColorForm();
    }

    // The form belongs to the dialog's own unit and is gone after TearDown, so a reference to it
    // must not outlive the test.
    TfGetInt& Integer() { return *GetIntForm(); }
    TfGColor& Colour() { return *GColorForm(); }
    // The find dialog works on this filter directly. As a fixture member it is new for each test
    // and outlives the dialogs declared in the test body.
    TTextFilter Filter;
};

TEST_F(DialogKeys, TabVisitsEveryControlBothWays)
{
    TfFindDialog Find(Filter, nullptr);
    TfSounds Sounds;
    TfSysInfo SysInfo;
    // The shared forms need Start to give them a value and a range before they are shown; the
    // three local windows are ready once constructed.
    Integer().Start("Value", 50, 1, 40, 100, {});
    Colour().Start("Color", clRed, clWhite, {});
    const std::pair<const char*, QWidget*> Windows[] = {
        {"integer", &Integer()}, {"colour", &Colour()}, {"find", &Find}, {"sounds", &Sounds}, {"system info", &SysInfo},
    };
    for (const auto& [Name, Window] : Windows) {
        SCOPED_TRACE(Name);
        Activate(*Window);
        FocusSomewhere(*Window);
        ExpectTabReachesEveryControl(*Window);
        // Hidden before the next round, so that one window at a time competes for activation and
        // focus.
        Window->hide();
    }
}

TEST_F(DialogKeys, AltAndALetterActOnTheirControl)
{
    TfFindDialog Find(Filter, nullptr);
    TfSounds Sounds;
    TfGetInt& I = Integer();
    TfGColor& C = Colour();
    const struct {
        const char* Name;
        QWidget* Window;
        Qt::Key Letter;
        // Evaluated after the key press and possibly several times, so it captures by reference
        // and reads the state of the controls at that moment.
        std::function<bool()> Done;
    } Cases[] = {
        {"integer: minimum", &I, Qt::Key_M, [&] { return I.NowVal() == 1; }},
        {"integer: maximum", &I, Qt::Key_A, [&] { return I.NowVal() == 100; }},
        {"integer: default", &I, Qt::Key_D, [&] { return I.NowVal() == 40; }},
        {"integer: starting value", &I, Qt::Key_U, [&] { return I.NowVal() == 50; }},
        {"integer: the value's box", &I, Qt::Key_V, [&] { return HasFocus(I.EditInput); }},
        {"colour: green", &C, Qt::Key_G, [&] { return HasFocus(C.EditG); }},
        {"colour: saturation", &C, Qt::Key_S, [&] { return HasFocus(C.EditS); }},
        {"colour: reduced depth", &C, Qt::Key_E, [&] { return HasFocus(C.ComboBoxBitDepth); }},
        {"colour: number format", &C, Qt::Key_F, [&] { return HasFocus(C.ComboBoxNF); }},
        {"colour: default colour", &C, Qt::Key_D, [&] { return HasFocus(C.PanelDefaultColor); }},
        {"find: diacritic marks", &Find, Qt::Key_D, [&] { return !Find.cbIgnoreDiacriticMarks->isChecked(); }},
        {"find: intelligent mode", &Find, Qt::Key_I, [&] { return !Find.cbInteligentMode->isChecked(); }},
        {"find: the pattern", &Find, Qt::Key_T, [&] { return HasFocus(Find.cbPattern); }},
        {"sounds: sounds off", &Sounds, Qt::Key_S, [&] { return !Sounds.ButtonSounds->Down(); }},
        {"sounds: music off", &Sounds, Qt::Key_M, [&] { return !Sounds.ButtonMusic->Down(); }},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Puts the value back to 50 in a range of 1 to 100 with default 40; otherwise the 1 left
        // by the minimum case would carry over into the next one.
        I.Start("Value", 50, 1, 40, 100, {});
        C.Start("Color", clRed, clWhite, {});
        Activate(*Case.Window);
        // Away from the control, so that reaching it shows.
        FindDialogButton(*Case.Window, brDefault)->setFocus();
        PressAlt(Case.Letter);
        // A button pressed by its letter shows itself pressed for a moment before it acts.
        EXPECT_TRUE(QTest::qWaitFor(Case.Done, 1000));
        Case.Window->hide();
    }
}

// Escape is the cancel button of every dialog, wherever the focus is.
TEST_F(DialogKeys, EscapeCancelsTheDialog)
{
    TfSounds Sounds;
    Activate(Sounds);
    // Puts the focus in the grid, so the key has to get from there to the cancel button.
    Sounds.ListView->setFocus();
    QTest::keyClick(Focused(), Qt::Key_Escape);
    EXPECT_EQ(Sounds.ModalResult(), mrCancel) << "from the grid";

    TfFindDialog Find(Filter, nullptr);
    Activate(Find);
    // No control is focused by hand here: the text arrives only if the pattern's box has the focus
    // once the window is active. The filter follows the typing without Enter.
    QTest::keyClicks(Focused(), "wedge");
    EXPECT_EQ(Filter.Pattern(), "wedge");
    QTest::keyClick(Focused(), Qt::Key_Escape);
    EXPECT_FALSE(Find.isVisible()) << "from the pattern's box";
    EXPECT_TRUE(Filter.IsEmpty()) << "closing shows every row again";

    TfSysInfo SysInfo;
    Activate(SysInfo);
    FocusSomewhere(SysInfo);
    QTest::keyClick(Focused(), Qt::Key_Escape);
    EXPECT_FALSE(SysInfo.isVisible());
}

} // namespace
