// What the colours of the frame's view mean: the range of values its colour scale tells apart,
// whether the range is logarithmic, the unit, and the colour of any value.
#pragma once

#include "uMain_Picture.h"

#include <QString>

#include <functional>

struct TLegendScale {
    // The standard view paints no colours: there is nothing to explain.
    bool Shown = false;
    long double Min = 0, Max = 0;
    // Decades from Min to Max; taken only when 0 < Min < Max, otherwise the range is linear.
    bool Logarithmic = false;
    QString Unit;
    // The colour the picture gives a value, for values in Min ... Max.
    std::function<TColor(long double)> Color;
};

// The one place the legend learns how the picture colours its values.
TLegendScale LegendScaleOf(const TFieldFrame& Frame);
