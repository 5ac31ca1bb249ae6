// Geometry of the seven- and fourteen-segment display: segment coordinates, the glyph tables
// and the placement of a caption's cells, as plain values that the label then draws.
#pragma once

#include <QString>

#include <vector>

// The display sizes after their limits: segment lengths X, Y, stroke T, gaps SX, SY, spacing S.
struct TSegmentSizes {
    int X = 1, Y = 1, T = 1, SX = 0, SY = 0, S = 0;
};

TSegmentSizes EffectiveSegmentSizes(int SizeX, int SizeY, int SizeT, int SpaceSX, int SpaceSY, int Spacing);

// One stroke of a segment, relative to the cell's origin.
struct TSegmentLine {
    int X1, Y1, X2, Y2;
};

// Stroke Stroke (0 .. T - 1) of segment Segment (0 .. 14) of a cell.
TSegmentLine SegmentLine(int Segment, int Stroke, const TSegmentSizes& Sizes);

// The glyph of a text character: 0 blank, 1 "-", 2..11 the digits, 12..37 the letters in
// either case; everything else is blank.
int GlyphOf(QChar C);

// Whether Glyph lights Segment in a seven-segment (Fourteen false) or fourteen-segment cell.
bool GlyphLights(int Glyph, int Segment, bool Fourteen);

// One thing to draw: a stroke of a segment or a block (comma, point, colon), lit or unlit.
struct TDisplElement {
    enum TKind { deLine, deBlock } Kind;
    int X1, Y1, X2, Y2;  // a line's ends, or a block's inclusive corners
    bool Lit;
};

struct TDisplLayout {
    std::vector<TDisplElement> Elements;
    int Width = 0;   // where the cell after the last one would start
    int Height = 0;  // one more than the lowest stroke of a digit or character cell
};

// The cells of Text shown right-aligned in Format, with the origin at (0, 0). DecimalSeparator
// is the locale's, accepted beside "." in the format and in the text.
TDisplLayout LayoutDispl(const QString& Format, const QString& Text, const TSegmentSizes& Sizes,
                         QChar DecimalSeparator);
