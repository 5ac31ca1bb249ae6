// Angle functions in every angle unit.
#include "uGoniometricFunctions.h"

#include <gtest/gtest.h>

namespace {

constexpr long double Pi = 3.1415926535897932385L;

long double Call(const char* Name, long double X)
{
    return Scalar(CallFunction(Name, {{X}}));
}

} // namespace

TEST(GoniometricFunctions, RadiansByDefault)
{
    EXPECT_EQ(Scalar(CallFunction("pi", {})), Pi);
    EXPECT_NEAR(double(Call("sin", Pi / 2)), 1, 1e-15);
    EXPECT_NEAR(double(Call("cos", Pi)), -1, 1e-15);
    EXPECT_NEAR(double(Call("tan", Pi / 4)), 1, 1e-15);
    EXPECT_NEAR(double(Call("ArcSin", 1)), double(Pi / 2), 1e-15);
    EXPECT_NEAR(double(Call("ArcCos", -1)), double(Pi), 1e-15);
    // Applying the inverse to the function's own result keeps the argument inside the inverse's
    // domain, here between -1 and 1.
    EXPECT_NEAR(double(Call("ArcTanh", Call("tanh", 0.5L))), 0.5, 1e-15);
    EXPECT_NEAR(double(Call("ArcCosh", Call("cosh", 2))), 2, 1e-15);
    EXPECT_NEAR(double(Call("ArcSinh", Call("sinh", -1))), -1, 1e-15);
}

TEST(GoniometricFunctions, TheAngleUnitConvertsArgumentsInAndResultsOut)
{
    struct TCase {
        int Unit;
        long double RightAngle;
    };
    // RightAngle is a quarter circle in each unit: 100, a quarter turn, or 90 degrees.
    for (const TCase& Case : {TCase{1, 100}, TCase{2, 0.25L}, TCase{3, 90}}) {
        SCOPED_TRACE(Case.Unit);
        AngleUnit = Case.Unit;
        EXPECT_NEAR(double(Call("sin", Case.RightAngle)), 1, 1e-15);
        // The tolerance is wider than for the sine because near 100 neighbouring doubles are
        // already more than 1e-14 apart.
        EXPECT_NEAR(double(Call("ArcSin", 1)), double(Case.RightAngle), 1e-12);
        EXPECT_NEAR(double(Call("ArcCos", 0)), double(Case.RightAngle), 1e-12);
    }
    // AngleUnit is global, so it must go back to 0, radians, or later tests in the same process
    // would calculate in unit 3.
    AngleUnit = 0;
}
