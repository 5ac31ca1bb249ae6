// The colour mappings the exactness tests paint with: the fixed one, a finer symmetric one, a
// linear range that does not start at zero and, for the field strength, decades; and the check of
// a tile set against the model under every scale and mapping.
#pragma once

#include "uMain_ColorRange.h"
#include "uMain_Workers.h"

#include <gtest/gtest.h>

#include <vector>

inline constexpr TColorScale AllScales[] = {csSpectrum, csSpectrum2, csWhite, csWhite2, csFire, csFire2, csRB};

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

// Compares the fast values of every tile of a TTiles (the images' or the exact mode's tiles) with
// the model's, for every colour scale and colour mapping; the model's values are computed once
// per frame. Returns the number of tiles that needed the model under the fixed mapping.
template <typename TTiles>
int ExpectTilesExact(const TFieldModel& M, TFieldFrame F, int Columns, int Rows, TRowWorkers& Workers)
{
    std::vector<long double> Reference;
    for (int J = 0; J < Rows; ++J)
        for (int I = 0; I < Columns; ++I)
            Reference.push_back(ModelValue(M, F.ViewMode, ScreenToWorld(M, F, 16 * I + 8, 16 * J + 8)));
    TTiles Tiles;
    int Rechecked = 0;
    for (TColorScale Scale : AllScales)
        for (const TColorMapping& Mapping : MappingsFor(F.ViewMode, Scale)) {
            F.ColorScale = Scale;
            F.Mapping = Mapping;
            Tiles.Compute(M, F, Columns, Rows, Workers);
            Rechecked += Mapping == FixedColorMapping() ? Tiles.Rechecked() : 0;
            int Wrong = 0;
            for (int J = 0; J < Rows; ++J)
                for (int I = 0; I < Columns; ++I) {
                    const qint64 Expected = SaturatedValue(Mapping.StepOf(Reference[J * Columns + I]), Scale);
                    if (Tiles.Value(I, J) != Expected && ++Wrong <= 3)
                        ADD_FAILURE() << "scale " << Scale << " step " << Mapping.Step << " tile " << I << "," << J
                                      << ": " << Tiles.Value(I, J) << " instead of " << Expected;
                }
        }
    return Rechecked;
}
