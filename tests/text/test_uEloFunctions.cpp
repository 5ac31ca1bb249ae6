// Rating difference, expected score, rating change and performance.
#include "uEloFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(EloFunctions, DifferenceAndScoreFollowTheTable)
{
    struct TCase {
        long double Score;
        long double Difference;
    };
    // Scores outside 0..1 are treated as the nearest limit, so 1.5 gives 765 like 1. The score
    // 0.496 gives 0, the same difference as 0.5.
    const TCase Cases[] = {
        {0.5L, 0}, {1, 765}, {1.5L, 765}, {0, -765}, {-1, -765}, {0.99L, 677},
        {0.01L, -677}, {0.75L, 193}, {0.25L, -193}, {0.496L, 0},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(double(Case.Score));
        EXPECT_EQ(EloDifference(Case.Score), Case.Difference);
    }
    EXPECT_EQ(EloScore(0), 0.5L);
    EXPECT_EQ(EloScore(193), 0.75L);
    // Negative differences mirror positive ones around one half. Far beyond the table the score
    // saturates at 1 or 0, even for infinity, but a NaN is passed on.
    EXPECT_EQ(EloScore(-200), 0.24L);
    EXPECT_EQ(EloScore(5000), 1);
    EXPECT_EQ(EloScore(-std::numeric_limits<long double>::infinity()), 0);
    EXPECT_TRUE(std::isnan(EloScore(std::numeric_limits<long double>::quiet_NaN())));
}

TEST(EloFunctions, NamespaceFunctions)
{
    struct TCase {
        const char* Name;
        TArgs Args;
        TVector Expected;
    };
    // arcelo adds its arguments: 100 + 93 = 193 gives 0.75, and no argument counts as 0. In
    // eloperfo the first rating, 1234, does not affect the result: the opponents' mean is 1900 and
    // 1.5 points from 2 games is 0.75, which adds 193. An opponent without a score gives an empty
    // result.
    const TCase Cases[] = {
        {"elo", {{0.5L}}, {0}},
        {"elo", {{1}}, {765}},
        {"elo", {{2000}, {2100}, {0.75L}}, {(4100 + 193) / 2.0L}},
        {"elo", {}, {}},
        {"arcelo", {{0}}, {0.5L}},
        {"arcelo", {{100}, {93}}, {0.75L}},
        {"arcelo", {}, {0.5L}},
        // Coefficient 20, own 2000, opponents 2000 (won) and 1600 (counted as 1700, drawn):
        // mean 1850, expected 0.7 per game, 1.4 in all; scored 1.5.
        {"eloc", {{20}, {2000}, {2000}, {1}, {1600}, {0.5L}}, {(1.5L - 1.4L) * 20}},
        {"elodif", {{20}, {2000}, {0}, {1}}, {}},
        {"eloperfo", {{1234}, {2000}, {1}, {1800}, {0.5L}}, {1900 + 193}},
        {"eloperfo", {{1234}, {2000}}, {}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TVector Result = CallFunction(Case.Name, Case.Args);
        // A length mismatch ends the whole test here, which keeps the element access below within
        // bounds.
        ASSERT_EQ(Result.size(), Case.Expected.size());
        if (!Result.empty()) {
            EXPECT_NEAR(double(Result[0]), double(Case.Expected[0]), 1e-12);
        }
    }
}
