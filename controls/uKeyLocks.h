// The keyboard's Scroll Lock, which turns a grid's navigation keys into scrolling.
#pragma once

#include <functional>

// Whether Scroll Lock is on: the keyboard's indicator where the display is X11, off elsewhere.
bool ScrollLockOn();
// Replaces what ScrollLockOn asks (tests set the lock this way); an empty reader puts back the
// keyboard's.
void SetScrollLockReader(std::function<bool()> Reader);
