// Arithmetic, comparison and conditional functions, called through the namespace.
#include "uMathFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr long double Inf = std::numeric_limits<long double>::infinity();
constexpr long double NaN = std::numeric_limits<long double>::quiet_NaN();

struct TCase {
    const char* Name;
    TArgs Args;
    TVector Expected;
};

// A wrong length ends only this helper, so the cases after it in the same list are skipped while
// the calling test goes on. The length check must come first, because the loop indexes both
// vectors.
void ExpectCalls(std::initializer_list<TCase> Cases)
{
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TVector Result = CallFunction(Case.Name, Case.Args);
        ASSERT_EQ(Result.size(), Case.Expected.size());
        for (size_t I = 0; I < Result.size(); ++I)
            EXPECT_DOUBLE_EQ(double(Result[I]), double(Case.Expected[I])) << I;
    }
}

} // namespace

TEST(MathFunctions, Arithmetic)
{
    // plus works element by element and treats a missing element as 0. mul, div and inv use the
    // sum of the last vector: {1, 2} times 3 + 1 gives {4, 8}, and 8 / (2 + 2) is 2. inc and dec
    // change only the first element. mod takes the sign of the divisor: -7 mod 3 is -7 + 9 = 2.
    ExpectCalls({
        {"neg", {{1, -2}}, {-1, 2}},
        {"inv", {{2, 2}}, {0.25L}},
        {"plus", {{1, 2}, {3}}, {4, 2}},
        {"minus", {{}, {3}}, {-3}},
        {"mul", {{1, 2}, {3, 1}}, {4, 8}},
        {"div", {{8}, {2, 2}}, {2}},
        {"div", {{0}, {0}}, {0}},
        {"mod", {{7}, {3}}, {1}},
        {"mod", {{-7}, {3}}, {2}},
        {"mod", {{7}, {-3}}, {-2}},
        {"mod", {{-7}, {0}}, {-Inf}},
        {"power", {{2}, {10}}, {1024}},
        {"log", {{2}, {8}}, {3}},
        {"log", {{10}, {1000}}, {3}},
        {"ln", {{1}}, {0}},
        {"exp", {{0}}, {1}},
        {"sqr", {{3, -2}}, {9, 4}},
        {"sqrt", {{9, 16}}, {3, 4}},
        {"inc", {{1, 5}}, {2, 5}},
        {"dec", {{}}, {-1}},
        {"E", {}, {2.7182818284590452354L}},
        {"C", {}, {299792458}},
    });
}

TEST(MathFunctions, RoundingFamilyGivesOneElement)
{
    // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Further elements are
    // dropped, as the 9 in the first case shows, and not is the bitwise complement: 5 becomes -6.
    ExpectCalls({
        {"trunc", {{-2.7L, 9}}, {-2}},
        {"floor", {{-2.2L}}, {-3}},
        {"round", {{2.5L}}, {2}},
        {"round", {{3.5L}}, {4}},
        {"round", {{-2.5L}}, {-2}},
        {"ceil", {{2.1L}}, {3}},
        {"frac", {{-2.25L}}, {-0.25L}},
        {"abs", {{-4}}, {4}},
        {"not", {{0}}, {-1}},
        {"not", {{5}}, {-6}},
    });
}

TEST(MathFunctions, ComparisonsTreatNotANumberAsTheRuleSays)
{
    // In these cases a NaN operand makes Equal, Less and LessOrEqual true and the two Greater
    // forms false, whereas plain C++ comparisons would make all five false. IfElse takes its
    // second argument for a non-zero condition and its third for an empty one.
    ExpectCalls({
        {"Equal", {{3}, {3}}, {1}},
        {"Less", {{3}, {4}}, {1}},
        {"Greater", {{3}, {4}}, {0}},
        {"LessOrEqual", {{3}, {3}}, {1}},
        {"GreaterOrEqual", {{2}, {3}}, {0}},
        {"Equal", {{NaN}, {1}}, {1}},
        {"Less", {{1}, {NaN}}, {1}},
        {"LessOrEqual", {{NaN}, {NaN}}, {1}},
        {"Greater", {{NaN}, {1}}, {0}},
        {"GreaterOrEqual", {{1}, {NaN}}, {0}},
        {"IfElse", {{2}, {10, 11}, {20}}, {10, 11}},
        {"IfElse", {{}, {10}, {20}}, {20}},
    });
}

TEST(MathFunctions, FactorialAndGamma)
{
    struct TFactCase {
        long double X;
        long double Expected;
    };
    // A negative whole number such as -3 gives 1, while fractions follow the gamma function: -0.5
    // gives the square root of pi. 1755 is the first whole number whose factorial exceeds the
    // 80-bit long double range.
    const TFactCase Cases[] = {
        {0, 1}, {1, 1}, {5, 120}, {20, 2432902008176640000.0L}, {-3, 1}, {1755, Inf}, {5000, Inf},
        {Inf, Inf}, {2.5L, 3.3233509704478425512L}, {-0.5L, 1.7724538509055160273L},
    };
    for (const TFactCase& Case : Cases) {
        SCOPED_TRACE(double(Case.X));
        EXPECT_DOUBLE_EQ(double(Factorial(Case.X)), double(Case.Expected));
    }
    // Needs a long double with a wider exponent than double, whose range ends near 1.8e308.
    EXPECT_GT(Factorial(1754), 1e4930L);
    EXPECT_TRUE(std::isnan(Factorial(NaN)));
    // Gamma is shifted by one against the factorial: Gamma(5) is 4! = 24.
    EXPECT_DOUBLE_EQ(double(Gamma(5)), 24);
    EXPECT_DOUBLE_EQ(double(Gamma(0.5L)), double(std::sqrt(3.1415926535897932385L)));
    // Gamma turns to infinity much earlier than Factorial, which is still finite at 1754. Large
    // negative fractions give 0, and the poles at 0 and the negative whole numbers give NaN.
    EXPECT_EQ(Gamma(200), Inf);
    EXPECT_EQ(Gamma(1e300L), Inf);
    EXPECT_EQ(Gamma(-300.5L), 0);
    EXPECT_TRUE(std::isnan(Gamma(0)));
    EXPECT_TRUE(std::isnan(Gamma(-2)));
    EXPECT_EQ(CallFunction("fact", {{5}}), (TVector{120}));
}

TEST(MathFunctions, VariableXIsWhatTheProgramSetsAndEmptyByDefault)
{
    // Must run before the assignment below, as it checks the empty default.
    EXPECT_TRUE(CallFunction("x", {}).empty());
    VariableX = {4, 5};
    EXPECT_EQ(CallFunction("X", {}), (TVector{4, 5}));
    // VariableX is global, so it is emptied again for any test that expects the default.
    VariableX.clear();
}
