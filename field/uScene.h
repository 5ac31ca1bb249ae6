// The scene: everything that defines what the main window shows (the eight parameter texts and
// the values they gave, the view and every option), as one value that can be compared, copied,
// saved, undone and applied.
#pragma once

#include "uViewChoices.h"

#include <QString>

#include <array>

// One parameter box: its key in the settings and scene files, and what an empty box gives and
// the limits of its value.
// One parameter: its key, the text a first start shows (with "."), and the limits and default an
// empty box gives.
struct TSceneParameter {
    const char* Key;
    const char* StartText;
    long double Min, Default, Max;
};

// The parameters in the order they are read: EpsilonR, Alpha, WireR, XA, YA, XB, YB, Tau.
enum TSceneParameterIndex { spEpsilonR, spAlpha, spWireR, spXA, spYA, spXB, spYB, spTau, spCount };
extern const std::array<TSceneParameter, spCount> SceneParameters;

// The view mode and colour scale indices the boxes allow.
constexpr int MaxSceneView = 2, MaxSceneShow = 6;
// The zoom limits of the view (pixels per metre), and the display modes by name.
constexpr double MinSceneZoom = 1.0 / 1024, MaxSceneZoom = 1 << 20;
extern const std::array<const char*, 4> SceneDisplayModeNames;

struct TScene {
    // Each text as typed, in the user's format, and the value it gave when last valid.
    std::array<QString, spCount> Texts;
    std::array<long double, spCount> Values{};
    double Zoom = 4;
    int OffsetX = 0, OffsetY = 0;
    // An index into SceneDisplayModeNames.
    int DisplayMode = 0;
    int View = 2;
    int Show = 6;
    bool Exact = false;
    bool FinePicture = false;
    bool EquipotentialLines = false;
    bool FieldLines = false;
    TViewChoices Choices;

    bool operator==(const TScene& Other) const = default;
    // The parameters and options, without the view (zoom, offsets, display mode).
    bool SameContent(const TScene& Other) const;
    // This scene with the view of Other.
    TScene WithViewOf(const TScene& Other) const;
};

// The scene a first start shows: the window's starting texts, written with the user's decimal
// separator, and their values.
TScene DefaultScene();
// The value of a parameter text in the user's format; raises EConvertError with its problem.
long double SceneParameterValue(int Index, const QString& Text);
// The texts of the values in the user's format, as the boxes show them.
QString SceneParameterText(long double Value);
