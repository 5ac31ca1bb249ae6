// The image view's drag owner with real Qt events: a claimed press drags the owner's object
// instead of the picture, Escape cancels it, modifier keys reach it, and the owner's cursor
// shows where it can grab.
#include "uDImage.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int W = 200;
constexpr int H = 120;

// Claims presses inside its square and records what the view tells it.
class TRecordingOwner : public TImageDragOwner {
public:
    // Counts refused presses too, so a test can tell a press the view never offered (0) from one
    // the owner turned down (1).
    bool DragPress(QPoint P, Qt::KeyboardModifiers) override
    {
        ++Presses;
        return Square.contains(P);
    }
    void DragMove(QPoint P, Qt::KeyboardModifiers Modifiers) override { Moves.push_back({P, Modifiers}); }
    void DragEnd(bool Cancel) override { Ends.push_back(Cancel); }
    // An empty result leaves the choice of cursor to the view, which then shows its own
    // hand-scroll cursor.
    std::optional<QCursor> DragCursor(QPoint P, Qt::KeyboardModifiers) const override
    {
        return Square.contains(P) ? std::optional<QCursor>(Qt::SizeAllCursor) : std::nullopt;
    }

    // Covers pixels 50 to 69 on both axes: a press at (60, 60) is claimed, one at (150, 100) is
    // not.
    QRect Square{50, 50, 20, 20};
    int Presses = 0;
    std::vector<std::pair<QPoint, Qt::KeyboardModifiers>> Moves;
    std::vector<bool> Ends;
};

// Shows a hand-scrolled view with the recording owner attached, filled and scrolled to (100, 100),
// so each test starts from the same offset.
class ImageDrag : public testing::Test {
protected:
    void SetUp() override
    {
        Parent.setObjectName("PanelM");
        Parent.resize(W, H);
        // The parent widget owns the view and deletes it, so the fixture keeps a plain pointer.
        View = new TDImage(&Parent);
        View->setObjectName("ScrollImageM");
        View->resize(W, H);
        View->SetHandScroll(true);
        // The content is three times the view both ways, 600 x 360 against 200 x 120, so both bars
        // appear and there is room to scroll in every direction from (100, 100).
        View->OnFill = [this](QObject*) {
            View->SetUserArea(QRect(0, 0, W * 3, H * 3));
            View->Bitmap().Bar(clRed, ef16);
        };
        View->SetDragOwner(&Owner);
        Parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Parent));
        // The second fill clamps against the layout of the first.
        for (int I = 0; I < 2; ++I) {
            View->Invalidate();
            View->repaint();
        }
        // Must follow the fills, since the offset is limited by the layout they produce. Starting
        // away from zero makes an unwanted scroll visible in either direction.
        View->ScrollTo(100, 100);
    }

    // Sends the view a move with no button held, which is what makes it choose a cursor instead of
    // continuing a drag.
    void Hover(QPoint P)
    {
        QMouseEvent Event(QEvent::MouseMove, P, View->mapToGlobal(P), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(View, &Event);
    }

    QWidget Parent;
    TDImage* View = nullptr;
    TRecordingOwner Owner;
};

TEST_F(ImageDrag, ClaimedPressDragsTheOwnersObjectAndNotThePicture)
{
    QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    EXPECT_TRUE(View->OwnerDragging());
    // The view's own action stays idle while the owner drags, so the hand scroll cannot start from
    // the same press.
    EXPECT_EQ(View->MouseAction(), mwNone);
    // No threshold: the first pixel already moves the object.
    QTest::mouseMove(View, QPoint(61, 60));
    QTest::mouseMove(View, QPoint(100, 90));
    QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, QPoint(100, 90));
    ASSERT_EQ(Owner.Moves.size(), 2u);
    EXPECT_EQ(Owner.Moves[0].first, QPoint(61, 60));
    EXPECT_EQ(Owner.Moves[1].first, QPoint(100, 90));
    EXPECT_EQ(Owner.Ends, std::vector<bool>{false});
    EXPECT_FALSE(View->OwnerDragging());
    EXPECT_EQ(View->GetImageOffset(), QPoint(100, 100));
}

TEST_F(ImageDrag, UnclaimedPressScrollsByHandAsBefore)
{
    QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
    EXPECT_EQ(Owner.Presses, 1);
    EXPECT_FALSE(View->OwnerDragging());
    EXPECT_EQ(View->MouseAction(), mwScroll);
    QTest::mouseMove(View, QPoint(100, 60));
    QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, QPoint(100, 60));
    // The picture follows the hand, so the offset grows by the distance dragged left and up: 100 +
    // (150 - 100) = 150 and 100 + (100 - 60) = 140.
    EXPECT_EQ(View->GetImageOffset(), QPoint(150, 140));
    EXPECT_TRUE(Owner.Moves.empty());
    EXPECT_TRUE(Owner.Ends.empty());
}

TEST_F(ImageDrag, PressOnTheBarsIsNeverOffered)
{
    // The owner would now claim any point of the view, so a count of zero proves the bar was
    // tested before the owner was asked.
    Owner.Square = QRect(0, 0, W, H);
    QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, QPoint(W - 2, H / 2));
    QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, QPoint(W - 2, H / 2));
    EXPECT_EQ(Owner.Presses, 0);
}

TEST_F(ImageDrag, EscapeCancelsAndTheRestOfThePressDoesNothing)
{
    QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    QTest::mouseMove(View, QPoint(80, 70));
    QTest::keyClick(View, Qt::Key_Escape);
    EXPECT_EQ(Owner.Ends, std::vector<bool>{true});
    EXPECT_FALSE(View->OwnerDragging());
    QTest::mouseMove(View, QPoint(20, 20));
    QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    // Only the move to (80, 70) before Escape is recorded, and the later release adds no second
    // end.
    EXPECT_EQ(Owner.Moves.size(), 1u);
    EXPECT_EQ(Owner.Ends.size(), 1u);
    EXPECT_EQ(View->GetImageOffset(), QPoint(100, 100));
}

TEST_F(ImageDrag, ModifierKeysAreMovesAtTheSamePlace)
{
    QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    QTest::mouseMove(View, QPoint(70, 65));
    // The press carries the state from before it, as on X11.
    QTest::keyPress(View, Qt::Key_Control, Qt::NoModifier);
    QTest::keyRelease(View, Qt::Key_Control, Qt::NoModifier);
    QTest::keyClick(View, Qt::Key_A);
    QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, QPoint(70, 65));
    // One mouse move, then Control down and Control up; the A key adds nothing.
    ASSERT_EQ(Owner.Moves.size(), 3u);
    // The key event itself carried no modifier, so Control here has to come from the key that was
    // pressed.
    EXPECT_EQ(Owner.Moves[1], std::make_pair(QPoint(70, 65), Qt::KeyboardModifiers(Qt::ControlModifier)));
    EXPECT_EQ(Owner.Moves[2], std::make_pair(QPoint(70, 65), Qt::KeyboardModifiers()));
}

TEST_F(ImageDrag, CursorShowsWhatTheOwnerCanGrab)
{
    Hover({60, 60});
    EXPECT_EQ(View->cursor().shape(), Qt::SizeAllCursor);
    // Small moves count for the owner's cursor, unlike the view's own eight-pixel rule.
    Hover({45, 60});
    EXPECT_EQ(View->cursor().shape(), Qt::BitmapCursor);  // the open hand of the hand scroll
    // Only 6 pixels from the last hover at 45, yet it enters the square, whose left edge is 50.
    Hover({51, 60});
    EXPECT_EQ(View->cursor().shape(), Qt::SizeAllCursor);
    View->SetDragOwner(nullptr);
    Hover({150, 100});
    EXPECT_EQ(View->cursor().shape(), Qt::BitmapCursor);
}

}  // namespace
