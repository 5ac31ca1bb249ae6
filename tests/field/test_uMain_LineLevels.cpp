// The equipotentials' levels: round steps over the bulk of a view's values, the roundness that
// decides which crowded levels stay, and the labels' texts.
#include "uMain_LineLevels.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(LineLevels, RoundStepsOverTheBulkOfTheValues)
{
    struct TCase {
        const char* Name;
        double Min, Max, Low, High;
        int Lines;
        double Step, First, Last;
    };
    // The step is the bulk, High less Low, shared among Lines and rounded up to 1, 2 or 5 times a
    // power of ten: 2e5 / 16 = 12500 gives 2e4. First and Last are its outermost multiples within
    // Min and Max, so -23 to 17 at step 5 runs from -20 to 15.
    const TCase Cases[] = {
        {"bulk sets the step", -4e6, 4.5e6, -1e5, 1e5, 16, 2e4, -4e6, 4.5e6},
        {"a 1-2-5 step at or above the share", 0, 1, 0, 1, 3, 0.5, 0, 1},
        {"both signs, step 5", -23, 17, -23, 17, 10, 5, -20, 15},
        {"tiny values", 1e-9, 3e-9, 1e-9, 3e-9, 4, 5e-10, 1e-9, 3e-9},
        {"no bulk: the whole range", -1, 1, 0.5, 0.5, 4, 0.5, -1, 1},
        {"too many levels: the step grows", -1e6, 1e6, -1, 1, 10, 1000, -1e6, 1e6},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const std::vector<double> L = RoundLevels(C.Min, C.Max, C.Low, C.High, C.Lines);
        ASSERT_GE(L.size(), 2u);
        EXPECT_LE(int(L.size()), MaxLevels);
        EXPECT_NEAR(L[1] - L[0], C.Step, C.Step * 1e-9);
        EXPECT_NEAR(L.front(), C.First, C.Step * 1e-9);
        EXPECT_NEAR(L.back(), C.Last, C.Step * 1e-9);
    }
    // A range of no width, a reversed one, an infinite one and a NaN bound must each give an empty
    // list.
    for (const auto& [Min, Max] :
        {std::pair{1.0, 1.0}, std::pair{2.0, 1.0}, std::pair{0.0, HUGE_VAL}, std::pair{double(NAN), 1.0}})
        EXPECT_TRUE(RoundLevels(Min, Max, Min, Max).empty()) << Min << " " << Max;
}

TEST(LineLevels, RoundnessFollowsTheOneTwoFiveSteps)
{
    struct TCase {
        const char* Name;
        std::vector<double> Levels;
        std::vector<int> Roundness;
    };
    // Roundness is the place of the largest of 1, 2, 5, 10, 20 and so on that divides the level
    // counted in spacings. At spacing 5 the level 100 is 20 spacings and gets 4, while 20 is 4
    // spacings and gets 1. Zero divides by every step and gets 64.
    const TCase Cases[] = {
        {"multiples of the spacing 5", {-20, -10, -5, 0, 5, 10, 15, 20, 50, 100}, {1, 1, 0, 64, 0, 1, 0, 1, 3, 4}},
        {"spacing 1", {1, 2, 3, 4, 5, 10, 20, 30, 50, 200, 500}, {0, 1, 0, 1, 2, 3, 4, 3, 5, 7, 8}},
        {"spacing 2e4", {-4e4, -2e4, 0, 2e4, 1e5}, {1, 0, 64, 0, 2}},
        {"off any common spacing", {0.3, 1.1, 2.0}, {0, 0, 0}},
        {"one level", {7}, {0}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(LevelRoundness(C.Levels), C.Roundness);
    }
}

TEST(LineLevels, TextsInEngineeringUnits)
{
    struct TCase {
        double Volts;
        QChar Decimal;
        const char* Text;
    };
    // Three significant digits are kept, so 123456 reads 123 kV. Nano is the smallest prefix,
    // hence 0.005 nV for 5e-12.
    const TCase Cases[] = {
        {0, u'.', "0 V"},          {2e4, u'.', "20 kV"},      {-1.5e6, u',', "-1,5 MV"}, {0.25, u'.', "250 mV"},
        {999, u'.', "999 V"},      {1e3, u'.', "1 kV"},       {-4e-6, u'.', "-4 \u00b5V"}, {123456, u'.', "123 kV"},
        {3e9, u'.', "3 GV"},       {5e-12, u'.', "0.005 nV"},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(LevelText(C.Volts, C.Decimal), QString::fromUtf8(C.Text)) << C.Volts;
}
