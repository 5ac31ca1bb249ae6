// The colour mappings of the picture's colour ranges: the fixed step, a range that the visible
// values fill, a range typed by the user, and decades of the field strength. Every mapping
// keeps its steps within the colour scale's own, and the legend reads its colours from them.
#pragma once

#include "uMain_Picture.h"

// What is wrong with a colour range; rpNone for a range that can be shown.
enum TRangeProblem { rpNone, rpNotFinite, rpNotBelow, rpNotPositive };

// The range of a mapping on a colour scale, for the legend: the values (V or V/m) of the lowest
// and highest step the scale tells apart, and whether the steps between are decades.
struct TColorRangeLimits {
    long double Minimum = 0, Maximum = 0;
    bool Logarithmic = false;
};

// Today's fixed mapping: ColorStep volts (or volts per metre) per step, zero at step 0.
TColorMapping FixedColorMapping();
// Zero at step 0 and Largest at the end of the scale that zero lies nearest to, so that the
// range -Largest ... Largest fills a scale centred on zero; Largest must be positive.
TColorMapping SymmetricColorMapping(long double Largest, TColorScale Scale);
// Minimum at the scale's lowest step and Maximum at its highest (for the magnitude scales,
// which show |step|, from step 0 up), linear or in decades; the range must be free of problems.
TColorMapping RangeColorMapping(long double Minimum, long double Maximum, TColorScale Scale, bool Logarithmic);
TRangeProblem RangeProblem(long double Minimum, long double Maximum, bool Logarithmic);

TColorRangeLimits RangeLimitsOf(const TColorMapping& Mapping, TColorScale Scale);
// The colour that Mapping gives Value on Scale.
TColor ColorOfValue(const TColorMapping& Mapping, TColorScale Scale, long double Value);
