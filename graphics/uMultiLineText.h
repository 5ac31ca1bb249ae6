// The multi-line caption text of labels and outlined captions: line breaking, word wrap,
// the line height of "W", shortening with "...", alignment and layout in a rectangle.
#pragma once

#include "uColor.h"
#include "uRect.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QPainter;

enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout : std::uint8_t { tlTop, tlCenter, tlBottom };

struct TTextOptions {
    TAlignment Alignment = taLeftJustify;
    TTextLayout Layout = tlTop;
    // Lines wider than the rectangle break at their last blank while another line still fits
    // into the rectangle's height.
    bool WordWrap = false;
    // "&" marks the next character as the accelerator (drawn underlined); "&&" is one "&".
    bool ShowAccelChar = true;
    // Non-zero: each line is first drawn in ShadowColor, with a clear background, at the
    // offsets Shadow, Shadow − 1, … 1 (or up to −1 when negative) right and down, and the
    // right-aligned lines end Shadow pixels before the right edge.
    int Shadow = 0;
    TColor ShadowColor = clGray;
};

// How the text is measured: the width of a string and the height of every line.
struct TTextMeasure {
    std::function<int(const QString&)> Width;
    int LineHeight = 0;
};

// One line as it is drawn: its text, the top-left corner of its cell and the index in Text
// of the accelerator character (-1 for none).
struct TTextLine {
    QString Text;
    int X = 0;
    int Y = 0;
    int AccelIndex = -1;
    // The line was too wide and ends in "..." instead of its own end.
    bool Shortened = false;
    friend bool operator==(const TTextLine&, const TTextLine&) = default;
};

// Breaks Text into lines and places them in Rect, whose Right and Bottom are its edges
// (width Right − Left, height Bottom − Top). Lines may fall outside a rectangle too small
// for them; nothing is clipped.
std::vector<TTextLine> LayoutMultiLineText(const QString& Text, const TRect& Rect,
                                           const TTextOptions& Options,
                                           const TTextMeasure& Measure);

// Draws Text laid out in Rect with the painter's font; the pen colour is the font colour and
// the painter's background mode says whether each line's cell is filled (opaque) or not.
// True when a line had to be shortened with "...".
bool DrawMultiLineText(QPainter& Canvas, const QString& Text, const TRect& Rect,
                       const TTextOptions& Options);

// Draws one line of text with the top-left corner of its cell at (X, Y).
void TextOut(QPainter& Canvas, int X, int Y, const QString& Text);
