// Round ticks of a range and their texts with engineering prefixes.
#include "uOutputFormat.h"
#include "uTicks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// EngineeringText writes with the process-wide display settings. Resetting them on both sides lets
// a test change a separator without affecting the next one.
class Ticks : public ::testing::Test {
protected:
    void SetUp() override { SetDefaultDisplayFormats(); }
    void TearDown() override { SetDefaultDisplayFormats(); }
};

// The tolerance is relative, 1e-12 of the expected value, so that 2e-12 and 8e300 are held to the
// same precision. The tiny constant keeps it above zero for an expected 0, which in practice still
// has to be hit exactly.
void ExpectValues(const std::vector<long double>& Actual, const std::vector<long double>& Expected)
{
    // A differing size ends this helper before Actual is indexed past its end. The calling test
    // carries on with its next case.
    ASSERT_EQ(Actual.size(), Expected.size());
    for (size_t I = 0; I < Expected.size(); ++I)
        EXPECT_NEAR(double(Actual[I]), double(Expected[I]), std::fabs(double(Expected[I])) * 1e-12 + 1e-300) << I;
}

} // namespace

TEST_F(Ticks, LinearTicksTakeTheSmallestRoundStepThatFits)
{
    // Steps are 1, 2 or 5 times a power of ten, and ticks are multiples of the step, not offsets
    // from Min. For 0 ... 10 with at most 5 ticks, step 2 would give 6 values, so step 5 with 3
    // values is taken. For 0 ... 1 with one tick, step 1 still gives 0 and 1, so the step becomes
    // 2 and only 0 remains.
    const struct { long double Min, Max; int Count; long double Step; std::vector<long double> Values; } Cases[] = {
        {0, 10, 5, 5, {0, 5, 10}},
        {0, 10, 6, 2, {0, 2, 4, 6, 8, 10}},
        {0, 10, 11, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {0, 10, 3, 5, {0, 5, 10}},
        {-510000, 510000, 5, 200000, {-400000, -200000, 0, 200000, 400000}},
        {-3.06e6L, 3.06e6L, 8, 1e6, {-3e6, -2e6, -1e6, 0, 1e6, 2e6, 3e6}},
        {-7, -1, 4, 2, {-6, -4, -2}},
        {0.013, 0.047, 4, 0.01, {0.02, 0.03, 0.04}},
        {1e-12L, 9e-12L, 4, 2e-12L, {2e-12L, 4e-12L, 6e-12L, 8e-12L}},
        {2e300L, 8e300L, 4, 2e300L, {2e300L, 4e300L, 6e300L, 8e300L}},
        {0, 1, 1, 2, {0}},
        {0.31, 0.39, 1, 0.05, {0.35}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << double(C.Min) << " ... " << double(C.Max) << " at most " << C.Count);
        const TTicks T = LinearTicks(C.Min, C.Max, C.Count);
        EXPECT_NEAR(double(T.Step), double(C.Step), double(C.Step) * 1e-12);
        ExpectValues(T.Values, C.Values);
    }
}

TEST_F(Ticks, NoTicksForAnUnusableRange)
{
    const long double Inf = std::numeric_limits<long double>::infinity(), NaN = std::nanl("");
    // A reversed range, an infinite or NaN limit and a count below 1 each give an empty result
    // from both functions, not an error.
    const struct { long double Min, Max; int Count; } Cases[] = {
        {1, 0, 5}, {0, Inf, 5}, {-Inf, 0, 5}, {NaN, 1, 5}, {0, 1, 0}, {0, 1, -3},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << double(C.Min) << " ... " << double(C.Max) << " at most " << C.Count);
        EXPECT_TRUE(LinearTicks(C.Min, C.Max, C.Count).Values.empty());
        EXPECT_TRUE(DecadeTicks(C.Min, C.Max, C.Count).empty());
    }
}

TEST_F(Ticks, DecadesAreThinnedToTheCount)
{
    // 1e-3 ... 1e6 holds ten decades, too many for 5, so every second one is kept, starting from
    // the lowest: 1e-3, 1e-1, up to 1e5. Limits between decades are not ticks themselves. A range
    // from 0 or below has no first decade and gives none.
    const struct { long double Min, Max; int Count; std::vector<long double> Values; } Cases[] = {
        {1, 1000, 10, {1, 10, 100, 1000}},
        {0.5, 2000, 10, {1, 10, 100, 1000}},
        {1e-3L, 1e6L, 5, {1e-3L, 1e-1L, 1e1L, 1e3L, 1e5L}},
        {2, 9, 10, {}},
        {0, 100, 10, {}},
        {-10, 100, 10, {}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << double(C.Min) << " ... " << double(C.Max) << " at most " << C.Count);
        ExpectValues(DecadeTicks(C.Min, C.Max, C.Count), C.Values);
    }
}

TEST_F(Ticks, TextsCarryAnEngineeringPrefixAndTheStepsPrecision)
{
    // The value chooses the prefix and the step chooses the decimals: 1020 V in steps of 20 V is
    // 1.02 kV, as the step is 0.02 kV. Zero takes no prefix. Past the largest prefix the number
    // itself grows, as in "2,000 YV". A step of 0 still gives a readable text, and without a unit
    // or prefix no space is left at the end.
    const struct { long double Value, Step; const char* Unit; const char* Text; } Cases[] = {
        {2000, 1000, "V", "2 kV"},
        {1500, 500, "V", "1.5 kV"},
        {0.5, 0.1, "V", "500 mV"},
        {1e6, 1e6, "V/m", "1 MV/m"},
        {0, 1000, "V", "0 V"},
        {-20, 10, "V/m", "-20 V/m"},
        {-2.5e-6L, 5e-7L, "V", "-2.5 \u00b5V"},
        {0.3, 0.1, "V", "300 mV"},
        {1020, 20, "V", "1.02 kV"},
        {0.02, 0.01, "m", "20 mm"},
        {5, 1, "m", "5 m"},
        {100, 100, "m", "100 m"},
        {3e-13L, 1e-13L, "m", "300 fm"},
        {2e27L, 1e27L, "V", "2,000 YV"},
        {1234.5678L, 0, "V", "1.23 kV"},
        {7, 1, "", "7"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Text);
        EXPECT_EQ(EngineeringText(C.Value, C.Step, QString::fromUtf8(C.Unit)), QString::fromUtf8(C.Text));
    }
}

TEST_F(Ticks, TextsUseTheUsersDecimalSeparator)
{
    // TearDown resets this, so the comma stays within this test.
    DisplayDecimalSeparator = QStringLiteral(",");
    EXPECT_EQ(EngineeringText(1500, 500, QStringLiteral("V")), QStringLiteral("1,5 kV"));
}
