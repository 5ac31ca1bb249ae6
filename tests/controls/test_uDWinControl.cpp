// The painted-control base: one fill per paint however often it was invalidated, the back
// buffer at the client size in the control's colour, the empty buffer's work-space colour.
#include "uDWinControl.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Counts its fills; optionally leaves the back buffer empty.
class TCountingControl : public TDWinControl {
public:
    using TDWinControl::TDWinControl;
    int Fills = 0;
    bool LeaveEmpty = false;

protected:
    void FillBitmap() override
    {
        TDWinControl::FillBitmap();
        ++Fills;
        if (LeaveEmpty)
            Bitmap().FreeImage();
    }
};

class WinControl : public testing::Test {
protected:
    void SetUp() override
    {
        Control.resize(10, 8);
        Control.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Control));
        QApplication::processEvents();
    }

    TCountingControl Control;
};

TEST_F(WinControl, ThreeInvalidationsFillOnce)
{
    Control.Fills = 0;
    Control.Invalidate();
    Control.Invalidate();
    Control.Invalidate();
    QApplication::processEvents();
    EXPECT_EQ(Control.Fills, 1);
    // A paint without an invalidation copies the back buffer without filling.
    Control.repaint();
    EXPECT_EQ(Control.Fills, 1);
}

TEST_F(WinControl, BackBufferIsTheClientSizeInTheControlColour)
{
    Control.SetColor(clRed);
    Control.resize(12, 5);
    Control.repaint();
    const TDBitmap& B = Control.Bitmap();
    ASSERT_EQ(B.Width(), 12);
    ASSERT_EQ(B.Height(), 5);
    for (int Y = 0; Y < 5; ++Y)
        for (int X = 0; X < 12; ++X)
            ASSERT_EQ(*B.GetPixelAddr(X, Y), B.ColorToRGBStack(clRed)) << X << "," << Y;
    // The same size again: the old content is painted over with the colour.
    Control.Bitmap().Bar(0, 0, 3, 3, clBlue, ef16);
    Control.Invalidate();
    Control.repaint();
    EXPECT_EQ(*B.GetPixelAddr(1, 1), B.ColorToRGBStack(clRed));
    EXPECT_EQ(Control.grab().toImage().pixelColor(1, 1), QColor(255, 0, 0));
}

TEST_F(WinControl, EmptyBackBufferShowsTheWorkSpaceColour)
{
    Control.LeaveEmpty = true;
    Control.Invalidate();
    const QImage Shot = Control.grab().toImage();
    EXPECT_EQ(Shot.pixelColor(0, 0), ColorToQColor(clAppWorkSpace));
    EXPECT_EQ(Shot.pixelColor(9, 7), ColorToQColor(clAppWorkSpace));
}

TEST_F(WinControl, FocusIsTracked)
{
    Control.setFocusPolicy(Qt::StrongFocus);
    Control.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Control));
    Control.setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(Control.IsFocused());
    Control.clearFocus();
    QApplication::processEvents();
    EXPECT_FALSE(Control.IsFocused());
}

TEST(ParentColor, TakesTheNearestOwnersColour)
{
    TCountingControl Outer;
    Outer.SetColor(clGreen);
    QWidget Panel(&Outer);
    TCountingControl Inner(&Panel);
    EXPECT_EQ(Inner.Color(), clBtnFace);
    Inner.SetParentColor(true);
    EXPECT_EQ(Inner.Color(), clGreen);
    Inner.SetColor(clYellow);  // an own colour ends the parent's
    EXPECT_FALSE(Inner.ParentColor());
    EXPECT_EQ(Inner.Color(), clYellow);
    QWidget Lonely;
    TCountingControl Orphan(&Lonely);
    Orphan.SetParentColor(true);
    EXPECT_EQ(Orphan.Color(), clBtnFace);
}

}  // namespace
