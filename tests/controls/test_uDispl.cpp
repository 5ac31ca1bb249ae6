// The segment display's settings: presets and which changes are told to the label.
#include "uDispl.h"

#include <gtest/gtest.h>

namespace {

// The display settings are exercised without a label: a change counter in OnChange stands where
// the label would listen. Presets fill several sizes from one number, and Assign takes over the
// values of another object. Whether a setter notifies depends on the setting and on the display
// being enabled.
TEST(TDispl, SizePresetsSetTheSixSizes)
{
    const struct {
        int Size, T, Spacing, XY, Space;
    } Cases[] = {{0, 0, 0, 0, 0}, {1, 1, 1, 3, 1}, {2, 2, 2, 5, 1}, {3, 3, 3, 6, 2}, {4, 4, 4, 10, 3}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Size);
        TDispl D;
        D.SetSize(std::uint8_t(C.Size));
        EXPECT_EQ(D.SizeT(), C.T);
        EXPECT_EQ(D.Spacing(), C.Spacing);
        EXPECT_EQ(D.SizeX(), C.XY);
        EXPECT_EQ(D.SizeY(), C.XY);
        EXPECT_EQ(D.SpaceSX(), C.Space);
        EXPECT_EQ(D.SpaceSY(), C.Space);
    }
    TDispl D;
    D.SetSize(9);  // no preset: only stored
    EXPECT_EQ(D.Size(), 9);
    EXPECT_EQ(D.SizeX(), 4);
    EXPECT_EQ(D.SizeT(), 1);
}

TEST(TDispl, SizesNotifyOnlyWhileEnabled)
{
    TDispl D;
    int Changes = 0;
    D.OnChange = [&] { ++Changes; };
    D.SetSizeX(7);
    D.SetColorA(clBlue);
    EXPECT_EQ(Changes, 0);
    // The format is told even while the display is disabled, unlike the size and colour before it.
    D.SetFormat("88");
    EXPECT_EQ(Changes, 1);
    D.SetFormat("88");  // the same format again
    EXPECT_EQ(Changes, 1);
    D.SetEnabled(true);
    EXPECT_EQ(Changes, 2);
    D.SetSizeY(5);
    // A preset changes several sizes but notifies once, so with SetSizeY the count goes from 2 to
    // 4.
    D.SetSize(2);
    EXPECT_EQ(Changes, 4);
}

TEST(TDispl, AssignCopiesEveryValueAndNotifies)
{
    TDispl Source;
    Source.SetFormat("8.8");
    Source.SetSize(3);
    Source.SetColorD(clNone);
    Source.SetEnabled(true);
    TDispl D;
    int Changes = 0;
    D.OnChange = [&] { ++Changes; };
    D.Assign(Source);
    EXPECT_EQ(Changes, 1);
    EXPECT_TRUE(D.Enabled());
    EXPECT_EQ(D.Format(), "8.8");
    EXPECT_EQ(D.SizeX(), 6);
    EXPECT_EQ(D.ColorD(), clNone);
    EXPECT_EQ(D.SegmentSizes().T, 3);
}

}  // namespace
