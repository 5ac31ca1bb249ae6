// The automatic colour range: the mapping whose scale the visible picture's values fill,
// sampled on a coarse grid and kept while only the view's offsets change, so that scrolling
// does not shift the colours.
#pragma once

#include "uMain_ColorRange.h"

#include <optional>

// The mapping for the visible Width x Height pixels of Frame: zero at step 0 and the step chosen
// so that all but the strongest few per cent of the sampled values lie within the scale (for
// the potential symmetric about zero); when Logarithmic, whole decades from the weak to the
// strong field strengths. The fixed mapping where the picture has no values to fill it with.
TColorMapping AutomaticColorMapping(const TFieldModel& Model, const TFieldFrame& Frame, int Width, int Height,
                                    bool Logarithmic);

class TAutoRange {
public:
    // The automatic mapping of the frame, recomputed only when the model, the zoom, the view,
    // the scale or the picture's size changed since the last call.
    TColorMapping For(const TFieldModel& Model, const TFieldFrame& Frame, int Width, int Height, bool Logarithmic);

private:
    struct TKey {
        unsigned Generation = 0;
        long double Scale = 0;
        TViewMode ViewMode = vmE;
        TColorScale ColorScale = csRB;
        int Width = 0, Height = 0;
        bool Logarithmic = false;
        bool operator==(const TKey&) const = default;
    };
    std::optional<TKey> FKey;
    TColorMapping FMapping;
};
