// Scroll-bar geometry of the image view: thumbs, part rectangles and the hit test.
#include "uDImage_Bars.h"

#include <gtest/gtest.h>

namespace {

const TViewMetrics View{200, 100, 16, 16};

TScrollBars Bars(int ContentW, int ContentH, QPoint Offset)
{
    const TImageLayout L = ComputeLayout(QRect(0, 0, ContentW, ContentH), 1.0, View);
    return PlaceScrollBars(L, View, Offset);
}

TEST(PlaceScrollBars, HorizontalThumbFollowsTheOffset)
{
    // N = 200, track 168, thumb 200 * 168 / 400 = 84.
    const struct {
        int Offset, X1, X2;
    } Cases[] = {{0, 16, 99}, {100, 58, 141}, {200, 100, 183}, {999, 100, 183}, {-5, 16, 99}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Offset);
        const TScrollBars B = Bars(400, 50, {C.Offset, 0});
        EXPECT_EQ(B.ScrollBarHWidth, 200);
        EXPECT_EQ(B.ScrollBarVHeight, 0);
        EXPECT_EQ(B.SliderHX1, C.X1);
        EXPECT_EQ(B.SliderHX2, C.X2);
    }
}

TEST(PlaceScrollBars, VerticalThumbTruncates)
{
    // M = 100, track 68, thumb 100 * 68 / 300 = 22; offset 100: 46 * 100 / 200 = 23.
    const struct {
        int Offset, Y1, Y2;
    } Cases[] = {{0, 16, 37}, {100, 39, 60}, {199, 61, 82}, {200, 62, 83}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Offset);
        const TScrollBars B = Bars(100, 300, {0, C.Offset});
        EXPECT_EQ(B.ScrollBarVHeight, 100);
        EXPECT_EQ(B.ScrollBarHWidth, 0);
        EXPECT_EQ(B.SliderVY1, C.Y1);
        EXPECT_EQ(B.SliderVY2, C.Y2);
    }
}

TEST(PlaceScrollBars, LongContentKeepsAThumbOfHalfABar)
{
    const TScrollBars B = Bars(1000000, 50, {0, 0});
    EXPECT_EQ(B.SliderHX2 - B.SliderHX1 + 1, 8);
}

TEST(PlaceScrollBars, NoBarWithoutRoomForItsArrows)
{
    const TViewMetrics Narrow{30, 100, 16, 16};
    const TImageLayout L = ComputeLayout(QRect(0, 0, 400, 50), 1.0, Narrow);
    ASSERT_EQ(L.HType, 1);
    const TScrollBars B = PlaceScrollBars(L, Narrow, {0, 0});
    EXPECT_EQ(B.ScrollBarHWidth, 0);
    EXPECT_EQ(MouseWhereAt(B, 2, 95), mwScroll);
}

TEST(MouseWhereAt, PartsOfBothBars)
{
    // Both bars: N = 184, M = 84; horizontal thumb 184 * 152 / 400 = 69 at 16..84; vertical
    // thumb 84 * 52 / 300 = 14 at 16..29.
    const TScrollBars B = Bars(400, 300, {0, 0});
    ASSERT_EQ(B.ScrollBarHWidth, 184);
    ASSERT_EQ(B.ScrollBarVHeight, 84);
    const struct {
        int X, Y;
        TMouseAction Part;
    } Cases[] = {
        {50, 50, mwScroll},     {-1, 95, mwScroll},    {200, 95, mwScroll},
        {5, 95, mwScrollHD},    {50, 95, mwScrollH},   {84, 95, mwScrollH},   {85, 95, mwScrollHU2},
        {167, 95, mwScrollHU2}, {168, 95, mwScrollHU}, {183, 95, mwScrollHU}, {190, 95, mwScroll},
        {50, 84, mwScroll},  // the first row of the bar is left to the picture
        {50, 85, mwScrollH},
        {190, 5, mwScrollVD},   {190, 20, mwScrollV},  {190, 30, mwScrollVU2}, {190, 70, mwScrollVU},
        {184, 20, mwScroll},  // likewise the first column of the vertical bar
        {190, 90, mwScroll},  // the corner between the bars
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.X << "," << C.Y);
        EXPECT_EQ(MouseWhereAt(B, C.X, C.Y), C.Part);
    }
}

TEST(MouseWhereAt, AgreesWithThePartRectangles)
{
    // Every pixel the hit test gives to a part lies in that part's rectangle, and every pixel
    // of a part's rectangle (but the bar's first line) hits that part.
    for (QPoint Offset : {QPoint(0, 0), QPoint(100, 100), QPoint(216, 216)}) {
        const TScrollBars B = Bars(400, 300, Offset);
        for (int Y = 0; Y < View.Height; ++Y)
            for (int X = 0; X < View.Width; ++X) {
                const TMouseAction Part = MouseWhereAt(B, X, Y);
                if (IsBarPart(Part)) {
                    ASSERT_TRUE(BarPartRect(B, Part).contains(X, Y)) << X << "," << Y << " " << Part;
                }
            }
        for (int P = mwScrollH; P <= mwScrollVU2; ++P) {
            const TMouseAction Part = TMouseAction(P);
            const QRect R = BarPartRect(B, Part);
            const bool Horz = IsHorzBarPart(Part);
            for (int Y = R.top() + (Horz ? 1 : 0); Y <= R.bottom(); ++Y)
                for (int X = R.left() + (Horz ? 0 : 1); X <= R.right(); ++X)
                    ASSERT_EQ(MouseWhereAt(B, X, Y), Part) << X << "," << Y;
        }
    }
}

TEST(BarPartRect, TracksAreEmptyWhenTheThumbTouchesTheArrow)
{
    const TScrollBars B = Bars(400, 50, {0, 0});
    EXPECT_TRUE(BarPartRect(B, mwScrollHD2).isEmpty());
    EXPECT_EQ(BarPartRect(B, mwScrollHU2), QRect(QPoint(100, 84), QPoint(183, 99)));
    EXPECT_EQ(BarPartRect(B, mwScrollHU), QRect(QPoint(184, 84), QPoint(199, 99)));
    EXPECT_TRUE(BarPartRect(B, mwScrollV).isEmpty());
}

}  // namespace
