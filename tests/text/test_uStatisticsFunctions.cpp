// Statistics over any number of arguments.
#include "uStatisticsFunctions.h"

#include <gtest/gtest.h>

#include <cmath>

// Calls statistics by name through CallFunction and compares the returned vectors with worked
// results. An argument is itself a vector, so the table also shows how several elements in one
// argument count. The random function has no fixed result, so its range is checked over repeated
// calls.
TEST(StatisticsFunctions, CountsSumsMeansAndExtremes)
{
    struct TCase {
        const char* Name;
        TArgs Args;
        TVector Expected;
    };
    // Extremes compare the sums of the arguments but return the winner whole, the first on a tie:
    // {-1, 3} sums to 2, like {2}, and comes first. The harmonic mean of 1, 4, 4 is 3 / (1 + 1/4 +
    // 1/4) = 2.
    const TCase Cases[] = {
        {"count", {{1}, {2}, {3}}, {3}},
        {"count", {}, {0}},
        {"sum", {{1, 1}, {2}}, {3, 1}},
        {"avg", {{2}, {4}}, {3}},
        {"avg", {}, {}},
        {"max", {{1}, {5}, {3}}, {5}},
        {"min", {{4}, {-1, 3}, {2}}, {-1, 3}},
        {"max", {{2, 2}, {4}, {1}}, {2, 2}},
        {"avgg", {{2}, {8}}, {4}},
        {"avgh", {{1}, {4}, {4}}, {2}},
        {"variance0", {{1}, {3}}, {1}},
        {"variance0", {{1}}, {}},
        {"ex", {{1}, {3}}, {1}},
        {"dx", {{1}, {3}, {5}}, {4.0L / 3}},
        {"variancecoef", {{1}, {3}}, {0.5L}},
        {"skew", {{1}, {2}, {3}}, {0}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TVector Result = CallFunction(Case.Name, Case.Args);
        // A wrong length stops the test here, before the loop indexes Expected.
        ASSERT_EQ(Result.size(), Case.Expected.size());
        for (size_t I = 0; I < Result.size(); ++I)
            EXPECT_NEAR(double(Result[I]), double(Case.Expected[I]), 1e-15);
    }
}

TEST(StatisticsFunctions, SkewIsTheThirdStandardisedMoment)
{
    // Scalars 0, 0, 3: mean 1, deviations -1, -1, 2; third moment 2, standard deviation √2.
    const TVector Skew = CallFunction("skew", {{0}, {0}, {3}});
    ASSERT_EQ(Skew.size(), 1u);
    EXPECT_NEAR(double(Skew[0]), 2 / std::pow(2.0, 1.5), 1e-15);
}

TEST(StatisticsFunctions, RandomStaysInItsRange)
{
    for (int I = 0; I < 200; ++I) {
        const long double Unit = Scalar(CallFunction("random", {}));
        EXPECT_GE(Unit, 0);
        EXPECT_LT(Unit, 1);
        // A bound of 6 gives whole numbers from 0 to 5.
        const long double Die = Scalar(CallFunction("random", {{6}}));
        EXPECT_GE(Die, 0);
        EXPECT_LE(Die, 5);
        EXPECT_EQ(Die, std::floor(Die));
    }
    EXPECT_EQ(CallFunction("random", {{0}}), (TVector{0}));
    EXPECT_EQ(CallFunction("random", {{-5}}), (TVector{0}));
}
