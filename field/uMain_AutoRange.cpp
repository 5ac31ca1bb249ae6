#include "uMain_AutoRange.h"

#include "uMain_FastField.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Sample points along each side of the picture.
constexpr int Samples = 48;
// The share of the sampled values the scale shows without saturating: the strongest values sit
// next to the wires and would leave the rest of the picture in one colour.
constexpr double Covered = 0.95;
// The logarithmic range spans at least one and at most this many decades.
constexpr int MostDecades = 6;

// The sampled magnitudes of the view's values, sorted.
std::vector<double> SampledMagnitudes(const TFieldModel& Model, const TFieldFrame& Frame, int Width, int Height)
{
    const TFastField Field(Model);
    std::vector<double> Values;
    Values.reserve(Samples * Samples);
    for (int J = 0; J < Samples; ++J)
        for (int I = 0; I < Samples; ++I) {
            const TPoint P = ScreenToWorld(Model, Frame, (I + 0.5L) * Width / Samples, (J + 0.5L) * Height / Samples);
            double Fi, EX, EY;
            Field.At(double(P.X), double(P.Y), Fi, EX, EY);
            const double V = Frame.ViewMode == vmFi ? std::fabs(Fi) : std::hypot(EX, EY);
            if (std::isfinite(V))
                Values.push_back(V);
        }
    std::sort(Values.begin(), Values.end());
    return Values;
}

double Quantile(const std::vector<double>& Sorted, double Share)
{
    return Sorted[std::size_t(Share * double(Sorted.size() - 1))];
}

} // namespace

TColorMapping AutomaticColorMapping(const TFieldModel& Model, const TFieldFrame& Frame, int Width, int Height,
                                    bool Logarithmic)
{
    if (Frame.ViewMode == vmStandard || Width <= 0 || Height <= 0)
        return FixedColorMapping();
    const std::vector<double> Values = SampledMagnitudes(Model, Frame, Width, Height);
    if (Values.empty())
        return FixedColorMapping();
    const double Largest = Quantile(Values, Covered);
    if (!Logarithmic)
        return std::isnormal(Largest) ? SymmetricColorMapping(Largest, Frame.ColorScale) : FixedColorMapping();
    const double Top = std::ceil(std::log10(Largest));
    const double Smallest = Quantile(Values, 1 - Covered);
    double Bottom = Smallest > 0 ? std::floor(std::log10(Smallest)) : Top - MostDecades;
    Bottom = std::clamp(Bottom, Top - MostDecades, Top - 1);
    const long double Minimum = std::pow(10.0L, Bottom), Maximum = std::pow(10.0L, Top);
    if (RangeProblem(Minimum, Maximum, true) != rpNone)
        return FixedColorMapping();
    return RangeColorMapping(Minimum, Maximum, Frame.ColorScale, true);
}

TColorMapping TAutoRange::For(const TFieldModel& Model, const TFieldFrame& Frame, int Width, int Height,
                              bool Logarithmic)
{
    const TKey Key{Model.Generation, Frame.Scale, Frame.ViewMode, Frame.ColorScale, Width, Height, Logarithmic};
    if (FKey != Key) {
        FMapping = AutomaticColorMapping(Model, Frame, Width, Height, Logarithmic);
        FKey = Key;
    }
    return FMapping;
}
