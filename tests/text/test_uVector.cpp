// Element-wise arithmetic of expression values and the rounding shared by the readers.
#include "uVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr long double Inf = std::numeric_limits<long double>::infinity();
constexpr long double NaN = std::numeric_limits<long double>::quiet_NaN();

} // namespace

TEST(Vector, ScalarIsTheFirstElementOrZero)
{
    EXPECT_EQ(Scalar({}), 0);
    EXPECT_EQ(Scalar({4, 5}), 4);
}

TEST(Vector, PlusIsAsLongAsTheLongerOperand)
{
    // Missing elements count as zero, so the 2 has nothing added to it.
    EXPECT_EQ(VectorPlus({1, 2}, {10}), (TVector{11, 2}));
    EXPECT_EQ(VectorPlus({}, {3}), (TVector{3}));
    EXPECT_EQ(VectorMinus({}, {3, 4}), (TVector{-3, -4}));
    EXPECT_EQ(VectorMinus({5}, {}), (TVector{5}));
    EXPECT_TRUE(VectorPlus({}, {}).empty());
}

TEST(Vector, MulAndDivUseTheSumOfTheSecondOperand)
{
    // 3 + 4 = 7 multiplies each element of the first operand, which alone sets the length of the
    // result.
    EXPECT_EQ(VectorMul({1, 2}, {3, 4}), (TVector{7, 14}));
    EXPECT_EQ(VectorDiv({7, 14}, {3, 4}), (TVector{1, 2}));
    EXPECT_TRUE(VectorMul({}, {3}).empty());
    // An empty second operand sums to zero.
    EXPECT_EQ(VectorMul({3}, {}), (TVector{0}));
}

TEST(Vector, ZeroDivisorGivesSignedInfinityOrZero)
{
    // The sign comes from the dividend, and zero by zero gives 0 instead of NaN.
    const TVector Quotient = VectorDiv({2, -2, 0}, {0});
    EXPECT_EQ(Quotient[0], Inf);
    EXPECT_EQ(Quotient[1], -Inf);
    EXPECT_EQ(Quotient[2], 0);
    EXPECT_EQ(VectorInv({0}), (TVector{Inf}));
    // The inverse also goes by the sum: 1 / (1 + 3), in a single element.
    EXPECT_EQ(VectorInv({1, 3}), (TVector{0.25L}));
    EXPECT_EQ(SafeDivide(-0.0L, 0), 0);
}

TEST(Vector, RoundingHalvesToEvenAndClampsEveryValue)
{
    struct TCase {
        long double X;
        qint64 Int64;
        qint32 Int32;
    };
    // Each width is clamped on its own: 3e9 fits 64 bits but becomes the largest 32-bit value.
    // Halves go to the even neighbour, so 1.5 and 2.5 both give 2. The rows next to 2^63 need a
    // long double with a 64-bit mantissa; as a double, 2^63 - 2 would already round up to 2^63.
    const TCase Cases[] = {
        {0.5L, 0, 0},
        {1.5L, 2, 2},
        {2.5L, 2, 2},
        {-2.5L, -2, -2},
        {-2.6L, -3, -3},
        {3e9L, 3000000000LL, 2147483647},
        {-3e9L, -3000000000LL, -2147483647 - 1},
        {1e30L, std::numeric_limits<qint64>::max(), 2147483647},
        {-1e30L, std::numeric_limits<qint64>::min(), -2147483647 - 1},
        {Inf, std::numeric_limits<qint64>::max(), 2147483647},
        // Just below 2^63 the value rounds to 2^63 itself, one past the largest integer.
        {9223372036854775807.5L, std::numeric_limits<qint64>::max(), 2147483647},
        {-9223372036854775809.0L, std::numeric_limits<qint64>::min(), -2147483647 - 1},
        {9223372036854775806.0L, 9223372036854775806LL, 2147483647},
        {NaN, 0, 0},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(double(Case.X));
        EXPECT_EQ(RoundToInt64(Case.X), Case.Int64);
        EXPECT_EQ(RoundToInt32(Case.X), Case.Int32);
    }
}
