// What a press on the field picture grabs, and how dragged values are rounded and snapped.
#include "uMain_Grab.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

long double Radians(long double Degrees)
{
    return Degrees / 180 * Pi;
}

// Tests share a 45-degree wedge with wire A at (10, 5) and wire B at (20, 8), drawn at 10 pixels
// per unit, so a pixel stands for 0.1 of a world unit.
class GrabTarget : public testing::Test {
protected:
    void SetUp() override
    {
        Model.Alpha = Radians(45);
        Model.WireR = 0.01L;
        Model.Wires[0] = {{10, 5}, 1};
        Model.Wires[1] = {{20, 8}, -1};
        // The charges and the extent of the picture follow from the wires and the angle, so the
        // build comes after them. A test that moves a wire has to build again.
        Model.BuildCharges();
        Frame.Scale = 10;
        Frame.OfsX = 40;
        Frame.OfsY = 30;
    }

    // The back-buffer pixel of a world point, moved by (DX, DY) pixels.
    TGrabTarget At(TPoint P, double DX = 0, double DY = 0) const
    {
        // The shift is added after the conversion to pixels, so the tolerance is probed in pixels
        // whatever the scale.
        return GrabTargetAt(Model, Frame, WorldToScreenX(Model, Frame, P.X) + DX,
                            WorldToScreenY(Model, Frame, P.Y) + DY);
    }

    TFieldModel Model;
    TFieldFrame Frame;
};

TEST_F(GrabTarget, WiresSideAndEmptyPlaces)
{
    const TPoint OnSide{30 * std::cos(Radians(45)), 30 * std::sin(Radians(45))};
    // The shifts bracket the tolerance: (4, -4) is about 5.7 pixels from A and still grabs it, 6
    // pixels sideways does not. Screen Y grows downwards, so (2, 2) and (5, 5) lead straight away
    // from the 45-degree side, by 2.8 and 7.1 pixels. The point (0.3, 0.3) is on the side but only
    // 4.2 pixels from the apex, where the side cannot be grabbed.
    const struct {
        const char* Name;
        TPoint P;
        double DX, DY;
        TGrabTarget Expected;
    } Cases[] = {
        {"centre of A", {10, 5}, 0, 0, gtWireA},
        {"A within the tolerance", {10, 5}, 4, -4, gtWireA},
        {"beside A", {10, 5}, 6, 0, gtNone},
        {"centre of B", {20, 8}, 0, 0, gtWireB},
        {"on the side", OnSide, 0, 0, gtSide},
        {"beside the side within the tolerance", OnSide, 2, 2, gtSide},
        {"beside the side", OnSide, 5, 5, gtNone},
        {"the side near the apex", {0.3L, 0.3L}, 0, 0, gtNone},
        {"the first side is not dragged", {30, 0}, 0, 0, gtNone},
        {"the image of A is not dragged", {5, 10}, 0, 0, gtNone},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(At(C.P, C.DX, C.DY), C.Expected);
    }
}

TEST_F(GrabTarget, OverlappingWiresGiveTheNearerCentre)
{
    // The centres are now 3 pixels apart, so both are within reach of either press; one pixel
    // outside A is 1 pixel from A and 4 from B.
    Model.Wires[1].P = {10.3L, 5};
    Model.BuildCharges();
    EXPECT_EQ(At({10, 5}, -1), gtWireA);
    EXPECT_EQ(At({10.3L, 5}, 1), gtWireB);
}

TEST_F(GrabTarget, AWireOnTheSideWinsOverTheSide)
{
    Model.Wires[0].P = {20 * std::cos(Radians(45)), 20 * std::sin(Radians(45))};
    Model.BuildCharges();
    EXPECT_EQ(At(Model.Wires[0].P), gtWireA);
}

TEST(DragValues, DecimalsFollowWhatOnePixelStandsFor)
{
    // Expected is the smallest number of decimals whose last place is no coarser than a pixel: at
    // 10 a pixel is 0.1 and one decimal does, at 10.5 it is about 0.095 and takes two. The count
    // stops at 15.
    const struct {
        long double Scale;
        int Decimals;
    } Cases[] = {{0.25L, 0}, {1, 0}, {1.19L, 1}, {4, 1}, {10, 1}, {10.5L, 2}, {100, 2}, {1024, 4}, {1e30L, 15}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(double(C.Scale));
        EXPECT_EQ(PixelDecimals(C.Scale), C.Decimals);
    }
}

TEST(DragValues, ScaledValuesRoundHalfAwayFromZero)
{
    // 0.25 and 2.5 are exact in binary, so these are true ties: 2.5 becomes 3 and -2.5 becomes -3.
    EXPECT_EQ(ScaledToDecimals(0.25L, 1), 3);
    EXPECT_EQ(ScaledToDecimals(-2.5L, 0), -3);
    EXPECT_EQ(ScaledToDecimals(15.6349L, 2), 1563);
    // The result is 10 to the 18th, which still fits a signed 64-bit integer.
    EXPECT_EQ(ScaledToDecimals(1000, 15), 1000000000000000000LL);
}

TEST(DragValues, SideAngleStepsAndSnaps)
{
    const auto Towards = [](long double Degrees) {
        return TPoint{100 * std::cos(Radians(Degrees)), 100 * std::sin(Radians(Degrees))};
    };
    // Without snapping the angle is rounded to a tenth and kept within 1 to 180 degrees, so a
    // point below the axis gives the nearer end. Snapping picks the nearest divisor of 180: 40 is
    // 4 from 36 and 5 from 45, so it gives 36, while 140 is nearer to 180 than to 90.
    const struct {
        const char* Name;
        TPoint P;
        bool Snap;
        long double Expected;
    } Cases[] = {
        {"diagonal", {1, 1}, false, 45},
        {"straight up", {0, 1}, false, 90},
        {"along the negative x axis", {-1, 0}, false, 180},
        {"a tenth of a degree", Towards(37.54L), false, 37.5},
        {"below the axis on the right", {1, -1}, false, 1},
        {"below the axis on the left", {-1, -1}, false, 180},
        {"just above the axis", {1, 0.0001L}, false, 1},
        {"snapped down", Towards(37.5L), true, 36},
        {"snapped to the nearer divisor", Towards(40), true, 36},
        {"snapped up", Towards(43), true, 45},
        {"snapped between 90 and 180", Towards(140), true, 180},
        {"snapped at the small end", Towards(1.4L), true, 1},
        {"snapped at 7 degrees", Towards(7.6L), true, 9},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_NEAR(double(SideAngle(C.P, C.Snap)), double(C.Expected), 1e-9);
    }
}

TEST(DragValues, SideCursorShowsTheWayTheSideTurns)
{
    // The arrow stands across the side: a level side moves up and down, an upright one left and
    // right, and one rising to the right moves along the falling diagonal.
    const struct {
        long double Degrees;
        Qt::CursorShape Shape;
    } Cases[] = {{0, Qt::SizeVerCursor},    {30, Qt::SizeFDiagCursor}, {45, Qt::SizeFDiagCursor},
                 {90, Qt::SizeHorCursor},   {135, Qt::SizeBDiagCursor}, {180, Qt::SizeVerCursor}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(double(C.Degrees));
        EXPECT_EQ(SideCursor(Radians(C.Degrees)), C.Shape);
    }
}

}  // namespace
