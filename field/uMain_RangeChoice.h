// The colour mapping that the View menu's colour range chooses for a frame: the fixed one, the
// automatic one, the user's typed limits, or decades of the field strength. A typed range with a
// problem leaves the picture with the last range that had none.
#pragma once

#include "uMain_AutoRange.h"
#include "uViewChoices.h"

#include <QString>

// The user's limits as read: each with its problem (a reading error or what is wrong with the
// pair); a limit left empty reads as missing, not as a problem.
struct TTypedRange {
    long double Minimum = 0, Maximum = 0;
    bool HasMinimum = false, HasMaximum = false;
    // The reader's message for a text that is no number.
    QString MinimumError, MaximumError;
    TRangeProblem Problem = rpNone;
    bool Empty() const { return !HasMinimum && !HasMaximum && MinimumError.isEmpty() && MaximumError.isEmpty(); }
    bool Valid() const { return HasMinimum && HasMaximum && Problem == rpNone; }
};

// Reads the typed limits in the user's number format.
TTypedRange ReadTypedRange(const QString& Minimum, const QString& Maximum, bool Logarithmic);

class TRangeChoice {
public:
    // The mapping of Frame (whose own mapping is ignored) under Choices for a Width x Height
    // picture. The logarithmic range applies to the field strength only: the potential is then
    // shown with the fixed mapping. Empty limits give the logarithmic range automatic decades.
    TColorMapping MappingFor(const TViewChoices& Choices, const TFieldModel& Model, const TFieldFrame& Frame,
                             int Width, int Height);
    // The limits as last read by MappingFor, for the boxes' marks.
    const TTypedRange& Typed() const { return FTyped; }

private:
    TColorMapping Typed(TColorScale Scale, bool Logarithmic);

    TAutoRange FAuto;
    TTypedRange FTyped;
    // The last typed limits without a problem, linear and in decades.
    std::optional<TTypedRange> FLastLinear, FLastDecades;
};
