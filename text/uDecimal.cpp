// Decimal digits to the nearest extended real: an exact fast path for short mantissas and small
// powers of ten, and the C library's correctly rounded reader for everything else.
#include "uDecimal.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// 10^27 = 2^27 × 5^27 and 5^27 < 2^64: every power up to it is exact in the 64-bit mantissa.
constexpr int ExactPowerCount = 28;
// Nineteen digits stay below 10^19 < 2^64, so such a mantissa is exact as well.
constexpr std::size_t ExactDigitCount = 19;

constexpr std::array<long double, ExactPowerCount> ExactPowers = [] {
    std::array<long double, ExactPowerCount> Powers{};
    long double P = 1;
    for (long double& Power : Powers) {
        Power = P;
        P *= 10;
    }
    return Powers;
}();

} // namespace

long double DecimalToExtended(std::string_view Digits, long long Exponent10)
{
    const std::size_t First = Digits.find_first_not_of('0');
    if (First == std::string_view::npos)
        return 0;
    const std::size_t Last = Digits.find_last_not_of('0');
    Exponent10 += static_cast<long long>(Digits.size() - 1 - Last);
    Digits = Digits.substr(First, Last + 1 - First);
    if (Digits.size() <= ExactDigitCount && Exponent10 > -ExactPowerCount && Exponent10 < ExactPowerCount) {
        // Both operands are exact, so the one multiplication or division rounds once.
        std::uint64_t Mantissa = 0;
        for (const char D : Digits)
            Mantissa = Mantissa * 10 + std::uint64_t(D - '0');
        const long double Power = ExactPowers[std::size_t(Exponent10 < 0 ? -Exponent10 : Exponent10)];
        return Exponent10 < 0 ? static_cast<long double>(Mantissa) / Power : static_cast<long double>(Mantissa) * Power;
    }
    // Digits and an exponent only: no decimal point, so the locale's radix character plays no part.
    std::string Text(Digits);
    Text += 'e';
    Text += std::to_string(Exponent10);
    return std::strtold(Text.c_str(), nullptr);
}
