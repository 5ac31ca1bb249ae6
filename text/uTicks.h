// Round tick values for a range of numbers and their texts with an engineering prefix: the
// scales of the colour legend and the rulers, and the levels of the equipotential lines.
#pragma once

#include <QString>

#include <vector>

// The multiples of one step of 1, 2 or 5 times a power of ten that lie in Min ... Max, the
// smallest step giving at most MaxCount of them. Empty for a range that is not finite, MaxCount
// below 1, or Max below Min; a range of a single value counts as a range of 1e-15 of it (and
// 0 ... 0 has no ticks).
struct TTicks {
    long double Step = 0;
    std::vector<long double> Values;
};
TTicks LinearTicks(long double Min, long double Max, int MaxCount);

// The powers of ten in Min ... Max (Min > 0), every n-th of them so that at most MaxCount remain;
// empty for a range that is not positive and finite.
std::vector<long double> DecadeTicks(long double Min, long double Max, int MaxCount);

// Value with an engineering prefix (p, n, µ, m, k, M, G, T, ...) and Unit, in the user's number
// format, written to the precision of Step ("2 kV", "1.5 kV", "500 mV", "0 V", "-20 V/m"); a
// Step of 0 takes the value's own three significant digits. Powers beyond the prefixes are
// written as a multiple of the largest or smallest prefix.
QString EngineeringText(long double Value, long double Step, const QString& Unit);
