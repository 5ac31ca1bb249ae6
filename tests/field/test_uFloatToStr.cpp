// The general real-to-text conversion of the Results window and the zoom box.
#include "uFloatToStr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(FloatToStr, FixedForOrdinaryMagnitudesScientificOtherwise)
{
    // The pairs 0.0001 / 0.00001 and 999999999999999 / 1e15 lie on either side of the two switches
    // to an exponent. Fifteen significant digits are kept, so 9999999999999999, which has sixteen,
    // rounds up to 1E16, and trailing zeros are dropped.
    const struct { long double Value; const char* Text; } Cases[] = {
        {1.5e-10L, "1.5E-10"},
        {12345.678L, "12345.678"},
        {1e20L, "1E20"},
        {0.0001L, "0.0001"},
        {0.00001L, "1E-5"},
        {999999999999999.0L, "999999999999999"},
        {1e15L, "1E15"},
        {9999999999999999.0L, "1E16"},
        {4, "4"},
        {0, "0"},
        {-2.5L, "-2.5"},
        {-4.33386e6L, "-4333860"},
        {1.0L / 3, "0.333333333333333"},
        {-1.23456789012345678e-7L, "-1.23456789012346E-7"},
        {2.0L / 3 * 1e-4L, "6.66666666666667E-5"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        EXPECT_EQ(FloatToStr(Case.Value, QLatin1Char('.')), QString::fromLatin1(Case.Text));
    }
}

TEST(FloatToStr, UsesTheGivenDecimalSeparator)
{
    // The thousands stay ungrouped: 12345,678 holds the one given mark, and the exponent form
    // takes it too.
    EXPECT_EQ(FloatToStr(12345.678L, QLatin1Char(',')), "12345,678");
    EXPECT_EQ(FloatToStr(1.5e-10L, QLatin1Char(',')), "1,5E-10");
}

TEST(FloatToStr, NonFiniteValuesHaveAName)
{
    const long double Infinity = std::numeric_limits<long double>::infinity();
    // Infinity keeps its sign, and the separator plays no part in these names.
    EXPECT_EQ(FloatToStr(Infinity, QLatin1Char('.')), "INF");
    EXPECT_EQ(FloatToStr(-Infinity, QLatin1Char('.')), "-INF");
    EXPECT_EQ(FloatToStr(std::nanl(""), QLatin1Char('.')), "NAN");
}
