// Ctrl+A in the edit and the memo, and the error look of an input field.
#include "uDEdit.h"
#include "uDMemo.h"

#include "uColor.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// The combination with Shift is tried first, while nothing is selected; after a successful Ctrl+A
// the old selection would hide the difference.
TEST(TDEdit, CtrlASelectsAllAndCtrlShiftADoesNot)
{
    TDEdit Edit;
    Edit.setText("field value");
    Edit.setCursorPosition(0);
    QTest::keyClick(&Edit, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(Edit.hasSelectedText());
    QTest::keyClick(&Edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Edit.selectedText(), "field value");
}

TEST(TDMemo, CtrlASelectsAllAndCtrlShiftADoesNot)
{
    TDMemo Memo;
    Memo.setPlainText("two\nlines");
    QTest::keyClick(&Memo, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(Memo.textCursor().hasSelection());
    QTest::keyClick(&Memo, Qt::Key_A, Qt::ControlModifier);
    // A text cursor reports the break between two paragraphs as U+2029 and not as a newline.
    EXPECT_EQ(Memo.textCursor().selectedText(), QString("two") + QChar(0x2029) + "lines");
}

// The error look uses grey text on a base that contrasts with it. Switching it off sets the
// standard window colours again; it does not bring back a palette the field had before.
TEST(MarkEditError, SwitchesBetweenTheErrorAndTheNormalLook)
{
    TDEdit Edit;
    MarkEditError(&Edit, true);
    EXPECT_EQ(Edit.palette().color(QPalette::Text), ColorToQColor(clGrayText));
    EXPECT_EQ(Edit.palette().color(QPalette::Base), ColorToQColor(ContrastColor(clGrayText)));
    MarkEditError(&Edit, false);
    EXPECT_EQ(Edit.palette().color(QPalette::Text), ColorToQColor(clWindowText));
    EXPECT_EQ(Edit.palette().color(QPalette::Base), ColorToQColor(clWindow));
}

}  // namespace
