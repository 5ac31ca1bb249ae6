#include "uMain_LegendScale.h"

#include <cmath>
#include <limits>

namespace {

// Beyond these the scale's colours repeat no more: every value past them has the colour of the
// last step.
constexpr qint64 FarSteps = std::numeric_limits<qint32>::max();

} // namespace

// One colour step of ColorStep each, as the tiles are coloured; in the E view no value is
// negative.
TLegendScale LegendScaleOf(const TFieldFrame& Frame)
{
    TLegendScale Scale;
    if (Frame.ViewMode == vmStandard)
        return Scale;
    const TColorScale Colors = Frame.ColorScale;
    Scale.Shown = true;
    Scale.Min = Frame.ViewMode == vmE ? 0 : SaturatedValue(-FarSteps, Colors) * ColorStep;
    Scale.Max = SaturatedValue(FarSteps, Colors) * ColorStep;
    Scale.Unit = Frame.ViewMode == vmFi ? QStringLiteral("V") : QStringLiteral("V/m");
    Scale.Color = [Colors](long double V) {
        // Rounded to even in double: the legend's rows never sit on half a step.
        const double Steps =
            std::isnan(V) ? 0 : std::clamp<double>(std::nearbyint(double(V / ColorStep)), -FarSteps, FarSteps);
        return FieldColor(SaturatedValue(qint64(Steps), Colors), Colors);
    };
    return Scale;
}
