// The colour mappings the exactness tests paint with: the fixed one, a finer symmetric one, a
// linear range that does not start at zero and, for the field strength, decades.
#pragma once

#include "uMain_ColorRange.h"

#include <vector>

inline std::vector<TColorMapping> MappingsFor(TViewMode Mode, TColorScale Scale)
{
    std::vector<TColorMapping> Mappings = {FixedColorMapping(), SymmetricColorMapping(1234567, Scale),
                                           RangeColorMapping(-3e5L, 7.1e5L, Scale, false)};
    if (Mode == vmE)
        Mappings.push_back(RangeColorMapping(10, 1e7L, Scale, true));
    return Mappings;
}

// The model's own value of the view at P, before any mapping.
inline long double ModelValue(const TFieldModel& M, TViewMode Mode, const TPoint& P)
{
    return Mode == vmFi ? M.GetFi(P) : VectorAbs(M.GetE(P));
}
