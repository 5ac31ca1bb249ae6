// The image view with real Qt events: fills, bars, dragging, thumbs, arrows, wheel, keys,
// zoom, settings, the user bitmap, the clipboard and the owner's drags.
#include "uClock.h"
#include "uDImage.h"

#include "uMemorySettings.h"
#include "uReport.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

// The view's size in pixels. The expected offsets, bar positions and zooms below are worked out
// from W, H and the bar thickness E, so the contents are given as multiples of them.
constexpr int W = 200;
constexpr int H = 120;

// Shows a view inside a parent and gives it a fill handler that reports Area as the content and
// paints the whole bitmap red. A pixel that is no longer red was therefore painted by the view
// itself after the fill, which is how the tests find bars, text and frames. Fills counts the
// handler's calls.
class ImageView : public testing::Test {
protected:
    void SetUp() override
    {
        // The two object names together make the settings section PanelM.ScrollImageM that the
        // Serialize tests read and write.
        Parent.setObjectName("PanelM");
        Parent.resize(W, H);
        View = new TDImage(&Parent);
        View->setObjectName("ScrollImageM");
        View->resize(W, H);
        View->OnFill = [this](QObject*) {
            ++Fills;
            View->SetUserArea(Area);
            View->Bitmap().Bar(clRed, ef16);
        };
        Parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Parent));
        Fill();
        // Read after the first fill, which lays out the bars. The tests probe at E / 2 and step by
        // E, so a bar of a few pixels would make them meaningless.
        E = View->ScrollBars().View.ScrollBarVWidth;
        ASSERT_GT(E, 4);
    }

    // Content of the given size at zoom 1, laid out by a fill.
    void Content(int Width, int Height)
    {
        Area = QRect(0, 0, Width, Height);
        Fill();
        Fill();  // the second fill clamps against the layout of the first
    }

    // Invalidate marks the picture as outdated and repaint paints at once, so the handler has run
    // when this returns. A plain repaint without the mark need not call the handler.
    void Fill()
    {
        View->Invalidate();
        View->repaint();
    }

    // Colours are compared in the bitmap's own pixel format, so clRed has to be converted first.
    bool Red(int X, int Y) const
    {
        const TDBitmap& B = View->Bitmap();
        return *B.GetPixelAddr(X, Y) == B.ColorToRGBStack(clRed);
    }

    // Sends the event straight to the view, without the real mouse pointer. Buttons says what is
    // held during the move; a drag needs the left button here.
    void Move(QPoint P, Qt::MouseButtons Buttons = Qt::NoButton, Qt::KeyboardModifiers Mods = Qt::NoModifier)
    {
        QMouseEvent Event(QEvent::MouseMove, P, View->mapToGlobal(P), Qt::NoButton, Buttons, Mods);
        QApplication::sendEvent(View, &Event);
    }

    // Delta is in eighths of a degree, 120 to a notch, and negative turns scroll down. The event
    // always sits in the middle of the view, and the view must accept it even when it does nothing
    // with it, or the parent would get the turn too.
    void Wheel(int Delta, Qt::KeyboardModifiers Mods = Qt::NoModifier)
    {
        const QPointF P(W / 2, H / 2);
        QWheelEvent Event(P, View->mapToGlobal(P), QPoint(), QPoint(0, Delta), Qt::NoButton, Mods,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(View, &Event);
        EXPECT_TRUE(Event.isAccepted());
    }

    QWidget Parent;
    // Owned by Parent through Qt's parent and child relation, so no test deletes it.
    TDImage* View = nullptr;
    QRect Area{0, 0, 50, 40};
    int Fills = 0;
    int E = 0;  // bar thickness
};

TEST_F(ImageView, ThreeInvalidationsFillOnce)
{
    // The fixture has already filled once, so the count starts again here.
    Fills = 0;
    View->Invalidate();
    View->Invalidate();
    View->Invalidate();
    QApplication::processEvents();
    EXPECT_EQ(Fills, 1);
}

TEST_F(ImageView, BarsFollowTheContent)
{
    const struct {
        const char* Name;
        int ContentW, ContentH;
        // The bars depend on each other: a bar along one side takes E pixels from the other
        // direction. With E at 16, content 192 wide fits into 200 but not into the 184 left beside
        // a vertical bar, so being too tall brings up both bars.
        bool HBar, VBar;
    } Cases[] = {
        {"smaller", 50, 40, false, false},
        {"wider than W - VW only: no bar", W - E / 2, 40, false, false},
        {"wider than W - VW, taller than H: both", W - E / 2, H + 10, true, true},
        {"wider than W, taller than H - HH only: both", W + 50, H - E / 2, true, true},
        {"wider only", W + 50, 40, true, false},
        {"taller only", 50, H + 50, false, true},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Content(C.ContentW, C.ContentH);
        // A vertical bar narrows the picture and a horizontal one lowers it, so N and M are what
        // remains for the content.
        const int N = C.VBar ? W - E : W;
        const int M = C.HBar ? H - E : H;
        EXPECT_EQ(View->NowMaxWidth(), N);
        EXPECT_EQ(View->NowMaxHeight(), M);
        // The picture area keeps the fill's pixels; the middle line of a bar is painted over.
        for (int Y = 0; Y < M; ++Y)
            for (int X = 0; X < N; ++X)
                ASSERT_TRUE(Red(X, Y)) << X << "," << Y;
        if (C.HBar) {
            for (int X = E; X < N - E; ++X)
                ASSERT_FALSE(Red(X, H - E / 2)) << X;
            EXPECT_FALSE(Red(E / 2, H - E / 2));      // the arrows
            EXPECT_FALSE(Red(N - E / 2, H - E / 2));
        }
        if (C.VBar) {
            for (int Y = E; Y < M - E; ++Y)
                ASSERT_FALSE(Red(W - E / 2, Y)) << Y;
            EXPECT_FALSE(Red(W - E / 2, E / 2));
            EXPECT_FALSE(Red(W - E / 2, M - E / 2));
        }
    }
}

TEST_F(ImageView, ThumbIsPaintedWhereTheHitTestFindsIt)
{
    Content(4 * W, 40);
    // The offset runs from 0 to 4 W - W = 600, so 400 puts the thumb away from both ends and
    // leaves track visible on either side of it.
    View->ScrollTo(2 * W, 0);
    Fill();
    const TScrollBars& B = View->ScrollBars();
    const int Row = H - E / 2;
    // The thumb's fill is a light blue fade, unlike the grey track beside it.
    auto Blue = [&](int X) {
        const TPixel P = *View->Bitmap().GetPixelAddr(X, Row);
        // Red sits in bits 16 to 23 and blue in the low byte. A grey has equal channels and fails
        // the first condition, however bright it is.
        const int R = (P >> 16) & 0xFF, Bl = P & 0xFF;
        return Bl > R + 20 && Bl > 200;
    };
    // The probes keep 2 pixels inside and 3 outside the thumb's ends, so its border does not
    // decide the result.
    EXPECT_TRUE(Blue(B.SliderHX1 + 2));
    EXPECT_TRUE(Blue(B.SliderHX2 - 2));
    EXPECT_FALSE(Blue(B.SliderHX1 - 3));
    EXPECT_FALSE(Blue(B.SliderHX2 + 3));
    EXPECT_EQ(MouseWhereAt(B, (B.SliderHX1 + B.SliderHX2) / 2, Row), mwScrollH);
}

TEST_F(ImageView, FailingFillIsReportedAndTheBarsStillAppear)
{
    QString Reported;
    SetReportHandler([&](TMessageLevel, const QString& Text) { Reported = Text; });
    Area = QRect(0, 0, W * 3, 40);
    // The handler gives the area before it throws. The view can thus lay out its bars although no
    // picture was drawn, and the exception must not get out of the repaint.
    View->OnFill = [this](QObject*) {
        View->SetUserArea(Area);
        throw std::runtime_error("no picture");
    };
    Fill();
    // The handler refers to the local string, so it is taken off before the test ends.
    SetReportHandler({});
    EXPECT_EQ(Reported, "no picture");
    EXPECT_GT(View->ScrollBars().ScrollBarHWidth, 0);
}

TEST_F(ImageView, DragIsNotReportedBeforeEightPixels)
{
    View->SetHandScroll(true);
    Content(W * 3, H * 3);
    // Starting at 100 leaves room to scroll in both directions, so an unchanged offset cannot be
    // the work of clamping at 0.
    View->ScrollTo(100, 100);
    Fill();
    QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(View->MouseAction(), mwScroll);
    Move({57, 50}, Qt::LeftButton);
    Move({50, 43}, Qt::LeftButton);
    EXPECT_EQ(View->GetImageOffset(), QPoint(100, 100));
    // The eighth pixel starts the drag, and the distance counts from the press, not from the
    // threshold: 100 - 8 = 92. Moving the mouse right lowers the offset, as the picture follows
    // the hand. The next move, 9 right and 1 down in all, gives (91, 99).
    Move({58, 50}, Qt::LeftButton);
    EXPECT_EQ(View->GetImageOffset(), QPoint(92, 100));
    // Once moving, every pixel counts.
    Move({59, 51}, Qt::LeftButton);
    EXPECT_EQ(View->GetImageOffset(), QPoint(91, 99));
    QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, QPoint(59, 51));
    EXPECT_EQ(View->MouseAction(), mwNone);
}

TEST_F(ImageView, SmallContentDoesNotDragAndShowsTheAreaCursor)
{
    View->SetHandScroll(true);
    View->SetAreaCursor(QCursor(Qt::CrossCursor));
    Content(50, 40);
    QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    // Content that fits has nowhere to go, so the press starts no scroll even with the hand scroll
    // on, and the area cursor stays. The wide content below brings the open hand.
    EXPECT_EQ(View->MouseAction(), mwNone);
    EXPECT_EQ(View->cursor().shape(), Qt::CrossCursor);
    QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    Content(W * 3, 40);
    Move({30, 30});
    EXPECT_EQ(View->cursor().shape(), Qt::BitmapCursor);  // the open hand
    EXPECT_EQ(View->cursor().pixmap().size(), QSize(32, 32));
    EXPECT_FALSE(HandCursor(hcHandPointDown).pixmap().isNull());
}

TEST_F(ImageView, FillRateIsWrittenOnceAnIntervalIsMeasured)
{
    // A clock moved by hand, from where the monotonic clock stands.
    std::int64_t Now = PerformanceCounter();
    SetClockSource([&] { return Now; });
    // Turns milliseconds into ticks of the performance counter, as the replaced clock counts in
    // those.
    const auto Advance = [&](std::int64_t Ms) { Now += Ms * (PerformanceFrequency / 1000); };
    View->SetDrawFPS(true);
    // The millisecond clock counts from the program's start; its first second is no interval.
    AdvanceMsClock(0);
    Advance(1000);
    Fill();  // the first fill only starts the measurement
    EXPECT_EQ(View->FPS(), 0u);
    for (int Y = 0; Y < 20; ++Y)
        for (int X = 0; X < 40; ++X)
            ASSERT_TRUE(Red(X, Y));
    Advance(1050);
    Fill();
    // The clock source refers to the local Now, so the real clock is put back as soon as the last
    // fill is done.
    SetClockSource({});
    // 1000 * 1000 / 1050 is 952.38, cut to 952.
    EXPECT_EQ(View->FPS(), 952u) << "one fill in 1.05 s, in thousandths of a fill per second";
    int Written = 0;
    for (int Y = 0; Y < 20; ++Y)
        for (int X = 0; X < 40; ++X)
            Written += !Red(X, Y);
    // A handful of changed pixels is enough: how many the text covers depends on the font.
    EXPECT_GT(Written, 5);
}

TEST_F(ImageView, ThumbDragFollowsTheMouse)
{
    Content(W * 4, 40);
    const TScrollBars& B = View->ScrollBars();
    const QPoint Grab((B.SliderHX1 + B.SliderHX2) / 2, H - E / 2);
    QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, Grab);
    ASSERT_EQ(View->MouseAction(), mwScrollH);
    Move(Grab + QPoint(10, 0), Qt::LeftButton);
    // 10 pixels of track are UserWidth * 10 / T content pixels.
    const int T = W - 2 * E;
    // The thumb moves along the track between the two arrows. With E at 16 the track is 168 long,
    // and 800 * 10 / 168 = 47.6 rounds to 48.
    EXPECT_EQ(View->OfsX(), int(std::lround(4.0 * W * 10 / T)));
    QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, Grab + QPoint(10, 0));
    EXPECT_EQ(View->MouseAction(), mwNone);
}

TEST_F(ImageView, HeldArrowRepeatsOnlyWhenTheMouseWasOverIt)
{
    Content(50, H * 4);
    // The content is narrow, so there is no horizontal bar and the vertical one reaches down to
    // the corner, with its lower arrow here.
    const QPoint Arrow(W - E / 2, H - E / 2);
    // Pressed before any move reported the mouse there: nothing happens.
    QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, Arrow);
    QTest::qWait(30);
    EXPECT_EQ(View->OfsY(), 0);
    QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, Arrow);
    // The release has told the view where the mouse is. That is what makes the second press work
    // where the first did nothing.
    ASSERT_EQ(View->MouseWhere(), mwScrollVU);
    // Now the mouse is known to be over the arrow: one line at once, more after a pause.
    QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, Arrow);
    QTest::qWait(30);
    const int First = View->OfsY();
    EXPECT_GE(First, 24);  // exactly 24 unless the machine held the test up for 400 ms
    // An arrow scrolls in lines of 24 pixels, so a slow machine may see more lines but no broken
    // one.
    EXPECT_EQ(First % 24, 0);
    QTest::qWait(600);
    EXPECT_GT(View->OfsY(), First);
    QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, Arrow);
    // Read after the release; a repeat timer left running would move the offset during the wait
    // below.
    const int Stopped = View->OfsY();
    QTest::qWait(100);
    EXPECT_EQ(View->OfsY(), Stopped);
    EXPECT_EQ(View->MouseAction(), mwNone);
}

TEST_F(ImageView, HeldTrackPagesUntilTheThumbReachesThePress)
{
    Content(50, H * 10);
    const QPoint Track(W - E / 2, H - 2 * E);
    // The move to another place and then onto the track makes the view record the track as the
    // part under the mouse, which a held press needs before it does anything.
    Move({10, 10});
    Move(Track);
    ASSERT_EQ(View->MouseWhere(), mwScrollVU2);
    QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, Track);
    // Paging ends by itself while the button is still down. The loop gives it up to 100 * 20 ms =
    // 2 s, so a failure ends the test instead of hanging it.
    for (int I = 0; I < 100 && View->MouseAction() != mwNone; ++I)
        QTest::qWait(20);
    EXPECT_EQ(View->MouseAction(), mwNone);
    // Without a horizontal bar a page is the full H.
    EXPECT_EQ(View->OfsY() % H, 0);  // whole pages
    EXPECT_GT(View->OfsY(), 0);
    EXPECT_NE(MouseWhereAt(View->ScrollBars(), Track.x(), Track.y()), mwScrollVU2);
    QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, Track);
}

TEST_F(ImageView, ShiftPressOnTheTrackJumps)
{
    Content(W * 3, 40);
    const int T = W - 2 * E;
    const int X = E + T / 2;
    QTest::mousePress(View, Qt::LeftButton, Qt::ShiftModifier, QPoint(X, H - E / 2));
    // The press sits at half the track, and the offset is that share of the range W * 3 - W = 400,
    // rounded by adding half the divisor. With E at 16, T is 168 and (84 * 400 + 84) / 168 gives
    // 200.
    EXPECT_EQ(View->OfsX(), (T / 2 * (W * 3 - W) + T / 2) / T);
    QTest::mouseRelease(View, Qt::LeftButton, Qt::ShiftModifier, QPoint(X, H - E / 2));
}

TEST_F(ImageView, CtrlWheelZoomsUnlessLocked)
{
    Content(W * 3, H * 3);
    View->SetEnableZoom(true);
    int Changes = 0;
    View->OnZoomChange = [&](QObject*) { ++Changes; };
    View->SetLockZoom(true);
    Wheel(120, Qt::ControlModifier);
    EXPECT_EQ(View->Zoom(), 1.0);
    EXPECT_EQ(Changes, 0);
    View->SetLockZoom(false);
    View->SetDisplayMode(dmFitWidth);
    const double Z0 = View->Zoom();
    // Choosing the fit mode may itself report a zoom change, so the count starts again before the
    // wheel turns.
    Changes = 0;
    Wheel(120, Qt::ControlModifier);
    // A notch is a quarter of a doubling, about 1.19 times, so four notches double the zoom and a
    // notch back restores it.
    EXPECT_DOUBLE_EQ(View->Zoom(), Z0 * std::pow(2.0, 0.25));
    // The wheel has to leave the fit mode, or the next fill would fit the width again and undo the
    // step.
    EXPECT_EQ(View->DisplayMode(), dmCustom);
    EXPECT_EQ(Changes, 1);
    Wheel(-120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(View->Zoom(), Z0);
    View->SetEnableZoom(false);
    Wheel(120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(View->Zoom(), Z0);
}

TEST_F(ImageView, WheelScrollsLinesOrPages)
{
    Content(W * 10, H * 10);
    QApplication::setWheelScrollLines(3);
    Wheel(-120);
    // Three lines of 24 pixels.
    EXPECT_EQ(View->OfsY(), 72);
    Wheel(120);
    EXPECT_EQ(View->OfsY(), 0);
    Wheel(-120, Qt::ShiftModifier);  // a page per notch
    EXPECT_EQ(View->OfsY(), View->NowMaxHeight());
    Wheel(-240, Qt::ShiftModifier);
    // One page from before and two from this double notch.
    EXPECT_EQ(View->OfsY(), 3 * View->NowMaxHeight());
    // With Alt the wheel leaves the offset alone, though the event is still accepted.
    Wheel(120, Qt::AltModifier);
    EXPECT_EQ(View->OfsY(), 3 * View->NowMaxHeight());
    // Over the horizontal bar the wheel goes sideways.
    Fill();
    Move({10, 10});
    Move({W / 2, H - E / 2});
    ASSERT_TRUE(IsHorzBarPart(View->MouseWhere()));
    // The event itself lies in the middle of the picture, as Wheel sends it. Going sideways
    // therefore depends on the bar part recorded by the last move, not on the wheel's own
    // position.
    Wheel(-120);
    EXPECT_EQ(View->OfsX(), 72);
    Wheel(-120, Qt::ShiftModifier);
    EXPECT_EQ(View->OfsX(), 72 + View->NowMaxWidth());
}

TEST_F(ImageView, FineWheelTurnsAddUpToLines)
{
    Content(W * 10, H * 10);
    const struct {
        const char* Name;
        int Lines;  // per notch
        std::vector<int> Deltas;
        // A line costs 120 / Lines of turn. At three lines that is 40, so -40 moves 24 pixels; at
        // one line -40 twice makes 80 and waits. In the last case -240 goes down to 48, then three
        // times 40 add up to one line back, leaving 24.
        int Offset;
    } Cases[] = {
        {"a notch", 3, {-120}, 72},
        {"eighths of a notch", 3, std::vector<int>(8, -15), 72},
        {"thirds of a notch", 3, {-40, -40, -40}, 72},
        {"a third of a notch moves a line at three lines per notch", 3, {-40}, 24},
        {"a fraction of a line waits", 1, {-40, -40}, 0},
        {"and moves on with the next turn", 1, {-40, -40, -40}, 24},
        {"a turn back starts afresh", 1, {-100, 20, -100}, 0},
        {"up after down", 1, {-120, -120, 40, 40, 40}, 24},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        QApplication::setWheelScrollLines(C.Lines);
        Wheel(-120, Qt::ShiftModifier);  // a page: another kind of turn, so every case starts afresh
        // Undoes the page just scrolled, so that each case counts from 0.
        View->ScrollTo(0, 0);
        for (const int Delta : C.Deltas)
            Wheel(Delta);
        EXPECT_EQ(View->OfsY(), C.Offset);
    }
    // The setting belongs to the whole application and would otherwise stay at one line for the
    // tests that follow.
    QApplication::setWheelScrollLines(3);
}

TEST_F(ImageView, FineCtrlWheelTurnsZoomOneStepPerNotch)
{
    Content(W * 3, H * 3);
    View->SetEnableZoom(true);
    int Changes = 0;
    View->OnZoomChange = [&](QObject*) { ++Changes; };
    // Seven turns of 15 make 105, just short of the 120 that a step needs; the eighth completes
    // it.
    for (int I = 0; I < 7; ++I)
        Wheel(15, Qt::ControlModifier);
    EXPECT_EQ(View->Zoom(), 1.0);
    EXPECT_EQ(Changes, 0);
    Wheel(15, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(View->Zoom(), std::pow(2.0, 0.25));
    EXPECT_EQ(Changes, 1);
    // Two notches at once are two steps, back down.
    Wheel(-240, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(View->Zoom(), std::pow(2.0, -0.25));
    // Two steps from one event are reported as one change. The exponent goes from 0.25 by -0.5 to
    // -0.25.
    EXPECT_EQ(Changes, 2);
    // Shift pages add up the same way.
    Wheel(-60, Qt::ShiftModifier);
    EXPECT_EQ(View->OfsY(), 0);
    Wheel(-60, Qt::ShiftModifier);
    EXPECT_EQ(View->OfsY(), View->NowMaxHeight());
}

TEST_F(ImageView, HoveringOverTheBarsRepaintsThemWithoutAFill)
{
    Content(W * 3, H * 3);
    const TDBitmap& B = View->Bitmap();
    const QPoint Arrow(W - E / 2, E / 2);
    const QPoint Thumb(W - E / 2, (View->ScrollBars().SliderVY1 + View->ScrollBars().SliderVY2) / 2);
    // The arrow's face as it is painted; it lights up under the mouse.
    auto ArrowFace = [&] {
        // Copies the square of E x E pixels in the upper right corner, where the vertical bar has
        // its upper arrow.
        std::vector<TPixel> Face;
        for (int Y = 0; Y < E; ++Y)
            for (int X = W - E; X < W; ++X)
                Face.push_back(*B.GetPixelAddr(X, Y));
        return Face;
    };
    // The focus is settled before the cold arrow is recorded and the count is reset, so that a
    // repaint it causes falls into neither.
    View->setFocus();
    Move({10, 10});
    QApplication::processEvents();
    const std::vector<TPixel> ColdArrow = ArrowFace();
    Fills = 0;
    // The path goes on and off the arrow and the thumb and ends on the arrow, so its lit face is
    // what remains to be compared. Events are handled after each move, or the repaints would merge
    // into one.
    for (const QPoint P : {Arrow, QPoint(10, 10), Thumb, QPoint(10, 40), Arrow}) {
        Move(P);
        QApplication::processEvents();
    }
    // In these names VD is the upper arrow and VU the lower one, as the held arrow test shows.
    ASSERT_EQ(View->MouseWhere(), mwScrollVD);
    EXPECT_EQ(Fills, 0);
    EXPECT_NE(ArrowFace(), ColdArrow);
    // What was painted is exactly what a whole fill paints.
    QImage Hovered;
    // The view paints into the same bitmap again in the next fill, so the hovered state is copied
    // out first.
    B.ToBitmap(Hovered);
    Fill();
    EXPECT_EQ(Fills, 1);
    QImage Filled;
    B.ToBitmap(Filled);
    // The faces' gradients are dithered, so a repaint may differ by a step of a channel.
    int Worst = 0;
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            const QColor A = Hovered.pixelColor(X, Y), F = Filled.pixelColor(X, Y);
            Worst = std::max({Worst, std::abs(A.red() - F.red()), std::abs(A.green() - F.green()),
                              std::abs(A.blue() - F.blue())});
        }
    EXPECT_LE(Worst, 2);
    // Pressing and releasing the thumb changes the bar only, too.
    Move(Thumb);
    QApplication::processEvents();
    Fills = 0;
    QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, Thumb);
    QApplication::processEvents();
    QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, Thumb);
    QApplication::processEvents();
    EXPECT_EQ(Fills, 0);
}

TEST_F(ImageView, KeysScroll)
{
    Content(W * 10, H * 10);
    // The steps build on each other: each starts at the offset the one before it left. The
    // horizontal bar takes E from a page, so with E at 16 a page is 104, the end is 1200 - 104 =
    // 1096, and a page up from there gives 992. Up at offset 0 stays at 0.
    const struct {
        Qt::Key Key;
        QPoint Expected;
    } Steps[] = {
        {Qt::Key_Down, {0, 24}},  {Qt::Key_Right, {24, 24}}, {Qt::Key_PageDown, {24, 24 + H - E}},
        {Qt::Key_End, {24, H * 10 - (H - E)}}, {Qt::Key_PageUp, {24, H * 10 - 2 * (H - E)}},
        {Qt::Key_Home, {24, 0}}, {Qt::Key_Up, {24, 0}},      {Qt::Key_Left, {0, 0}},
    };
    for (const auto& S : Steps) {
        SCOPED_TRACE(S.Key);
        QTest::keyClick(View, S.Key);
        EXPECT_EQ(View->GetImageOffset(), S.Expected);
    }
    QTest::keyClick(View, Qt::Key_Down, Qt::ShiftModifier);  // a modifier: not a scroll key
    EXPECT_EQ(View->GetImageOffset(), QPoint(0, 0));
}

TEST_F(ImageView, PictureKeysPageAndMoveTheKeyboardCursor)
{
    Content(W * 10, H * 10);
    View->SetPictureKeys(true);
    int Moves = 0;
    View->OnKeyCursorMove = [&Moves](QObject*) { ++Moves; };
    const QPoint Middle(W / 2, H / 2);
    const struct {
        int Key;
        Qt::KeyboardModifiers Mods;
        QPoint Offset;
        // Empty until the first Ctrl and arrow press. That press just puts the cursor in the
        // middle; later ones move it by 1 pixel, or by 10 with Shift. Keys without Ctrl scroll the
        // picture and leave the cursor where it is in the view.
        std::optional<QPoint> Cursor;
    } Steps[] = {
        {Qt::Key_Down, Qt::ShiftModifier, {0, H - E}, std::nullopt},
        {Qt::Key_Right, Qt::ShiftModifier, {W - E, H - E}, std::nullopt},
        {Qt::Key_Down, Qt::NoModifier, {W - E, H - E + 24}, std::nullopt},
        {Qt::Key_Left, Qt::ControlModifier, {W - E, H - E + 24}, Middle},
        {Qt::Key_Left, Qt::ControlModifier, {W - E, H - E + 24}, Middle - QPoint(1, 0)},
        {Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, {W - E, H - E + 24}, Middle + QPoint(-1, 10)},
        {Qt::Key_Up, Qt::ShiftModifier, {W - E, 24}, Middle + QPoint(-1, 10)},
    };
    for (const auto& S : Steps) {
        SCOPED_TRACE(S.Key);
        QTest::keyClick(View, Qt::Key(S.Key), S.Mods);
        EXPECT_EQ(View->GetImageOffset(), S.Offset);
        EXPECT_EQ(View->KeyCursor(), S.Cursor);
    }
    // The three steps with Ctrl, including the one that made the cursor appear.
    EXPECT_EQ(Moves, 3);
    // 30 steps of 10 pixels are more than the way from the middle to the left edge, so the cursor
    // must stop at x 0. Its y keeps the 10 pixels gained above.
    for (int I = 0; I < 30; ++I)
        QTest::keyClick(View, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(View->KeyCursor(), QPoint(0, H / 2 + 10)) << "the cursor stays inside the view";
}

TEST_F(ImageView, TheKeyboardCursorIsACrossAndTheFocusAFrame)
{
    Content(W * 10, H * 10);
    View->SetPictureKeys(true);
    // The first press places the cross in the middle of the view without moving it.
    QTest::keyClick(View, Qt::Key_Right, Qt::ControlModifier);
    Fill();
    const TDBitmap& B = View->Bitmap();
    const auto Pixel = [&B](int X, int Y) { return *B.GetPixelAddr(X, Y); };
    // The arms are white with a black edge, so they show on light and dark pictures. They reach at
    // least 5 pixels from the middle and end before 12.
    EXPECT_EQ(Pixel(W / 2, H / 2), B.ColorToRGBStack(clWhite));
    EXPECT_EQ(Pixel(W / 2 + 5, H / 2), B.ColorToRGBStack(clWhite));
    EXPECT_EQ(Pixel(W / 2 + 5, H / 2 + 1), B.ColorToRGBStack(clBlack));
    EXPECT_TRUE(Red(W / 2 + 12, H / 2));
    View->setFocusPolicy(Qt::StrongFocus);
    // A widget has the focus only while its window is the active one.
    Parent.activateWindow();
    for (const bool Focused : {true, false}) {
        SCOPED_TRACE(Focused);
        Focused ? View->setFocus() : View->clearFocus();
        QApplication::processEvents();
        ASSERT_EQ(View->IsFocused(), Focused);
        Fill();
        EXPECT_EQ(Pixel(1, 1) == B.ColorToRGBStack(clHighlight), Focused);
        // The frame is thin: (1, 1) belongs to it and (3, 3) is picture again, with or without the
        // focus.
        EXPECT_EQ(Red(3, 3), true);
    }
}

TEST_F(ImageView, CtrlCCopiesTheBackBuffer)
{
    Content(W * 3, 40);
    // A picture left on the clipboard must not pass for the copy.
    QApplication::clipboard()->clear();
    QTest::keyClick(View, Qt::Key_C, Qt::ControlModifier);
    const QImage Image = QApplication::clipboard()->image();
    // The copy has the size of the view, not that of the wider content.
    ASSERT_EQ(Image.size(), QSize(W, H));
    EXPECT_EQ(Image.pixelColor(5, 5), QColor(255, 0, 0));
    EXPECT_NE(Image.pixelColor(W / 2, H - E / 2), QColor(255, 0, 0));  // the bar is included
}

TEST_F(ImageView, ScrollToTheSameOffsetDoesNotRepaint)
{
    Content(W * 3, H * 3);
    View->ScrollTo(10, 10);
    // The paint caused by the first scroll is handled here, before the count starts again.
    QApplication::processEvents();
    Fills = 0;
    View->ScrollTo(10, 10);
    QApplication::processEvents();
    EXPECT_EQ(Fills, 0);
}

TEST_F(ImageView, FitModesZoomAtTheFill)
{
    Area = QRect(0, 0, 100, 30);
    View->SetDisplayMode(dmFitImage);
    // The first fill tells the view the new area, and the second can fit the zoom to it.
    Fill();
    Fill();
    EXPECT_DOUBLE_EQ(View->Zoom(), 2.0);  // min(200 / 100, 120 / 30)
    View->SetDisplayMode(dmFitHeight);
    Fill();
    Fill();
    // Fitting the height makes the picture wider than the view, which brings up the horizontal bar
    // and lowers the height to fit. With E at 16 the zoom is 104 / 30, about 3.47, and the width
    // of 347 still needs the bar.
    EXPECT_DOUBLE_EQ(View->Zoom(), double(View->NowMaxHeight()) / 30);
    View->SetDisplayMode(dmCustom);
    // Fits once and leaves the mode custom, so later fills do not fit again.
    View->FitImage();
    EXPECT_DOUBLE_EQ(View->Zoom(), 2.0);
    EXPECT_EQ(View->DisplayMode(), dmCustom);
}

TEST_F(ImageView, ZoomIgnoresValuesThatAreNoZoom)
{
    View->SetZoom(0);
    View->SetZoom(-2);
    View->SetZoom(std::nan(""));
    View->SetZoom(INFINITY);
    EXPECT_EQ(View->Zoom(), 1.0);
    // Moves the zoom away from 1 first, so that the zero below has a visible effect. SetZoom
    // ignores a zero, while this method turns it into 1.
    View->ZoomAroundCenter(2);
    View->ZoomAroundCenter(0);  // a zero zoom becomes 1
    EXPECT_EQ(View->Zoom(), 1.0);
}

TEST_F(ImageView, SerializeRoundTrip)
{
    Area = QRect(0, 0, 500, 400);
    Fill();
    View->SetDisplayMode(dmFitWidth);
    // Setting a zoom does not leave the fit mode, so both a mode and a different zoom are stored.
    // The reader must return both, although a later fill will replace the zoom.
    View->SetZoom(4);
    View->ScrollTo(100, 50);
    View->SetGrate(true);
    View->SetGrateColor(0x123456);
    TMemorySettings Ini;
    View->Serialize(Ini, true);
    EXPECT_EQ(Ini.ReadRaw("PanelM.ScrollImageM", "DisplayMode"), "dmFitWidth");

    TDImage Other(&Parent);
    // The same name under the same parent leads to the same settings section.
    Other.setObjectName("ScrollImageM");
    Other.resize(W, H);
    Other.OnFill = [&](QObject*) { Other.SetUserArea(Area); };
    Other.Serialize(Ini, false);
    // Read before this view has been filled, so the stored values must come back without being
    // clamped to a content it does not know yet.
    EXPECT_EQ(Other.Zoom(), 4.0);
    EXPECT_EQ(Other.GetImageOffset(), QPoint(100, 50));
    EXPECT_EQ(Other.DisplayMode(), dmFitWidth);
    EXPECT_TRUE(Other.Grate());
    EXPECT_EQ(Other.GrateColor(), 0x123456u);
    EXPECT_TRUE(Other.Center());
    // The next fills apply the fit-width zoom again.
    Other.show();
    for (int I = 0; I < 2; ++I) {
        Other.Invalidate();
        Other.repaint();
    }
    // At this zoom the content of 500 x 400 is still taller than the view, so a vertical bar
    // stands there and the width to fit is less than W.
    EXPECT_DOUBLE_EQ(Other.Zoom(), double(Other.NowMaxWidth()) / 500);
}

// At start the offsets are read before the view has ever been laid out; they must survive the
// first fill at the real size.
TEST_F(ImageView, StoredOffsetsSurviveTheFirstLayout)
{
    // At zoom 2 the content is 2000 x 1600, larger than the view both ways, so both bars appear.
    // The largest x offset is therefore 2000 - (W - E), and -7 is raised to 0.
    const QRect Big(0, 0, 1000, 800);
    const struct {
        const char* Name;
        QPoint Stored;
        QPoint Shown;  // at zoom 2
    } Cases[] = {
        {"inside the content", {300, 200}, {300, 200}},
        {"beyond its end", {5000, -7}, {2000 - (W - E), 0}},
        {"none", {0, 0}, {0, 0}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TMemorySettings Ini;
        double Zoom = 2;
        int X = C.Stored.x(), Y = C.Stored.y();
        // RWNum writes when its last argument is true, and it takes its value from a variable,
        // hence the locals.
        Ini.RWNum("PanelM.ScrollImageM", "Zoom", Zoom, true);
        Ini.RWNum("PanelM.ScrollImageM", "OffsetX", X, true);
        Ini.RWNum("PanelM.ScrollImageM", "OffsetY", Y, true);
        // Like the main window: the user area is known only to the fill handler.
        QWidget Panel;
        Panel.setObjectName("PanelM");
        Panel.resize(W, H);
        TDImage Fresh(&Panel);
        Fresh.setObjectName("ScrollImageM");
        Fresh.resize(W, H);
        int FreshFills = 0;
        QPoint Painted;
        Fresh.OnFill = [&](QObject*) {
            ++FreshFills;
            Fresh.SetUserArea(Big);
            // Notes the offset that the handler would draw with. It has to be the clamped one
            // already, or the picture would first appear in the wrong place.
            Painted = Fresh.GetOffset();
        };
        Fresh.Serialize(Ini, false);
        Panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Panel));
        Fresh.repaint();
        EXPECT_EQ(Fresh.GetImageOffset(), C.Shown);
        EXPECT_EQ(Painted, C.Shown);
        // A second fill is allowed once the area is known, but the correction must not start a
        // chain of repaints.
        EXPECT_LE(FreshFills, 2);
        // Later fills keep it.
        Fresh.Invalidate();
        Fresh.repaint();
        EXPECT_EQ(Painted, C.Shown);
    }
}

TEST_F(ImageView, SerializeWarnsOfAZoomThatIsNoZoom)
{
    TMemorySettings Ini;
    double Bad = -3;
    Ini.RWNum("PanelM.ScrollImageM", "Zoom", Bad, true);
    QString Reported;
    SetReportHandler([&](TMessageLevel, const QString& Text) { Reported = Text; });
    View->Serialize(Ini, false);
    SetReportHandler({});
    // The bad value is reported and the zoom stays as it was.
    EXPECT_EQ(View->Zoom(), 1.0);
    EXPECT_TRUE(Reported.contains("-3"));
}

TEST_F(ImageView, LeavingClearsWhereTheMouseIs)
{
    int Left = 0;
    View->OnMouseLeave = [&](QObject*) { ++Left; };
    Content(W * 3, 40);
    Move({10, 10});
    // The mouse is put over the bar first, so that leaving has a recorded part to clear.
    Move({W / 2, H - E / 2});
    ASSERT_TRUE(IsBarPart(View->MouseWhere()));
    QEvent Leave(QEvent::Leave);
    QApplication::sendEvent(View, &Leave);
    EXPECT_EQ(View->MouseWhere(), mwNone);
    EXPECT_FALSE(View->MouseOn());
    EXPECT_EQ(Left, 1);
}

TEST_F(ImageView, CoordinatesConvertBothWays)
{
    // This constructor takes both corners as inside, so the area is 449 + 50 + 1 = 500 wide and
    // 400 high, with its corner at (-50, -20).
    Area = QRect(QPoint(-50, -20), QPoint(449, 379));
    View->SetZoom(2);
    Fill();
    View->ScrollTo(30, 10);
    const QPointF U = View->SToL({10, 4});
    // From view to content: add the offset, divide by the zoom, add the area's corner. (10 + 30) /
    // 2 - 50 = -30 and (4 + 10) / 2 - 20 = -13. The way back in GetPosY(0) is (0 + 20) * 2 - 10 =
    // 30.
    EXPECT_DOUBLE_EQ(U.x(), (10 + 30) / 2.0 - 50);
    EXPECT_DOUBLE_EQ(U.y(), (4 + 10) / 2.0 - 20);
    EXPECT_EQ(View->GetPoint(U.x(), U.y()), QPoint(10, 4));
    EXPECT_EQ(View->GetPosX(-50), -30);
    EXPECT_EQ(View->GetPosY(0), 30);
}

// The user bitmap: a 10 x 10 picture whose pixel (x, y) has the colour x + 16 y.
class UserBitmapView : public ImageView {
protected:
    void SetUp() override
    {
        ImageView::SetUp();
        // x stays below 16, so x + 16 y gives each pixel a colour of its own: (3, 2) gets 35 and
        // (2, 3) gets 50. A shifted or mirrored picture cannot pass.
        Picture.SetSize(10, 10, clBlack);
        for (int Y = 0; Y < 10; ++Y)
            for (int X = 0; X < 10; ++X)
                Picture.Bar(X, Y, X, Y, TColor(X + 16 * Y), ef16);
        // Replaces the red fill with one that just reports the area, so the picture seen is the
        // one the view draws from the user bitmap.
        View->OnFill = [this](QObject*) { View->SetUserArea(QRect(0, 0, 10, 10)); };
        View->SetEnableZoom(true);
        View->SetUserBitmap(&Picture);
    }

    TPixel Shown(int X, int Y) const { return *View->Bitmap().GetPixelAddr(X, Y); }
    TPixel Source(int X, int Y) const { return *Picture.GetPixelAddr(X, Y); }

    TDBitmap Picture;
};

TEST_F(UserBitmapView, ZoomTwoRepeatsEveryPixel)
{
    View->SetZoom(2);
    Fill();
    Fill();
    for (int Y = 0; Y < 20; ++Y)
        for (int X = 0; X < 20; ++X)
            ASSERT_EQ(Shown(X, Y), Source(X / 2, Y / 2)) << X << "," << Y;
    // The picture ends at 10 * 2 = 20, so column 20 is the first one of the background.
    EXPECT_EQ(Shown(20, 5), View->Bitmap().ColorToRGBStack(clAppWorkSpace));
    // At zoom 1 and above no reduced copy is needed and the user bitmap itself is returned.
    EXPECT_EQ(View->SmallerBitmap(), &Picture);
}

TEST_F(UserBitmapView, ZoomHalfShowsTheReducedCopy)
{
    View->SetZoom(0.5);
    Fill();
    Fill();
    // Below zoom 1 the view draws from a smaller bitmap of its own. It takes every second pixel
    // unmixed, so shown pixel (3, 1) is source pixel (6, 2).
    const TDBitmap* Reduced = View->SmallerBitmap();
    ASSERT_NE(Reduced, &Picture);
    ASSERT_NE(Reduced, nullptr);
    EXPECT_EQ(Reduced->Width(), 5);
    for (int Y = 0; Y < 5; ++Y)
        for (int X = 0; X < 5; ++X)
            ASSERT_EQ(Shown(X, Y), Source(2 * X, 2 * Y)) << X << "," << Y;
    View->SetZoom(1);
    Fill();
    EXPECT_EQ(View->SmallerBitmap(), &Picture);
}

TEST_F(UserBitmapView, GrateBlendsLinesBetweenThePixelsAtHighZoom)
{
    View->SetZoom(4);
    View->SetGrate(true);
    View->SetGrateColor(clWhite);
    Fill();
    Fill();
    // Lines at columns and rows 4, 8, ...: blended with white at 12/16, elsewhere untouched.
    EXPECT_EQ(Shown(1, 1), Source(0, 0));
    // Each source pixel covers 4 columns, so column 4 is the first of source pixel 1. The line is
    // drawn on that column, and column 5 shows the pixel unchanged.
    EXPECT_NE(Shown(4, 1), Source(1, 0));
    EXPECT_EQ(Shown(5, 1), Source(1, 0));
    EXPECT_NE(Shown(1, 8), Source(0, 2));
}

// Claims presses inside its square and records what the view tells it.
class TRecordingOwner : public TImageDragOwner {
public:
    // The answer decides who gets the press: true starts a drag of the owner's object, false
    // leaves it to the view. Refused presses are counted as well.
    bool DragPress(QPoint P, Qt::KeyboardModifiers) override
    {
        ++Presses;
        return Square.contains(P);
    }
    void DragMove(QPoint P, Qt::KeyboardModifiers Modifiers) override { Moves.push_back({P, Modifiers}); }
    void DragEnd(bool Cancel) override { Ends.push_back(Cancel); }
    // An empty result leaves the choice of cursor to the view.
    std::optional<QCursor> DragCursor(QPoint P, Qt::KeyboardModifiers) const override
    {
        return Square.contains(P) ? std::optional<QCursor>(Qt::SizeAllCursor) : std::nullopt;
    }

    QRect Square{50, 50, 20, 20};
    int Presses = 0;
    std::vector<std::pair<QPoint, Qt::KeyboardModifiers>> Moves;
    std::vector<bool> Ends;
};

// A view scrolled to (100, 100) with the hand scroll on and a drag owner set. Both could take a
// left press, so the tests can tell by the offset and the recorded calls which of them did.
class ImageDrag : public ImageView {
protected:
    void SetUp() override
    {
        ImageView::SetUp();
        View->SetHandScroll(true);
        Content(W * 3, H * 3);
        View->ScrollTo(100, 100);
        View->SetDragOwner(&Owner);
    }
    // Owner is a member of this class and is destroyed before the view in the base class, so the
    // view must let go of it first.
    void TearDown() override { View->SetDragOwner(nullptr); }

    TRecordingOwner Owner;
};

TEST_F(ImageDrag, ClaimedPressDragsTheOwnersObjectAndNotThePicture)
{
    QTest::mousePress(View, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    EXPECT_TRUE(View->OwnerDragging());
    EXPECT_EQ(View->MouseAction(), mwNone);
    // No threshold: the first pixel already moves the object.
    QTest::mouseMove(View, QPoint(61, 60));
    QTest::mouseMove(View, QPoint(100, 90));
    QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, QPoint(100, 90));
    // One call for each mouse move; neither the press nor the release adds one.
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
    // The usual hand scroll: 50 to the left and 40 up add to the offset, 100 + 50 and 100 + 40.
    EXPECT_EQ(View->GetImageOffset(), QPoint(150, 140));
    EXPECT_TRUE(Owner.Moves.empty());
    EXPECT_TRUE(Owner.Ends.empty());
}

TEST_F(ImageDrag, PressOnTheBarsIsNeverOffered)
{
    // The owner would claim a press anywhere, so a count of 0 shows that the view did not ask it.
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
    // The button is still down after Escape. This move must reach neither the owner nor the hand
    // scroll, and the release must not end the drag a second time.
    QTest::mouseMove(View, QPoint(20, 20));
    QTest::mouseRelease(View, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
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
    // One mouse move, then Ctrl going down and up. The letter key adds none.
    ASSERT_EQ(Owner.Moves.size(), 3u);
    // The key event itself came without the Ctrl modifier, so the view has to work out the new
    // state from the key.
    EXPECT_EQ(Owner.Moves[1], std::make_pair(QPoint(70, 65), Qt::KeyboardModifiers(Qt::ControlModifier)));
    EXPECT_EQ(Owner.Moves[2], std::make_pair(QPoint(70, 65), Qt::KeyboardModifiers()));
}

TEST_F(ImageDrag, CursorShowsWhatTheOwnerCanGrab)
{
    Move({60, 60});
    EXPECT_EQ(View->cursor().shape(), Qt::SizeAllCursor);
    // Small moves count for the owner's cursor, unlike the view's own eight-pixel rule.
    Move({45, 60});
    EXPECT_EQ(View->cursor().shape(), Qt::BitmapCursor);  // the open hand of the hand scroll
    Move({51, 60});
    EXPECT_EQ(View->cursor().shape(), Qt::SizeAllCursor);
    // Without an owner the view falls back to its own cursor.
    View->SetDragOwner(nullptr);
    Move({150, 100});
    EXPECT_EQ(View->cursor().shape(), Qt::BitmapCursor);
}

}  // namespace
