// The event sounds of the controls, as seen from below the sound library: silent until the
// application installs the player, and registrations kept until the registry is installed.
#pragma once

#include <QStringList>

#include <functional>

// Index is the control's event (for buttons 0 "BDown", 1 "BUp"); X and Width place the
// control across the work area, so that a player can pan the sound.
using TEventSoundHandler = std::function<void(int Index, int X, int Width)>;
// Adds named events to the sound registry; Disabled events stay silent until enabled.
using TEventSoundRegistrar = std::function<void(const QStringList& Names, bool Disabled)>;

// Plays the event sound through the installed player; nothing while none is installed.
void PlayControlEventSound(int Index, int X, int Width);

// Replaces the player; an empty handler makes the controls silent again.
void SetEventSoundHandler(TEventSoundHandler Handler);

// Registers events with the installed registry, or keeps them for the registry installed later
// (controls register theirs at start-up, before the sound library is set up).
void RegisterEventSounds(const QStringList& Names, bool Disabled);

// Installs the registry and hands it every registration made so far, in order; an empty
// registrar collects them again.
void SetEventSoundRegistrar(TEventSoundRegistrar Registrar);
