#include "uMain_ColorMapping.h"

#include <algorithm>
#include <cmath>

qint64 TColorMapping::StepOf(long double Value) const
{
    long double X = Value;
    if (Logarithmic)
        X = std::log10(std::max<long double>(Value, SmallestLogValue));
    X = (X - Offset) / Step;
    // A NaN, which no model value should be, takes the lowest step rather than an undefined one.
    if (std::isnan(X))
        return Lowest;
    X = std::nearbyint(std::clamp<long double>(X, -MaxColorSteps, MaxColorSteps));
    return std::clamp(qint64(X), Lowest, Highest);
}

long double TColorMapping::ValueAt(long double S) const
{
    const long double X = Offset + S * Step;
    return Logarithmic ? std::pow(10.0L, X) : X;
}
