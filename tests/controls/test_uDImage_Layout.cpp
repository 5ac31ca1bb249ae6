// Layout arithmetic of the image view: bar states, offsets, zoom, fit modes, blit rectangles.
#include "uDImage_Layout.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

const TViewMetrics View{100, 80, 10, 10};

struct TLayoutCase {
    const char* Name;
    int ContentW, ContentH;
    int HType, VType, N, M;
};

TEST(ComputeLayout, BarStatesAndVisibleArea)
{
    const TLayoutCase Cases[] = {
        {"smaller both ways", 50, 40, 0, 0, 100, 80},
        {"wider than W - VW only: HType 2 resolves to no bar", 95, 40, 0, 0, 100, 80},
        {"wider than W - VW, taller than H: both bars", 95, 85, 1, 1, 90, 70},
        {"wider than W, taller than H - HH only: both bars", 150, 75, 1, 1, 90, 70},
        {"taller than H - HH only: no bar", 50, 75, 0, 0, 100, 80},
        {"both within the other bar's room: no bar", 95, 75, 0, 0, 100, 80},
        {"wider only", 150, 40, 1, 0, 100, 70},
        {"taller only", 50, 120, 0, 1, 90, 80},
        {"exactly the view", 100, 80, 0, 0, 100, 80},
    };
    for (const TLayoutCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const TImageLayout L = ComputeLayout(QRect(0, 0, C.ContentW, C.ContentH), 1.0, View);
        EXPECT_EQ(L.UserWidth, C.ContentW);
        EXPECT_EQ(L.UserHeight, C.ContentH);
        EXPECT_EQ(L.HType, C.HType);
        EXPECT_EQ(L.VType, C.VType);
        EXPECT_EQ(L.NowMaxWidth, C.N);
        EXPECT_EQ(L.NowMaxHeight, C.M);
        EXPECT_EQ(L.MaxOfsX, C.ContentW - C.N);
        EXPECT_EQ(L.MaxOfsY, C.ContentH - C.M);
    }
}

TEST(ComputeLayout, ZoomScalesTheUserAreaWithHalvesToEven)
{
    // 5 units at zoom 0.5 are 2.5 pixels: rounded to 2; 7 units give 3.5: rounded to 4.
    const TImageLayout L = ComputeLayout(QRect(QPoint(-3, 10), QPoint(1, 16)), 0.5, View);
    EXPECT_EQ(L.UserWidth2, 5);
    EXPECT_EQ(L.UserHeight2, 7);
    EXPECT_EQ(L.UserWidth, 2);
    EXPECT_EQ(L.UserHeight, 4);
}

TEST(ComputeLayout, HugeAreasAndZoomsSaturate)
{
    const int Max = std::numeric_limits<int>::max();
    const int Min = std::numeric_limits<int>::min();
    const TImageLayout L = ComputeLayout(QRect(QPoint(Min, 0), QPoint(Max, 9)), 1e300, View);
    EXPECT_EQ(L.UserWidth2, Max);
    EXPECT_EQ(L.UserWidth, Max);
    EXPECT_EQ(L.UserHeight, Max);
    EXPECT_EQ(L.HType, 1);
    EXPECT_EQ(L.VType, 1);
}

TEST(OffsetRange, ClampsToTheLayout)
{
    TImageLayout L;
    L.MaxOfsX = 50;
    L.MaxOfsY = -10;  // content smaller than the view
    EXPECT_EQ(OffsetRange({70, 5}, L), QPoint(50, 0));
    EXPECT_EQ(OffsetRange({-4, -4}, L), QPoint(0, 0));
    EXPECT_EQ(OffsetRange({20, 0}, L), QPoint(20, 0));
}

TEST(ZoomOffset, KeepsTheCentreOfTheVisibleArea)
{
    // Centre of a 200 x 100 area at offset (100, 50) is content point (200, 100); at twice the
    // zoom that point is (400, 200), so the offset becomes (300, 150).
    EXPECT_EQ(ZoomOffset({100, 50}, 1.0, 2.0, {200, 100}), QPoint(300, 150));
    EXPECT_EQ(ZoomOffset({300, 150}, 2.0, 1.0, {200, 100}), QPoint(100, 50));
}

TEST(FitZoom, FollowsTheDisplayMode)
{
    TImageLayout L;
    L.UserWidth2 = 50;
    L.UserHeight2 = 20;
    L.NowMaxWidth = 90;
    L.NowMaxHeight = 70;
    EXPECT_FALSE(FitZoom(dmCustom, L, View));
    EXPECT_DOUBLE_EQ(*FitZoom(dmFitImage, L, View), 2.0);  // min(80 / 20, 100 / 50), bars ignored
    EXPECT_DOUBLE_EQ(*FitZoom(dmFitWidth, L, View), 90.0 / 50);
    EXPECT_DOUBLE_EQ(*FitZoom(dmFitHeight, L, View), 70.0 / 20);
    L.UserHeight2 = 0;
    EXPECT_FALSE(FitZoom(dmFitImage, L, View));
    EXPECT_FALSE(FitZoom(dmFitHeight, L, View));
    EXPECT_TRUE(FitZoom(dmFitWidth, L, View));
}

TEST(OffsetOnRectAxis, ScrollsTheLeastNeeded)
{
    struct TCase {
        int Offset, Lo, Hi, Visible, Expected;
    } Cases[] = {
        {100, 120, 149, 50, 100},  // inside
        {100, 120, 150, 50, 101},  // one past the last visible column
        {100, 90, 160, 50, 100},   // covers the visible range
        {100, 80, 110, 50, 80},    // starts left: the left edge comes into view
        {100, 140, 170, 50, 121},  // ends right: the right edge comes into view
        {100, 0, 300, 100, 100},   // covers
        {100, 100, 299, 100, 100}, // starts at the offset, wider than the view: first edge kept
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Lo << ".." << C.Hi);
        EXPECT_EQ(OffsetOnRectAxis(C.Offset, C.Lo, C.Hi, C.Visible), C.Expected);
    }
}

TEST(PrepareSource, ZoomedInBlitsOnlyTheVisibleSourcePixels)
{
    // At zoom 2 an offset of 3 content pixels is source pixel 1 with half of it scrolled off.
    const TSourceBlit B = PrepareSource({40, 30}, {20, 10}, 2.0, 3, 4);
    EXPECT_FALSE(B.Reduced);
    EXPECT_EQ(B.DX, -1);
    EXPECT_EQ(B.DY, 0);
    EXPECT_EQ(B.SX, 1);
    EXPECT_EQ(B.SY, 2);
    EXPECT_EQ(B.SW, 11);  // ceil(20 / 2 + 1)
    EXPECT_EQ(B.SH, 5);
    EXPECT_EQ(B.DW, 22);
    EXPECT_EQ(B.DH, 10);
}

TEST(PrepareSource, ZoomedOutBlitsOneToOneFromTheReducedCopy)
{
    const TSourceBlit B = PrepareSource({40, 30}, {20, 10}, 0.5, 6, 2);
    EXPECT_TRUE(B.Reduced);
    EXPECT_EQ(B.ReducedSize, QSize(20, 15));
    EXPECT_EQ(B.SX, 6);
    EXPECT_EQ(B.SY, 2);
    EXPECT_EQ(B.DW, 20);
    EXPECT_EQ(B.DH, 10);
    EXPECT_EQ(B.SW, B.DW);
    EXPECT_EQ(B.SH, B.DH);
}

TEST(GrateLines, StartAtTheOffsetRemainderAndStepByTheScale)
{
    EXPECT_EQ(GrateLines(4.0, 1, 20), (std::vector<int>{3, 7, 11, 15, 19}));
    // The remainder keeps the dividend's sign: the first line lies left of the view.
    EXPECT_EQ(GrateLines(4.0, 6, 10), (std::vector<int>{-2, 2, 6}));
    EXPECT_EQ(GrateLines(2.5, 0, 8), (std::vector<int>{0, 2, 5}));  // 2.5 rounds to 2, 7.5 would be 8
    EXPECT_TRUE(GrateLines(0.5, 0, 100).empty());
    EXPECT_TRUE(GrateLines(std::numeric_limits<double>::quiet_NaN(), 0, 100).empty());
}

TEST(RoundSat, HalvesToEvenAndSaturates)
{
    EXPECT_EQ(RoundSat(2.5), 2);
    EXPECT_EQ(RoundSat(3.5), 4);
    EXPECT_EQ(RoundSat(-2.5), -2);
    EXPECT_EQ(RoundSat(1e20), std::numeric_limits<int>::max());
    EXPECT_EQ(RoundSat(-1e20), std::numeric_limits<int>::min());
    EXPECT_EQ(RoundSat(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace

namespace {

TEST(TFillRate, MeasuresFromTheSecondIntervalOn)
{
    TFillRate R;
    R.CountFill(5000);  // the first interval has no start: no rate yet
    EXPECT_EQ(R.FPS, 0u);
    EXPECT_EQ(R.IntervalStartTime, 5000u);
    for (quint32 T = 5100; T <= 5900; T += 100)
        R.CountFill(T);
    EXPECT_EQ(R.FPS, 0u);
    R.CountFill(6000);  // 10 fills in 1000 ms
    EXPECT_EQ(R.FPS, 10000u);
    EXPECT_EQ(R.IntervalFillCount, 0u);
    R.CountFill(9000);  // 1 fill in 3000 ms: 333.3 thousandths
    EXPECT_EQ(R.FPS, 333u);
}

TEST(TFillRate, SurvivesTheWrapOfTheClock)
{
    TFillRate R;
    R.IntervalStartTime = 0xFFFFFF00u;
    R.IntervalFillCount = 2;
    R.CountFill(0x000002E8u);  // 1000 ms later, across the wrap
    EXPECT_EQ(R.FPS, 3000u);
}

}  // namespace
