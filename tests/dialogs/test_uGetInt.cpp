// The integer dialog: the track bar's range, the button row, and the modal and live dialog
// driven with real keys and clicks.
#include "uGetInt.h"

#include "uDButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Tests the integer dialog, whose value is 64 bits wide while its track bar holds only an int. The
// plain tests cover the mapping between the two and the placing of the buttons. The fixture tests
// start one shared form with a value, minimum, default and maximum, then check that typing,
// buttons, bar and up-down control all lead to the same current value, and what the modal and live
// calls hand back.
TEST(TrackRangeFor, SpansEveryRangeWithoutOverflow)
{
    const struct {
        const char* Name;
        // A maximum too large for an int is cut to INT_MAX, and the bar then covers the lower part
        // of the range. A minimum that does not fit leaves nothing to show, so the bar is 0 to 0
        // and disabled. A maximum below the minimum counts as equal to it.
        qint64 Min, Max;
        TTrackRange Expected;
    } Cases[] = {
        {"small", 1, 100, {1, 100, 5, true}},
        {"one value", 5, 5, {5, 5, 1, true}},
        {"maximum below minimum", 5, 1, {5, 5, 1, true}},
        {"wider than the bar", 0, INT64_MAX, {0, INT_MAX, 53687092, true}},
        {"the whole 32-bit range", INT_MIN, INT_MAX, {INT_MIN, INT_MAX, 53687092, true}},
        {"the whole 64-bit range", INT64_MIN, INT64_MAX, {0, 0, 53687092, false}},
        {"above the bar", qint64(INT_MAX) + 1, INT64_MAX, {0, 0, 53687092, false}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const TTrackRange R = TrackRangeFor(C.Min, C.Max);
        EXPECT_EQ(R.Min, C.Expected.Min);
        EXPECT_EQ(R.Max, C.Expected.Max);
        EXPECT_EQ(R.Frequency, C.Expected.Frequency);
        EXPECT_EQ(R.Enabled, C.Expected.Enabled);
    }
    // Values beyond either end of the bar rest at that end.
    EXPECT_EQ(TrackPosition(INT64_MAX, TrackRangeFor(0, INT64_MAX)), INT_MAX);
    EXPECT_EQ(TrackPosition(-7, TrackRangeFor(1, 100)), 1);
}

TEST(AlignDialogButtons, RightToLeftSkippingHiddenOnes)
{
    QWidget Parent;
    QWidget Ok(&Parent), Cancel(&Parent), Apply(&Parent);
    // The parent is never shown, so none of the three is visible. Only the one hidden explicitly
    // may lose its place, which means isVisible() could not tell them apart.
    Apply.hide();
    AlignDialogButtons({&Ok, &Cancel, &Apply}, 335, 193);
    // Each button takes 84 pixels, 76 of width and a gap of 8, counted from the right edge: the
    // last one shown starts at 335 - 84 = 251, the one before it at 167. The top is 193 - 24 - 8 =
    // 161.
    EXPECT_EQ(Cancel.geometry(), QRect(335 - 84, 161, 76, 24));
    EXPECT_EQ(Ok.geometry(), QRect(335 - 168, 161, 76, 24));
}

class GetInt : public testing::Test {
protected:
    // One form serves the whole suite, so each test begins with Start or a call that opens the
    // dialog, and hides or closes what it showed.
    static void TearDownTestSuite() { FreeGetIntForm(); }
    TfGetInt& F = *GetIntForm();

    void Type(const QString& Text)
    {
        F.EditInput->selectAll();
        QTest::keyClick(F.EditInput, Qt::Key_Delete);
        QTest::keyClicks(F.EditInput, Text);
    }
};

TEST_F(GetInt, StartsClampedWithTheCurrentButtonOff)
{
    // The starting value of 250 is clamped to the maximum of 100, and the accelerator mark is
    // taken out of the title.
    F.Start("&Quality", 250, 1, 90, 100, {});
    EXPECT_EQ(F.NowVal(), 100);
    EXPECT_EQ(F.windowTitle(), "Quality");
    EXPECT_FALSE(F.ButtonCur->Enabled());
    EXPECT_FALSE(F.ButtonMax->Enabled());
    EXPECT_TRUE(F.ButtonMin->Enabled());
    EXPECT_EQ(F.LabelMin->text(), "1");
    EXPECT_EQ(F.LabelMax->text(), "100");
    EXPECT_EQ(F.TrackBar->value(), 100);
}

TEST_F(GetInt, TypingWordsExpressionsAndValuesOutOfRange)
{
    F.Start("Value", 50, 1, 90, 100, {});
    F.show();
    const struct {
        const char* Typed;
        qint64 Expected;
        bool Message;
    } Cases[] = {
        {"MAX", 100, false}, {"min", 1, false}, {"6*7", 42, false}, {"1000", 100, true}, {"", 100, false},
    };
    // The order matters: the empty text comes after "1000", which was clamped to 100, and shows
    // that an empty edit keeps the last value and clears the message.
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Typed);
        Type(C.Typed);
        EXPECT_EQ(F.NowVal(), C.Expected);
        EXPECT_EQ(F.TrackBar->value(), C.Expected);
        EXPECT_EQ(F.LabelNow->text(), QString::number(C.Expected));
        EXPECT_EQ(!F.EditError->toPlainText().isEmpty(), C.Message);
        EXPECT_EQ(F.EditInput->text(), C.Typed) << "the edit keeps what was typed";
    }
    F.hide();
}

// Each half of the up-down control shows an arrow pointing its way: the dark pixels of an up
// arrow widen downwards, those of a down arrow upwards.
TEST_F(GetInt, UpDownHalvesShowTheirArrows)
{
    F.Start("Value", 50, 1, 90, 100, {});
    F.show();
    const struct {
        const char* Name;
        QWidget* Button;
        bool WidensDownwards;
    } Cases[] = {{"up", F.UpButton, true}, {"down", F.DownButton, false}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Inside the frame, whose edges are dark too.
        const QImage Face = C.Button->grab().toImage();
        // A pixel near the corner, beside the arrow, gives the face's own shade, so the test holds
        // under light and dark styles of button as long as the arrow is darker by more than 60
        // grey levels.
        const int Background = qGray(Face.pixel(3, 2));
        std::vector<int> Widths;
        for (int Y = 2; Y < Face.height() - 2; ++Y) {
            int Dark = 0;
            for (int X = 2; X < Face.width() - 2; ++X)
                Dark += qGray(Face.pixel(X, Y)) < Background - 60;
            // Rows without dark pixels are left out, so the first and last entries are the arrow's
            // own top and bottom rows.
            if (Dark > 0)
                Widths.push_back(Dark);
        }
        // Stops here when nothing was found, since front() and back() need a vector that is not
        // empty.
        ASSERT_GE(Widths.size(), 2u) << "no arrow on the face";
        EXPECT_NE(Widths.front(), Widths.back());
        EXPECT_EQ(Widths.front() < Widths.back(), C.WidensDownwards);
    }
    F.hide();
}

TEST_F(GetInt, ButtonsTrackBarAndUpDown)
{
    F.Start("Value", 50, 1, 90, 100, {});
    F.show();
    QTest::mouseClick(F.ButtonDef, Qt::LeftButton);
    EXPECT_EQ(F.NowVal(), 90);
    EXPECT_EQ(F.EditInput->text(), "90");
    // Moves the bar from code; its change has to reach both the value and the edit, just as a drag
    // would.
    F.TrackBar->setValue(33);
    EXPECT_EQ(F.NowVal(), 33);
    EXPECT_EQ(F.EditInput->text(), "33");
    QTest::mouseClick(F.ButtonMax, Qt::LeftButton);
    QTest::mouseClick(F.UpButton, Qt::LeftButton);
    EXPECT_EQ(F.NowVal(), 100) << "no step beyond the maximum";
    QTest::mouseClick(F.DownButton, Qt::LeftButton);
    EXPECT_EQ(F.NowVal(), 99);
    QTest::mouseClick(F.ButtonCur, Qt::LeftButton);
    EXPECT_EQ(F.NowVal(), 50);
    F.hide();
}

TEST_F(GetInt, WideRangeEndsTheBarWhileTypingReachesTheMaximum)
{
    F.Start("Value", 0, 0, 0, INT64_MAX, {});
    // The bar ends at INT_MAX while the typed word still reaches the full 64-bit maximum, so the
    // value must not be read back from the bar.
    EXPECT_EQ(F.TrackBar->maximum(), INT_MAX);
    Type("MAX");
    EXPECT_EQ(F.NowVal(), INT64_MAX);
    EXPECT_EQ(F.TrackBar->value(), INT_MAX);
    F.Start("Value", 0, INT64_MIN, 0, INT64_MAX, {});
    EXPECT_FALSE(F.TrackBar->isEnabled());
}

TEST_F(GetInt, ModalOkWritesTheValueAndCancelLeavesIt)
{
    const struct {
        Qt::Key Key;
        bool Result;
        qint64 Value;
    } Cases[] = {{Qt::Key_Return, true, 42}, {Qt::Key_Escape, false, 7}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Key);
        qint64 Value = 7;
        // Runs inside the modal loop of GetNumber64, which otherwise would not return. Both rounds
        // type 42, and only Enter lets it replace the 7.
        QTimer::singleShot(0, [&] {
            Type("42");
            QTest::keyClick(F.EditInput, C.Key);
        });
        EXPECT_EQ(GetNumber64("Value", Value, 1, 5, 100), C.Result);
        EXPECT_EQ(Value, C.Value);
        EXPECT_FALSE(F.isVisible());
    }
}

TEST_F(GetInt, ThirtyTwoBitFormKeepsTheLowBits)
{
    qint32 Value = -5;
    QTimer::singleShot(0, [&] { QTest::keyClick(F.EditInput, Qt::Key_Return); });
    EXPECT_TRUE(GetNumber("Value", Value, -10, 0, 10));
    // A negative value has to survive the way through the 64-bit dialog and back with its sign.
    EXPECT_EQ(Value, -5);
}

TEST_F(GetInt, LiveFormAppliesEveryChangeAndCancelRestores)
{
    // The live form keeps calling the callback after GetNumber64 has returned, so this vector must
    // live until the dialog closes; both rounds close it within the test.
    std::vector<qint64> Applied;
    qint64 Value = 20;
    EXPECT_TRUE(GetNumber64("Zoom", Value, 1, 10, 100, [&](qint64 V) { Applied.push_back(V); }));
    EXPECT_TRUE(F.isVisible()) << "the live dialog does not wait";
    EXPECT_TRUE(F.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Drops whatever opening the dialog applied, so that the next entries come from typing.
    Applied.clear();
    Type("35");
    EXPECT_EQ(Applied.back(), 35);
    QTest::mouseClick(F.ButtonCancel, Qt::LeftButton);
    EXPECT_EQ(Applied.back(), 20);
    EXPECT_FALSE(F.isVisible());

    Applied.clear();
    GetNumber64("Zoom", Value, 1, 10, 100, [&](qint64 V) { Applied.push_back(V); });
    Type("44");
    // Counted just before the click, to show that OK makes no further call.
    const size_t Count = Applied.size();
    QTest::mouseClick(F.ButtonOk, Qt::LeftButton);
    EXPECT_EQ(Applied.size(), Count) << "OK keeps the last applied value";
    EXPECT_EQ(Applied.back(), 44);
    EXPECT_EQ(Value, 20);
}

} // namespace
