// The event sounds of the controls, as seen from below the sound library: silent until the
// application installs the player.
#pragma once

#include <functional>

// Index is the control's event (for buttons 0 "BDown", 1 "BUp"); X and Width place the
// control across the work area, so that a player can pan the sound.
using TEventSoundHandler = std::function<void(int Index, int X, int Width)>;

// Plays the event sound through the installed player; nothing while none is installed.
void PlayEventSound(int Index, int X, int Width);

// Replaces the player; an empty handler makes the controls silent again.
void SetEventSoundHandler(TEventSoundHandler Handler);
