// The keys of a scene, as the main window's settings name them: the eight parameters with their
// limits and starting texts, the zoom and offsets of the view, the view mode, the colour scale and
// the switches of the picture, each read from a text in the fixed number format.
#pragma once

#include "uMain_Export.h"
#include "uScene.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The limits of the zoom box.
constexpr long double MinZoom = 1, MaxZoom = 2048;

// Everything that shapes a picture besides its size.
struct TSceneValues {
    TFieldInputs Inputs{};
    // Without a zoom the picture is fitted to its size.
    std::optional<long double> Zoom;
    int OffsetX = 0, OffsetY = 0;
    bool Exact = false, FinePicture = false, EquipotentialLines = false, FieldLines = false;
    TViewMode View = vmE;
    TColorScale Scale = csRB;
    TViewChoices Choices;
};

// The values of a first start: the boxes' starting texts and the menus' unchecked switches.
TSceneValues FirstStartScene();
// Sets Key (any ASCII case) from Text; raises EConvertError naming the key and the text when the
// key is unknown or the text does not convert within the key's limits.
void SetSceneKey(TSceneValues& Scene, const QString& Key, const QString& Text);
// Every key SetSceneKey knows, in a fixed order.
QStringList SceneKeys();
// The scene's values as the keys name them: a scene in a fit mode has no zoom and no offsets, as
// the picture of the command line is then fitted to its size.
TSceneValues SceneValuesOf(const TScene& Scene);
// The scene of the keys' values, its texts as the boxes show them; without a zoom it is fitted
// (Fit Image).
TScene SceneOf(const TSceneValues& Values);
// Gives the model the parameters: permittivity, angle, radius, the wires' places and charges.
// Its charges are built afterwards.
void SetModelInputs(TFieldModel& Model, const TFieldInputs& Inputs);
