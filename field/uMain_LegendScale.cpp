#include "uMain_LegendScale.h"

#include "uMain_ColorRange.h"

#include <algorithm>

// The frame's own mapping on its colour scale; in the E view no value is negative.
TLegendScale LegendScaleOf(const TFieldFrame& Frame)
{
    TLegendScale Scale;
    if (Frame.ViewMode == vmStandard)
        return Scale;
    const TColorScale Colors = Frame.ColorScale;
    const TColorMapping Mapping = Frame.Mapping;
    const TColorRangeLimits Limits = RangeLimitsOf(Mapping, Colors);
    Scale.Shown = true;
    Scale.Logarithmic = Limits.Logarithmic;
    Scale.Min = Frame.ViewMode == vmE && !Limits.Logarithmic ? std::max<long double>(0, Limits.Minimum) : Limits.Minimum;
    Scale.Max = Limits.Maximum;
    Scale.Unit = Frame.ViewMode == vmFi ? QStringLiteral("V") : QStringLiteral("V/m");
    Scale.Color = [Mapping, Colors](long double V) { return ColorOfValue(Mapping, Colors, V); };
    return Scale;
}
