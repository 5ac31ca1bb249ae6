// The classic wedges and wire pairs a lesson starts from, each with a one-line note on what it
// shows.
#pragma once

#include "uScene.h"

#include <QString>

#include <vector>

struct TScenePreset {
    const char* Name;     // the menu item, untranslated
    const char* Note;     // the notice when chosen, untranslated
    const char* Texts[spCount]; // EpsilonR … Tau, written with "."
    bool Exact;
};

const std::vector<TScenePreset>& ScenePresets();
// Current with the preset's parameters and options, the lines shown and the view fitted to the
// whole picture.
TScene PresetScene(const TScenePreset& Preset, const TScene& Current);
