// The general real-to-text conversion of the windows' figures.
#include "uOutputFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Checks FloatToStr, which picks fixed or scientific notation by magnitude and, unlike RealToText,
// neither groups digits nor stops at the 64-bit range. The display settings are globals, so the
// fixture resets them around each test.
class FloatText : public ::testing::Test {
protected:
    void SetUp() override { SetDefaultDisplayFormats(); }
    void TearDown() override { SetDefaultDisplayFormats(); }
};

} // namespace

TEST_F(FloatText, FixedForOrdinaryMagnitudesScientificOtherwise)
{
    // Fixed notation reaches from 0.0001 up to below 1E15. Values are rounded to 15 significant
    // digits first, so 9999999999999999, with its 16 nines, becomes 1E16.
    const struct { long double Value; const char* Text; } Cases[] = {
        {1.5e-10L, "1.5E-10"},
        {12345.678L, "12345.678"},
        {1e20L, "1E20"},
        {0.0001L, "0.0001"},
        {0.00001L, "1E-5"},
        {1e-6L, "1E-6"},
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
        // Beyond the range of double: the extended value keeps its exponent.
        {1e400L, "1E400"},
        {-2.5e-400L, "-2.5E-400"},
        {1.1e4932L, "1.1E4932"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        EXPECT_EQ(FloatToStr(Case.Value, ofIO), QString::fromLatin1(Case.Text));
    }
}

TEST_F(FloatText, DisplayFormatWritesTheUsersSeparatorAndNoGrouping)
{
    DisplayDecimalSeparator = ",";
    DisplayThousandSeparator = QString(QChar(0x00A0));
    // The thousand separator is set but must not appear, and ofFixed gives the same text as ofIO
    // here.
    const struct { long double Value; TOutputFormat Format; const char* Text; } Cases[] = {
        {12345.678L, ofDisplay, "12345,678"},
        {1.5e-10L, ofDisplay, "1,5E-10"},
        {4, ofDisplay, "4"},
        {4.33385858163904e6L, ofDisplay, "4333858,58163904"},
        {12345.678L, ofIO, "12345.678"},
        {12345.678L, ofFixed, "12345.678"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        EXPECT_EQ(FloatToStr(Case.Value, Case.Format), QString::fromUtf8(Case.Text));
    }
}

TEST_F(FloatText, LongDisplaySeparatorFallsBackToPoint)
{
    DisplayDecimalSeparator = "<>";
    // DisplayDecimalChar gives a single character, so the two characters of "<>" cannot be used
    // and the point stands in.
    EXPECT_EQ(DisplayDecimalChar(), QLatin1Char('.'));
    EXPECT_EQ(FloatToStr(2.5L, ofDisplay), "2.5");
    DisplayDecimalSeparator = ",";
    EXPECT_EQ(DisplayDecimalChar(), QLatin1Char(','));
}

TEST_F(FloatText, NonFiniteValuesHaveAName)
{
    // RealToText answers these values with its range text, whereas FloatToStr names them, with a
    // sign for negative infinity.
    const long double Infinity = std::numeric_limits<long double>::infinity();
    EXPECT_EQ(FloatToStr(Infinity, ofIO), "INF");
    EXPECT_EQ(FloatToStr(-Infinity, ofIO), "-INF");
    EXPECT_EQ(FloatToStr(std::nanl(""), ofIO), "NAN");
}
