// Colour values, the two false-colour scales, integer HLS conversion and colour arithmetic.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <concepts>
#include <cstdint>

// A 32-bit colour: red in the low byte, then green, then blue. A high byte of 0xFF marks a
// system colour (its low byte is the index of the system colour), resolved before use.
using TColor = std::uint32_t;

inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;

inline constexpr TColor clSystemColor = 0xFF000000;
inline constexpr TColor clScrollBar = clSystemColor | 0;
inline constexpr TColor clBackground = clSystemColor | 1;
inline constexpr TColor clActiveCaption = clSystemColor | 2;
inline constexpr TColor clInactiveCaption = clSystemColor | 3;
inline constexpr TColor clMenu = clSystemColor | 4;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowFrame = clSystemColor | 6;
inline constexpr TColor clMenuText = clSystemColor | 7;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clCaptionText = clSystemColor | 9;
inline constexpr TColor clActiveBorder = clSystemColor | 10;
inline constexpr TColor clInactiveBorder = clSystemColor | 11;
inline constexpr TColor clAppWorkSpace = clSystemColor | 12;
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clGrayText = clSystemColor | 17;
inline constexpr TColor clBtnText = clSystemColor | 18;
inline constexpr TColor clInactiveCaptionText = clSystemColor | 19;
inline constexpr TColor clBtnHighlight = clSystemColor | 20;
inline constexpr TColor cl3DDkShadow = clSystemColor | 21;
inline constexpr TColor cl3DLight = clSystemColor | 22;
inline constexpr TColor clInfoText = clSystemColor | 23;
inline constexpr TColor clInfoBk = clSystemColor | 24;
inline constexpr TColor clHotLight = clSystemColor | 26;
inline constexpr TColor clGradientActiveCaption = clSystemColor | 27;
inline constexpr TColor clGradientInactiveCaption = clSystemColor | 28;
inline constexpr TColor clMenuHighlight = clSystemColor | 29;
inline constexpr TColor clMenuBar = clSystemColor | 30;

// Hue on a circle of 1530 steps (0 red, 255 yellow, 510 green, 765 cyan, 1020 blue,
// 1275 magenta) or -1 for grey; lightness and saturation 0 … 255. Laid out as 32 bits:
// hue in the low 16 bits, then lightness, then saturation.
struct THLSColor {
    std::int16_t H = -1;
    std::uint8_t L = 0;
    std::uint8_t S = 0;
    friend bool operator==(const THLSColor&, const THLSColor&) = default;
};
static_assert(sizeof(THLSColor) == 4);

// Integer division rounding half away from zero; B must be positive.
template <std::integral T>
constexpr T RoundDiv(T A, T B)
{
    return A >= 0 ? (A + B / 2) / B : (A - B / 2) / B;
}

constexpr int GetRValue(TColor C) { return int(C & 0xFF); }
constexpr int GetGValue(TColor C) { return int((C >> 8) & 0xFF); }
constexpr int GetBValue(TColor C) { return int((C >> 16) & 0xFF); }
constexpr TColor RGB(int R, int G, int B) { return TColor(R) | TColor(G) << 8 | TColor(B) << 16; }

// Resolves a system colour to its RGB value from the application's palette; any other value
// is returned unchanged.
TColor ColorToRGB(TColor C);
// The resolved colour as a Qt colour (opaque).
QColor ColorToQColor(TColor C);

TColor SpectrumColor(int Index);
TColor FireColor(int Index);
THLSColor RGBToHLS(TColor C);
TColor HLSToRGB(THLSColor HLS);
TColor LighterColor(TColor C);
TColor DarkerColor(TColor C);
TColor ScaleColor(TColor C, std::uint32_t Factor);
TColor ExchangeRB(TColor C);
TColor ContrastColor(TColor C);
TColor MixColors(TColor C1, TColor C2);
// Weights in 1/65536; W1 + W2 = 65536 gives a proper blend with rounding.
TColor MixColors(TColor C1, TColor C2, std::uint32_t W1, std::uint32_t W2);

// The colour's name for the named colours ("clRed", "clBtnFace", "clNone"), otherwise "$"
// and eight upper-case hexadecimal digits.
QString ColorToText(TColor C);
// The English name a user reads for a named colour ("Button Face"); empty for other colours.
QString ColorReadableName(TColor C);
// Every colour that has a name, in the order of their names.
const QList<TColor>& NamedColors();
