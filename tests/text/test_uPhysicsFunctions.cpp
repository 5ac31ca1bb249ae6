// Gravity at the surface and at a distance from the Earth's centre.
#include "uPhysicsFunctions.h"

#include <gtest/gtest.h>

TEST(PhysicsFunctions, GravityFallsWithTheSquareOfTheDistance)
{
    EXPECT_EQ(CallFunction("gravity", {}), (TVector{9.80665L}));
    EXPECT_NEAR(double(Scalar(CallFunction("Gravity", {{6378000}}))), 9.80665, 1e-15);
    EXPECT_NEAR(double(Scalar(CallFunction("Gravity", {{2 * 6378000.0L}}))), 9.80665 / 4, 1e-15);
    EXPECT_TRUE(CallFunction("Gravity", {{0}}).empty());
    EXPECT_TRUE(CallFunction("Gravity", {{-1}}).empty());
    EXPECT_TRUE(CallFunction("Gravity", {{}}).empty());
}
