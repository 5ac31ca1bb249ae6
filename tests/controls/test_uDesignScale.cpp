// Designed coordinates scaled by the font in use, and blocks flowing into bands.
#include "uDesignScale.h"

#include <gtest/gtest.h>

namespace {

// Checks the layout arithmetic behind scaled windows with tables of inputs and expected results. A
// font yields a horizontal and a vertical factor, these factors turn designed rectangles and sizes
// into pixels, and a separate function places blocks of given widths from left to right in bands.
// The functions are called directly, without any window.
TEST(ScaleDesignRect, ScalesTheEdgesSoThatNeighboursStayApart)
{
    const struct {
        const char* Name;
        QRect Design;
        TDesignScale Scale;
        QRect Expected;
    } Cases[] = {
        {"the design font keeps the design", {64, 8, 81, 21}, {1, 1}, {64, 8, 81, 21}},
        {"twice the font doubles everything", {64, 8, 81, 21}, {2, 2}, {128, 16, 162, 42}},
        {"wider and taller apart", {8, 32, 56, 21}, {1.5, 1.25}, {12, 40, 84, 26}},
        // 8 + 56 = 64 at 1.3: the label's right edge and the box's left edge both land on 83.
        {"a label's right edge", {8, 8, 56, 21}, {1.3, 1}, {10, 8, 73, 21}},
        {"meets its box's left edge", {64, 8, 81, 21}, {1.3, 1}, {83, 8, 106, 21}},
        {"an empty rectangle stays empty", {10, 10, 0, 0}, {1.7, 1.7}, {17, 17, 0, 0}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(ScaleDesignRect(C.Design, C.Scale), C.Expected);
    }
    // 595 * 1.5 = 892.5 rounds up to 893.
    EXPECT_EQ(ScaleDesignSize({595, 302}, {1.5, 2}), QSize(893, 604));
}

TEST(DesignScaleOf, FollowsTheFontsMetricsAndNeverShrinks)
{
    const struct {
        const char* Name;
        int PixelSize;
        // Ranges, not exact factors, because font metrics differ between systems: 16 / 11 is about
        // 1.45, but the measured factor may lie a little to either side.
        double Low, High;
    } Cases[] = {
        {"the design font", 11, 1, 1},
        {"a smaller font keeps the design", 8, 1, 1},
        {"half again as large", 16, 1.3, 1.6},
        {"twice as large", 22, 1.8, 2.2},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        QFont Font = DesignFont();
        Font.setPixelSize(C.PixelSize);
        const TDesignScale Scale = DesignScaleOf(Font);
        EXPECT_GE(Scale.X, C.Low);
        EXPECT_LE(Scale.X, C.High);
        EXPECT_GE(Scale.Y, C.Low);
        EXPECT_LE(Scale.Y, C.High);
    }
}

TEST(FlowBlocks, BeginsANewBandWhenTheNextBlockWouldPassTheRightEdge)
{
    const std::vector<int> Widths = {137, 209, 161, 121, 89};
    const struct {
        const char* Name;
        int Right;
        std::vector<TFlowPlace> Expected;
    } Cases[] = {
        {"all in one band", 760, {{8, 0}, {152, 0}, {368, 0}, {536, 0}, {664, 0}}},
        {"exactly up to the edge", 753, {{8, 0}, {152, 0}, {368, 0}, {536, 0}, {664, 0}}},
        {"one pixel short wraps the last", 752, {{8, 0}, {152, 0}, {368, 0}, {536, 0}, {8, 1}}},
        {"half the width in two bands", 600, {{8, 0}, {152, 0}, {368, 0}, {8, 1}, {136, 1}}},
        {"narrower than a block: one each", 100, {{8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Blocks start at 8 with gaps of 7: 8 + 137 + 7 = 152, and so on to 664. The last block
        // ends at 664 + 89 = 753, which still fits a right edge of 753 but not 752. A block too
        // wide for any band still gets a place, and no empty band comes before it.
        const std::vector<TFlowPlace> Places = FlowBlocks(Widths, 8, C.Right, 7);
        ASSERT_EQ(Places.size(), C.Expected.size());
        for (std::size_t I = 0; I < Places.size(); ++I) {
            EXPECT_EQ(Places[I].Left, C.Expected[I].Left) << I;
            EXPECT_EQ(Places[I].Band, C.Expected[I].Band) << I;
        }
    }
}

} // namespace
