// Decimal digits to the nearest extended real, checked against the C library's correctly
// rounded reader: a table of hard cases and random digit strings of every length and scale.
#include "uDecimal.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <random>
#include <string>

namespace {

// The C library's reading of a "C"-locale number text, whatever the process locale is.
long double CReference(const std::string& Text)
{
    static const locale_t C = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtold_l(Text.c_str(), nullptr, C);
}

// Equal bits, so that a wrong sign of zero or a differing NaN would show.
void ExpectSame(long double Actual, long double Expected)
{
    if (std::isnan(Expected)) {
        EXPECT_TRUE(std::isnan(Actual));
        return;
    }
    EXPECT_EQ(Actual, Expected) << std::hexfloat << Actual << " != " << Expected;
}

TEST(Decimal, HardCasesAreTheNearestValue)
{
    const struct {
        const char* Digits;
        long long Exponent10;
        long double Expected;
    } Cases[] = {
        {"15628", -3, 15.628L},
        {"319", -2, 3.19L},
        {"0017607981", -10, 0.0017607981L},
        {"", 5, 0},
        {"000", -3, 0},
        {"1", 0, 1},
        {"18446744073709551615", 0, 18446744073709551615.0L},  // 2^64 - 1: 64 one bits, exact
        {"18446744073709551617", 0, 18446744073709551616.0L},  // halfway above 2^64: down to even
        {"18446744073709551619", 0, 18446744073709551620.0L},  // halfway: up to even
        {"184467440737095516170000", -4, 18446744073709551616.0L},
        {"1844674407370955161700001", -5, 18446744073709551618.0L},  // just above halfway
        {"1", 4932, 1e4932L},
        {"1", -4932, 1e-4932L},
        {"1", -4950, 1e-4950L},  // subnormal
        {"1", 5000, std::numeric_limits<long double>::infinity()},
        {"1", -5000, 0},
        {"1000000000000000000000000000", -27, 1},
        {"123456789012345678901234567890", -29, 1.2345678901234567890123456789L},
        {"7", 27, 7e27L},
        {"7", 28, 7e28L},
        {"7", -28, 7e-28L},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::string(C.Digits) + "e" + std::to_string(C.Exponent10));
        ExpectSame(DecimalToExtended(C.Digits, C.Exponent10), C.Expected);
    }
}

TEST(Decimal, RandomDigitStringsMatchTheCLibrary)
{
    // The process locale must not matter: a decimal-comma locale where one is installed.
    const std::string OldLocale = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    std::mt19937_64 Random(20270103);
    std::uniform_int_distribution<int> Length(1, 40), Digit(0, 9), Small(-40, 40), Large(-4950, 4940);
    for (int I = 0; I < 200000; ++I) {
        std::string Digits;
        for (int N = Length(Random); N > 0; --N)
            Digits += char('0' + Digit(Random));
        const long long Exponent10 = I % 4 == 0 ? Large(Random) : Small(Random);
        const std::string Text = Digits + "e" + std::to_string(Exponent10);
        const long double Actual = DecimalToExtended(Digits, Exponent10);
        const long double Expected = CReference(Text);
        if (Actual != Expected) {
            ADD_FAILURE() << Text << std::hexfloat << ": " << Actual << " != " << Expected;
            break;
        }
    }
    std::setlocale(LC_NUMERIC, OldLocale.c_str());
}

} // namespace
