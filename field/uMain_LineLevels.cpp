// Round levels for the equipotential lines and their labels.
#include "uMain_LineLevels.h"

#include <algorithm>
#include <cmath>

namespace {

// The 1-2-5 value at or above X > 0.
double RoundStep(double X)
{
    // Works in the decade just below X: 0.03 gives the decade 0.01, and 5 is the first factor to
    // reach it, so 0.05. The tiny slack keeps an X that rounding left a hair above a round value
    // from jumping a whole step.
    const double Decade = std::pow(10.0, std::floor(std::log10(X)));
    for (const double M : {1.0, 2.0, 5.0, 10.0})
        if (M * Decade >= X * (1 - 1e-12))
            return M * Decade;
    return 10 * Decade;
}

// The factor of the n-th 1-2-5 step above one: 1, 2, 5, 10, 20, 50, ...
double StepFactor(int N)
{
    // N % 3 picks the mantissa and N / 3 the power of ten: N = 4 gives 2 * 10 = 20.
    static constexpr double Mantissa[] = {1, 2, 5};
    return Mantissa[N % 3] * std::pow(10.0, N / 3);
}

} // namespace

std::vector<double> RoundLevels(double Min, double Max, double Low, double High, int Lines)
{
    std::vector<double> Levels;
    if (!std::isfinite(Min) || !std::isfinite(Max) || !(Max > Min) || Lines < 1)
        return Levels;
    Low = std::clamp(Low, Min, Max);
    // Low as the lower bound keeps the two in order; a bulk that shrinks to nothing falls back to
    // the full range below.
    High = std::clamp(High, Low, Max);
    const double Span = High > Low ? High - Low : Max - Min;
    double Step = RoundStep(Span / Lines);
    // Half as much again always rounds up to the next step: 1 to 2, 2 to 5, 5 to 10.
    while ((Max - Min) / Step >= MaxLevels)
        Step = RoundStep(Step * 1.5);
    // A level that the rounding of Min or Max alone would leave out stays in.
    const double Last = std::floor(Max / Step + 1e-9);
    // K counts whole steps, so each level is one product and no error builds up from level to
    // level.
    for (double K = std::ceil(Min / Step - 1e-9); K <= Last; ++K)
        Levels.push_back(K * Step);
    return Levels;
}

std::vector<double> ViewLevels(std::vector<double>& Values)
{
    constexpr double Share = 0.1;
    // A NaN would break the ordering that nth_element and minmax_element rely on.
    std::erase_if(Values, [](double V) { return !std::isfinite(V); });
    if (Values.size() < 2)
        return {};
    const auto Quantile = [&](double Q) {
        const auto It = Values.begin() + std::ptrdiff_t(Q * double(Values.size() - 1));
        std::nth_element(Values.begin(), It, Values.end());
        return *It;
    };
    const double Low = Quantile(Share), High = Quantile(1 - Share);
    const auto [Min, Max] = std::minmax_element(Values.begin(), Values.end());
    return RoundLevels(*Min, *Max, Low, High);
}

std::vector<int> LevelRoundness(const std::vector<double>& Levels)
{
    std::vector<int> Roundness(Levels.size(), 0);
    double Spacing = HUGE_VAL;
    // A repeated level makes the spacing zero and a single one leaves it infinite; both return all
    // zeros.
    for (std::size_t K = 1; K < Levels.size(); ++K)
        Spacing = std::min(Spacing, Levels[K] - Levels[K - 1]);
    if (!(Spacing > 0) || !std::isfinite(Spacing))
        return Roundness;
    for (std::size_t K = 0; K < Levels.size(); ++K) {
        const double Multiple = Levels[K] / Spacing;
        if (std::fabs(Multiple - std::nearbyint(Multiple)) > 1e-6 * std::max(1.0, std::fabs(Multiple)))
            continue;
        const double Whole = std::fabs(std::nearbyint(Multiple));
        if (Whole == 0) {
            // Above anything the loop below can give (59 at most), so the zero level wins.
            Roundness[K] = 64;
            continue;
        }
        // Five divides what two does not: the largest step that divides counts.
        for (int N = 1; N < 60 && StepFactor(N) <= Whole; ++N)
            if (std::fmod(Whole, StepFactor(N)) == 0)
                Roundness[K] = N;
    }
    return Roundness;
}

QString LevelText(double Volts, QChar Decimal)
{
    static constexpr struct {
        double Scale;
        const char* Unit;
    } Prefixes[] = {{1e9, "GV"}, {1e6, "MV"}, {1e3, "kV"}, {1, "V"}, {1e-3, "mV"}, {1e-6, "\u00b5V"}, {1e-9, "nV"}};
    if (Volts == 0 || !std::isfinite(Volts))
        return Volts == 0 ? QStringLiteral("0 V") : QString();
    const auto* Prefix = std::end(Prefixes) - 1;
    // The slack matches three-digit rounding: 999.6 V becomes "1 kV".
    for (const auto* P = std::begin(Prefixes); P != std::end(Prefixes); ++P)
        if (std::fabs(Volts) >= P->Scale * (1 - 5e-4)) {
            Prefix = P;
            break;
        }
    // 'g' turns to an exponent from 1000 GV up and for tiny fractions of a nanovolt; whole digits
    // replace it, so 2e12 V reads "2000 GV".
    QString Number = QString::number(Volts / Prefix->Scale, 'g', 3);
    if (Number.contains(u'e'))
        Number = QString::number(Volts / Prefix->Scale, 'f', 0);
    Number.replace(u'.', Decimal);
    return Number + u' ' + QString::fromUtf8(Prefix->Unit);
}
