// The windows' coordinates are designed for a font of 11 pixels; they grow with the font in use
// so that no caption is cut with a larger desktop font.
#pragma once

#include <QFont>
#include <QRect>

#include <vector>

// How much wider (X) and taller (Y) the text of a font runs than the design font's.
struct TDesignScale {
    double X = 1;
    double Y = 1;
};

// The font the windows' coordinates are designed for: Liberation Sans at 11 pixels.
QFont DesignFont();

// The scale of Actual against the design font, from the width of a sample text and the line
// height; never below 1, so that a smaller font keeps the designed layout.
TDesignScale DesignScaleOf(const QFont& Actual);

// A designed rectangle at Scale. Its edges are scaled, not its size, so that rectangles that
// touch or keep apart in the design still do.
QRect ScaleDesignRect(const QRect& Design, TDesignScale Scale);
QSize ScaleDesignSize(QSize Design, TDesignScale Scale);

// Blocks of the given widths placed left to right from Left with Gap between them, a new band
// begun below when the next block would end past Right; gives each block's left edge and band.
struct TFlowPlace {
    int Left = 0;
    int Band = 0;
};
std::vector<TFlowPlace> FlowBlocks(const std::vector<int>& Widths, int Left, int Right, int Gap);
