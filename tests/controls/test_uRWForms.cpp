// Windows, combo boxes, check boxes and menu items kept through the settings interface.
#include "uRWForms.h"

#include "uMemorySettings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QScreen>
#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Checks that widget state survives a trip through the settings: a test saves a widget, changes
// it, loads it again and compares. The last argument of the RW functions picks the direction, true
// for saving and false for loading. The fixture gives each test its own in-memory settings, so
// nothing carries over between tests. Other tests store damaged values with RWNum and expect the
// widget to stay usable.
class RWForms : public ::testing::Test {
protected:
    TMemorySettings Settings;
};

} // namespace

TEST_F(RWForms, ComboBoxesKeepIndexOrTextUnderTheirKeyWithoutSignals)
{
    // The key is the object name without its ComboBox prefix. View is not editable and keeps its
    // index; Alpha is editable and keeps its text.
    QComboBox View, Alpha;
    View.setObjectName("ComboBoxView");
    View.addItems({"Standard", "Fi", "E"});
    View.setCurrentIndex(1);
    Alpha.setObjectName("ComboBoxAlpha");
    Alpha.setEditable(true);
    Alpha.setEditText("2*15");
    RWComboBox(Settings, "Options", View, true);
    RWComboBox(Settings, "Options", Alpha, true);
    EXPECT_EQ(Settings.ReadRaw("Options", "View"), "1");
    EXPECT_EQ(Settings.ReadRaw("Options", "Alpha"), "2*15");

    View.setCurrentIndex(2);
    Alpha.setEditText("45");
    // The spies are set up after the edits above, so they count only signals sent by the loading.
    // A signal there would make handlers treat a restored value as a user's choice.
    QSignalSpy IndexSpy(&View, &QComboBox::currentIndexChanged);
    QSignalSpy TextSpy(&Alpha, &QComboBox::editTextChanged);
    RWComboBox(Settings, "Options", View, false);
    RWComboBox(Settings, "Options", Alpha, false);
    EXPECT_EQ(View.currentIndex(), 1);
    EXPECT_EQ(Alpha.currentText(), "2*15");
    EXPECT_EQ(IndexSpy.count(), 0);
    EXPECT_EQ(TextSpy.count(), 0);
}

TEST_F(RWForms, StoredIndexOutOfRangeLeavesTheBoxAsItIs)
{
    QComboBox Show;
    Show.setObjectName("ComboBoxShow");
    Show.addItems({"Spectrum", "RB"});
    Show.setCurrentIndex(1);
    // The box has two items, so only 0 and 1 are valid; with 99 it keeps its current index 1.
    int Damaged = 99;
    Settings.RWNum("Options", "Show", Damaged, true);
    RWComboBox(Settings, "Options", Show, false);
    EXPECT_EQ(Show.currentIndex(), 1);
}

TEST_F(RWForms, MenuItemCheckMarkUsesTheNameWithoutDigits)
{
    QAction Results;
    Results.setObjectName("Results1");
    Results.setCheckable(true);
    Results.setChecked(true);
    // Nothing is stored yet, so loading must leave the check mark as it is.
    RWMenuItem(Settings, "Options", Results, false);
    EXPECT_TRUE(Results.isChecked());
    Results.setChecked(false);
    RWMenuItem(Settings, "Options", Results, true);
    // The stored key is Results, although the action is named Results1.
    EXPECT_EQ(Settings.ReadRaw("Options", "Results"), "false");
    Results.setChecked(true);
    RWMenuItem(Settings, "Options", Results, false);
    EXPECT_FALSE(Results.isChecked());
}

TEST_F(RWForms, CheckBoxesKeepTheirMarkWithoutSignals)
{
    QCheckBox Case;
    Case.setObjectName("cbIgnoreCaseSensitive");
    Case.setChecked(true);
    RWCheckBox(Settings, "Options", Case, false);
    EXPECT_TRUE(Case.isChecked()) << "a missing value keeps the current mark";
    Case.setChecked(false);
    RWCheckBox(Settings, "Options", Case, true);
    // Unlike a combo box, a check box uses its whole object name as the key.
    EXPECT_EQ(Settings.ReadRaw("Options", "cbIgnoreCaseSensitive"), "false");
    Case.setChecked(true);
    QSignalSpy Spy(&Case, &QCheckBox::toggled);
    RWCheckBox(Settings, "Options", Case, false);
    EXPECT_FALSE(Case.isChecked());
    EXPECT_EQ(Spy.count(), 0);
}

TEST_F(RWForms, FormPlacementRoundTrips)
{
    QWidget Form;
    Form.setObjectName("fMain");
    Form.setMinimumSize(256, 256);
    Form.resize(700, 500);
    Form.move(30, 40);
    RWFormPos(Settings, Form, true);
    EXPECT_EQ(Settings.ReadRaw("fMain", "WindowState"), "wsNormal");
    // Moves and shrinks the form first, so that the checks below can pass only if loading really
    // restores the place and size.
    Form.resize(300, 300);
    Form.move(0, 0);
    RWFormPos(Settings, Form, false);
    EXPECT_EQ(Form.size(), QSize(700, 500));
    EXPECT_EQ(Form.pos(), QPoint(30, 40));
}

// A damaged settings file can hold any number for a place or size: the window still opens on
// the desktop, no larger than it, and no sum of the numbers overflows on the way.
TEST_F(RWForms, AbsurdPlacesAndSizesKeepTheWindowOnTheDesktop)
{
    // The extremes make a plain Left + Width overflow, as in Max + Max, which is undefined for int
    // in C++.
    constexpr int Min = std::numeric_limits<int>::min(), Max = std::numeric_limits<int>::max();
    const struct {
        int Left, Top, Width, Height;
    } Cases[] = {
        {Max, Max, Max, Max},
        {Min, Min, Max, Max},
        {Min, Max, Min, Min},
        {Max, Min, 1, Max},
        {Min, Max, 1215752191, -5},
        {Max - 10, Min + 10, 16777215, 16777216},
        {-16777216, 16777216, Max - 1, 2},
    };
    // Both states are tried because a window's frame margins are known only once it has been
    // shown.
    for (const bool Shown : {false, true})
        for (const auto& Case : Cases) {
            SCOPED_TRACE(testing::Message() << (Shown ? "shown " : "hidden ") << Case.Left << ", " << Case.Top
                                            << ", " << Case.Width << " x " << Case.Height);
            QWidget Form;
            Form.setObjectName("fMain");
            // Widths such as 1 or -5 lie below this minimum, so the window ends up larger than the
            // stored number.
            Form.setMinimumSize(256, 256);
            if (Shown)
                Form.show();
            int Left = Case.Left, Top = Case.Top, Width = Case.Width, Height = Case.Height;
            // All four numbers are written in each round, so nothing is left from the case before.
            Settings.RWNum("fMain", "Left", Left, true);
            Settings.RWNum("fMain", "Top", Top, true);
            Settings.RWNum("fMain", "Width", Width, true);
            Settings.RWNum("fMain", "Height", Height, true);
            RWFormPos(Settings, Form, false);
            const QRect Desktop = Form.screen()->availableVirtualGeometry();
            // The frame is checked, not just the client area, so title bar and borders must be on
            // the desktop too.
            const QRect Frame = Form.frameGeometry();
            EXPECT_TRUE(Desktop.contains(Frame)) << "frame " << Frame.x() << ", " << Frame.y() << ", "
                                                 << Frame.width() << " x " << Frame.height();
        }
}
