// The field picture made fast: tile values on all processors, the tiles written straight into
// the bitmap's rows, and the overlay through one painter.
#pragma once

#include "uMain_ExactTiles.h"
#include "uMain_Tiles.h"

#include "uDBitmap.h"

class TFieldPainter {
public:
    // Paints the same picture as PaintFieldReference: the tiles (or black for the standard
    // view) and the overlay.
    void Paint(TDBitmap& Bitmap, const TFieldModel& Model, const TFieldFrame& Frame);
    // The tiles (or black) alone, for a picture whose overlay is drawn elsewhere.
    void PaintField(TDBitmap& Bitmap, const TFieldModel& Model, const TFieldFrame& Frame);
    // The tile values of the last Fi or E frame.
    const TTileGrid& Tiles() const { return *FGrid; }
    // The threads of its frames, idle between them: other work of the window's thread may share
    // them while no frame is made.
    TRowWorkers& Workers() { return FWorkers; }

private:
    void FillTiles(TDBitmap& Bitmap);
    void FillTileRow(TDBitmap& Bitmap, int Row, TPixel* Line) const;

    TRowWorkers FWorkers;
    TFieldTiles FTiles;
    TExactTiles FExactTiles;
    // The tiles of the last frame: the image charges' or the exact solution's.
    const TTileGrid* FGrid = &FTiles;
    TColorScale FScale = csSpectrum;
    // One pixel line of a row of tiles per thread.
    std::vector<std::vector<TPixel>> FRowPixels;
};
