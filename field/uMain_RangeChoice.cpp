/*
 * Reads the user's two limits and picks the colour mapping for a frame. MappingFor reads the texts
 * afresh on each call and keeps the outcome in FTyped; the private Typed then uses it, or falls
 * back on the last valid pair.
 */
#include "uMain_RangeChoice.h"

#include "uInputFormat.h"

#include <limits>

namespace {

// Reads one limit: Has for a number, Error for a text that is none.
void ReadLimit(const QString& Text, long double& Value, bool& Has, QString& Error)
{
    // A blank text leaves both Has and Error untouched, which is how TTypedRange::Empty tells it
    // from a faulty one.
    if (Text.trimmed().isEmpty())
        return;
    constexpr long double Huge = std::numeric_limits<long double>::max();
    try {
        Value = TextToReal(Text, ifDisplay, nullptr, -Huge, 0, Huge);
        Has = true;
    } catch (const EConvertError& E) {
        Error = E.Message();
    }
}

} // namespace

TTypedRange ReadTypedRange(const QString& Minimum, const QString& Maximum, bool Logarithmic)
{
    TTypedRange R;
    ReadLimit(Minimum, R.Minimum, R.HasMinimum, R.MinimumError);
    ReadLimit(Maximum, R.Maximum, R.HasMaximum, R.MaximumError);
    if (R.HasMinimum && R.HasMaximum)
        R.Problem = RangeProblem(R.Minimum, R.Maximum, Logarithmic);
    return R;
}

TColorMapping TRangeChoice::MappingFor(const TViewChoices& Choices, const TFieldModel& Model,
                                       const TFieldFrame& Frame, int Width, int Height)
{
    const bool Decades = Choices.ColorRange == crLogarithmic;
    // Read before the early return, so the boxes can be marked even when the view ignores the
    // limits.
    FTyped = ReadTypedRange(Choices.RangeMin, Choices.RangeMax, Decades);
    if (Frame.ViewMode == vmStandard || (Decades && Frame.ViewMode != vmE))
        return FixedColorMapping();
    switch (Choices.ColorRange) {
    case crFixed: return FixedColorMapping();
    case crAutomatic: return FAuto.For(Model, Frame, Width, Height, false);
    case crUser: return Typed(Frame.ColorScale, false);
    case crLogarithmic:
        // A faulty text does not count as empty, so it keeps the last valid decades instead of
        // switching to automatic ones.
        if (FTyped.Empty())
            return FAuto.For(Model, Frame, Width, Height, true);
        return Typed(Frame.ColorScale, true);
    }
    return FixedColorMapping();
}

TColorMapping TRangeChoice::Typed(TColorScale Scale, bool Logarithmic)
{
    // Remembered apart because a linear range may start at -5, which decades cannot use.
    std::optional<TTypedRange>& Last = Logarithmic ? FLastDecades : FLastLinear;
    if (FTyped.Valid())
        Last = FTyped;
    if (!Last)
        return FixedColorMapping();
    return RangeColorMapping(Last->Minimum, Last->Maximum, Scale, Logarithmic);
}
