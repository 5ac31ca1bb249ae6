// The find dialog with real typing and clicks: the filter follows it, closing clears it, and
// its options are kept in the settings.
#include "fFind.h"

#include "uDButton.h"
#include "uMemorySettings.h"
#include "uTextFilter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The filter and the settings belong to the fixture, so they outlive the dialogs that the test
// bodies create on them. Updates counts the notifications the filter sends to its owner.
class FindDialog : public testing::Test {
protected:
    TTextFilter Filter;
    TMemorySettings Settings;
    int Updates = 0;

    void SetUp() override { Filter.OnUpdate = [this] { ++Updates; }; }
};

TEST_F(FindDialog, TypingAndOptionsFilterAtOnceAndCancelClears)
{
    TfFindDialog D(Filter, &Settings);
    EXPECT_EQ(D.windowTitle(), "Find Text");
    // Whole words cannot be chosen at the start, while intelligent mode is still on.
    EXPECT_FALSE(D.cbWholeWordsOnly->isEnabled());
    D.show();
    QTest::keyClicks(D.cbPattern->lineEdit(), "t i m");
    EXPECT_EQ(Filter.Pattern(), "t i m");
    // The letters match the beginnings of "this", "is" and "my" in that order.
    EXPECT_TRUE(Filter.Accept("this is my pen"));
    // Typing has already raised the count, so the click is measured from here: one click must give
    // one update.
    const int Before = Updates;
    // The click goes near the left edge, onto the box itself, because the centre of a wide check
    // box can lie outside its clickable area.
    QTest::mouseClick(D.cbInteligentMode, Qt::LeftButton, {}, QPoint(4, D.cbInteligentMode->height() / 2));
    EXPECT_FALSE(Filter.IntelligentMode());
    EXPECT_EQ(Updates, Before + 1);
    QTest::mouseClick(D.ButtonCancel, Qt::LeftButton);
    EXPECT_FALSE(D.isVisible());
    EXPECT_TRUE(Filter.IsEmpty()) << "closing shows all rows again";
    // Cancel restores the options too, not only the pattern: intelligent mode was switched off
    // above.
    EXPECT_TRUE(Filter.IntelligentMode());
}

TEST_F(FindDialog, OkKeepsThePatternInTheListAndSettingsRoundTrip)
{
    {
        // This dialog is destroyed at the end of the block, before the settings are read and a
        // second dialog is built from them.
        TfFindDialog D(Filter, &Settings);
        D.show();
        QTest::keyClicks(D.cbPattern->lineEdit(), "pen");
        D.cbIgnoreDiacriticMarks->setChecked(false);
        QTest::keyClick(D.cbPattern->lineEdit(), Qt::Key_Return);
        EXPECT_FALSE(D.isVisible()) << "Enter clicks OK";
        EXPECT_EQ(D.cbPattern->findText("pen"), 0);
    }
    EXPECT_EQ(Settings.ReadRaw("Options", "cbPattern"), "pen");
    TfFindDialog Again(Filter, &Settings);
    EXPECT_EQ(Again.cbPattern->currentText(), "pen");
    EXPECT_FALSE(Again.cbIgnoreDiacriticMarks->isChecked());
    Again.show();
    EXPECT_EQ(Filter.Pattern(), "pen") << "showing hands the dialog's options to the filter";
    EXPECT_FALSE(Filter.IgnoreDiacriticMarks());
    Again.close();
}

} // namespace
