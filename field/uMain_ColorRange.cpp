/*
 * Builds the mappings from values to colour steps and reads limits and colours back from them. The
 * ends of a scale come from saturating the extreme steps, so the builders, the limits and the
 * colours share one source. RangeProblem must return rpNone before RangeColorMapping is called,
 * which checks nothing itself.
 */
#include "uMain_ColorRange.h"

#include <algorithm>
#include <cmath>

namespace {

qint64 LowestOf(TColorScale Scale)
{
    return SaturatedValue(-MaxColorSteps, Scale);
}

qint64 HighestOf(TColorScale Scale)
{
    return SaturatedValue(MaxColorSteps, Scale);
}

// The scales that show the magnitude of the step: their negative steps repeat the positive ones.
bool ShowsMagnitude(TColorScale Scale)
{
    return Scale == csSpectrum2 || Scale == csWhite2 || Scale == csFire2;
}

} // namespace

TColorMapping FixedColorMapping()
{
    return {};
}

TColorMapping SymmetricColorMapping(long double Largest, TColorScale Scale)
{
    TColorMapping M;
    // The shorter side sets the step: with steps -1000 to 3000, Largest falls on 1000.
    M.Step = double(Largest / std::min(-LowestOf(Scale), HighestOf(Scale)));
    M.Lowest = LowestOf(Scale);
    M.Highest = HighestOf(Scale);
    return M;
}

TColorMapping RangeColorMapping(long double Minimum, long double Maximum, TColorScale Scale, bool Logarithmic)
{
    TColorMapping M;
    M.Logarithmic = Logarithmic;
    M.Lowest = ShowsMagnitude(Scale) ? 0 : LowestOf(Scale);
    M.Highest = HighestOf(Scale);
    const long double Low = Logarithmic ? std::log10(Minimum) : Minimum;
    const long double High = Logarithmic ? std::log10(Maximum) : Maximum;
    M.Step = double((High - Low) / (M.Highest - M.Lowest));
    // Taken from the already rounded Step, so Minimum stays on the lowest step. For 0 to 500 on
    // steps -1000 to 1000, Step is 0.25 and Offset 250.
    M.Offset = double(Low - M.Lowest * (long double)M.Step);
    return M;
}

TRangeProblem RangeProblem(long double Minimum, long double Maximum, bool Logarithmic)
{
    if (!std::isfinite(Minimum) || !std::isfinite(Maximum))
        return rpNotFinite;
    // Must precede the logarithms below; StepOf raises smaller values to this bound.
    if (Logarithmic && !(Minimum > SmallestLogValue))
        return rpNotPositive;
    if (!(Minimum < Maximum))
        return rpNotBelow;
    // The step must be a positive double: a range too narrow for it cannot be shown.
    const long double Low = Logarithmic ? std::log10(Minimum) : Minimum;
    const long double High = Logarithmic ? std::log10(Maximum) : Maximum;
    const double Step = double((High - Low) / 4000);
    // Zero, subnormal and infinite steps are all reported as rpNotBelow.
    return std::isnormal(Step) && Step > 0 ? rpNone : rpNotBelow;
}

TColorRangeLimits RangeLimitsOf(const TColorMapping& Mapping, TColorScale Scale)
{
    // The fixed mapping's own limits reach far beyond the scale.
    const qint64 Low = std::max(Mapping.Lowest, LowestOf(Scale));
    const qint64 High = std::min(Mapping.Highest, HighestOf(Scale));
    return {Mapping.ValueAt(Low), Mapping.ValueAt(High), Mapping.Logarithmic};
}

TColor ColorOfValue(const TColorMapping& Mapping, TColorScale Scale, long double Value)
{
    return FieldColor(SaturatedValue(Mapping.StepOf(Value), Scale), Scale);
}
