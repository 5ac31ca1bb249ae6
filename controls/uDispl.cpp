// The segment display's settings: setters, size presets and the change notification.
#include "uDispl.h"

#include <array>

namespace {

// SizeT, Spacing, SizeX = SizeY, SpaceSX = SpaceSY of the presets 0 to 4.
struct TPreset {
    std::uint8_t T, Spacing, Size, Space;
};
constexpr std::array<TPreset, 5> Presets = {{{0, 0, 0, 0}, {1, 1, 3, 1}, {2, 2, 5, 1}, {3, 3, 6, 2}, {4, 4, 10, 3}}};

}  // namespace

// OnChange may be empty: a display without an owner's handler changes silently, and the settings
// still take effect.
void TDispl::Changed()
{
    if (OnChange)
        OnChange();
}

void TDispl::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    Changed();
}

void TDispl::SetFormat(const QString& Value)
{
    if (Value == FFormat)
        return;
    FFormat = Value;
    Changed();
}

void TDispl::SetSize(std::uint8_t Value)
{
    // The fields are written directly rather than through the setters, so a preset raises one
    // notification instead of six. Value 2, for example, gives stroke 2, spacing 2, segment
    // lengths 5 and gaps 1.
    FSize = Value;
    if (Value < Presets.size()) {
        const TPreset& P = Presets[Value];
        FSizeT = P.T;
        FSpacing = P.Spacing;
        FSizeX = FSizeY = P.Size;
        FSpaceSX = FSpaceSY = P.Space;
    }
    if (FEnabled)
        Changed();
}

void TDispl::Assign(const TDispl& Source)
{
    // OnChange is left out, so the target keeps its own listener. The notification goes out even
    // if the display ends up disabled, because it may have been visible before.
    FEnabled = Source.FEnabled;
    FFormat = Source.FFormat;
    FSizeX = Source.FSizeX;
    FSizeY = Source.FSizeY;
    FSpaceSX = Source.FSpaceSX;
    FSpaceSY = Source.FSpaceSY;
    FSizeT = Source.FSizeT;
    FSpacing = Source.FSpacing;
    FSize = Source.FSize;
    FColorA = Source.FColorA;
    FColorD = Source.FColorD;
    Changed();
}

TSegmentSizes TDispl::SegmentSizes() const
{
    return EffectiveSegmentSizes(FSizeX, FSizeY, FSizeT, FSpaceSX, FSpaceSY, FSpacing);
}
