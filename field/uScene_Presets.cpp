// The presets' values: each wire lies inside its wedge, and the pair is placed so that what the
// note names shows at once in the fitted picture.
#include "uScene_Presets.h"

#include "uOutputFormat.h"

namespace {

// The display mode that fits the whole picture into the view.
constexpr int FitPicture = 1;

} // namespace

const std::vector<TScenePreset>& ScenePresets()
{
    // Built at the first call and kept, so the reference stays valid. The texts follow the order
    // of TSceneParameterIndex. With 180/60 = 3, a 60° wedge has 2·3 = 6 charges per wire, five of
    // them images, while 180/72 = 2.5 does not close. The symmetric pair lies at radius 5 under
    // 15° and 45°, mirrored about the bisector at 30°.
    static const std::vector<TScenePreset> Presets = {
        {"90 Degrees", "A right-angled corner: each wire has three images, four charges per wire.",
         {"1", "90", "0.05", "3", "2", "2", "4", "0.001"}, false},
        {"180 Degrees", "Two wires over a ground plane: each wire has one mirror image below the plane.",
         {"1", "180", "0.05", "3", "2", "7", "2", "0.001"}, false},
        {"60 Degrees", "A 60° wedge: each wire has five images, six charges per wire.",
         {"1", "60", "0.05", "4", "1", "6", "2.5", "0.001"}, false},
        {"45 Degrees", "A 45° wedge: each wire has seven images, eight charges per wire.",
         {"1", "45", "0.05", "4", "1", "6", "3", "0.001"}, false},
        {"Wire Near the Apex", "Near the apex of a wedge under 180° the field is weak: the corner is shielded.",
         {"1", "60", "0.05", "0.5", "0.3", "8", "3", "0.001"}, false},
        {"Symmetric Pair",
         "Opposite wires mirrored about the bisector: the bisector is a line of zero potential.",
         {"1", "60", "0.05", "4.8296", "1.2941", "3.5355", "3.5355", "0.001"}, false},
        {"72 Degrees",
         "180° / 72° is no whole number: the images do not close, so the exact solution is shown.",
         {"1", "72", "0.05", "4", "1", "5", "3", "0.001"}, true},
        {"Close Pair (Line Dipole)",
         "Two close opposite wires form a line dipole: around them the potential falls off as 1/r.",
         {"1", "180", "0.02", "5", "4", "5.3", "4", "0.001"}, false},
    };
    return Presets;
}

TScene PresetScene(const TScenePreset& Preset, const TScene& Current)
{
    // Starting from a copy keeps what a preset does not define, such as View, Show and Choices.
    TScene S = Current;
    for (int I = 0; I < spCount; ++I) {
        // SceneParameterValue reads the user's format, so the separator must be replaced first:
        // 0.05 becomes 0,05 where a comma is used.
        S.Texts[I] = QString::fromLatin1(Preset.Texts[I]).replace(QLatin1Char('.'), DisplayDecimalSeparator);
        S.Values[I] = SceneParameterValue(I, S.Texts[I]);
    }
    S.Exact = Preset.Exact;
    S.EquipotentialLines = true;
    S.FieldLines = true;
    S.DisplayMode = FitPicture;
    return S;
}
