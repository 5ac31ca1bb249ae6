/*
 * Picks round positions on a linear or a decade scale and writes values with an engineering
 * prefix. The three public functions share Decade, which needs a positive finite argument, so each
 * of them deals with zero and non-finite input first. LinearTicks returns its step beside the
 * values, and EngineeringText can take that step to choose the decimals.
 */
#include "uTicks.h"

#include "uOutputFormat.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The exponent of ten of a positive finite value, exact at the powers themselves.
int Decade(long double V)
{
    int E = int(std::floor(std::log10(V)));
    // The rounded logarithm can land on the wrong side of a power of ten, so the estimate is
    // checked against both neighbouring powers.
    if (std::pow(10.0L, E + 1) <= V)
        ++E;
    else if (std::pow(10.0L, E) > V)
        --E;
    return E;
}

constexpr std::array<const char*, 17> Prefixes = {"y", "z", "a", "f", "p", "n", "\u00b5", "m", "",
                                                  "k", "M", "G", "T", "P", "E", "Z", "Y"};
constexpr int LowestPrefixPower = -24;

} // namespace

TTicks LinearTicks(long double Min, long double Max, int MaxCount)
{
    if (!std::isfinite(Min) || !std::isfinite(Max) || Max < Min || MaxCount < 1)
        return {};
    const long double Span = std::max(Max - Min, std::max(std::fabs(Min), std::fabs(Max)) * 1e-15L);
    if (!(Span > 0) || !std::isfinite(Span))
        return {};
    // The first step of the sequence 1, 2, 5, 10, ... that is not below Span / MaxCount.
    const int E = Decade(Span / MaxCount);
    for (int Power = E; Power <= E + 2; ++Power)
        for (int Digit : {1, 2, 5}) {
            const long double Step = Digit * std::pow(10.0L, Power);
            const long double First = std::ceil(Min / Step), Last = std::floor(Max / Step);
            // A range can need a coarser step than Span / MaxCount: 0 ... 10 with MaxCount 5
            // rejects 1 (11 ticks) and 2 (6 ticks) and takes 5. The negated test also rejects a
            // not-a-number count.
            if (!(Last - First + 1 <= MaxCount))
                continue;
            TTicks Ticks{Step, {}};
            // Multiplying K avoids accumulating rounding errors; the zero case turns a negative
            // zero into plain 0.
            for (long double K = First; K <= Last; ++K)
                Ticks.Values.push_back(K == 0 ? 0 : K * Step);
            return Ticks;
        }
    return {};
}

std::vector<long double> DecadeTicks(long double Min, long double Max, int MaxCount)
{
    if (!(Min > 0) || !std::isfinite(Max) || Max < Min || MaxCount < 1)
        return {};
    int First = Decade(Min), Last = Decade(Max);
    if (std::pow(10.0L, First) < Min)
        ++First;
    const int Count = Last - First + 1;
    // Rounded up: 7 decades with MaxCount 3 give every third one, 0, 3 and 6.
    const int Every = Count <= MaxCount ? 1 : (Count + MaxCount - 1) / MaxCount;
    std::vector<long double> Values;
    for (int P = First; P <= Last; P += Every)
        Values.push_back(std::pow(10.0L, P));
    return Values;
}

QString EngineeringText(long double Value, long double Step, const QString& Unit)
{
    const QString Space = Unit.isEmpty() ? QString() : QStringLiteral(" ");
    if (!std::isfinite(Value))
        return FloatToStr(Value, ofDisplay) + Space + Unit;
    if (Value == 0)
        return QStringLiteral("0") + Space + Unit;
    const int HighestPrefixPower = LowestPrefixPower + 3 * int(Prefixes.size() - 1);
    // Dividing by 3.0 and flooring rounds negative exponents down too: 0.5 has decade -1 and gets
    // power -3, hence 500 m.
    const int Power = std::clamp(3 * int(std::floor(Decade(std::fabs(Value)) / 3.0)), LowestPrefixPower,
                                 HighestPrefixPower);
    // Digits after the point: enough for the step, or three significant digits.
    const int Resolution = Step > 0 && std::isfinite(Step) ? Decade(Step) : Decade(std::fabs(Value)) - 2;
    // 1500 with step 500 has power 3 and resolution 2, so one decimal: 1.5 k.
    const int Decimals = std::clamp(Power - Resolution, 0, 15);
    const long double Mantissa = Value / std::pow(10.0L, Power);
    const long double Scaled = std::round(Mantissa * std::pow(10.0L, Decimals));
    // Below 9e18 the scaled mantissa fits into 64 bits.
    const QString Number = std::fabs(Scaled) < 9e18L ? Int64ToText(int64_t(Scaled), -Decimals, ofDisplay)
                                                     : FloatToStr(Mantissa, ofDisplay);
    const QString Suffix = QString::fromUtf8(Prefixes[(Power - LowestPrefixPower) / 3]) + Unit;
    return Suffix.isEmpty() ? Number : Number + QStringLiteral(" ") + Suffix;
}
