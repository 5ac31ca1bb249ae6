// The display text of a key with its modifiers, as menus show it.
#pragma once

#include <QString>
#include <cstdint>

// A key code in the low byte with 0x2000 Shift, 0x4000 Ctrl and 0x8000 Alt.
using TShortCut = std::uint16_t;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;

// "Shift+Ctrl+Alt+" as set, then the key's name ("SC: " and the whole value for an unnamed key).
QString ShortCutToStr(TShortCut ShortCut);
