// Decimal digits to the nearest extended real: the value a typed or stored number stands for,
// rounded once, halves to even.
#pragma once

#include <string_view>

// The extended real nearest to Digits × 10^Exponent10, halves to even. Digits holds only the
// characters "0" to "9" (none at all is 0). Results beyond the extended range are infinite,
// results below it are subnormal or 0, as the C library's strtold gives them.
long double DecimalToExtended(std::string_view Digits, long long Exponent10);
