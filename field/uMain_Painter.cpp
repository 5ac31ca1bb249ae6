// Tiles from the fast values, filled row by row on the worker threads, then the overlay.
#include "uMain_Painter.h"

#include "uDBitmap.h"

#include <algorithm>

void TFieldPainter::Paint(TDBitmap& Bitmap, const TFieldModel& Model, const TFieldFrame& Frame)
{
    if (Frame.ViewMode == vmStandard)
        Bitmap.Bar(0x000000, ef16);
    else {
        FScale = Frame.ColorScale;
        const int Columns = (Bitmap.Width() + TileSize - 1) / TileSize;
        const int Rows = (Bitmap.Height() + TileSize - 1) / TileSize;
        FTiles.Compute(Model, Frame, Columns, Rows, FWorkers);
        FillTiles(Bitmap);
    }
    PaintOverlay(Bitmap, Model, Frame);
}

void TFieldPainter::FillTiles(TDBitmap& Bitmap)
{
    FColours.resize(FWorkers.Threads());
    for (std::vector<TPixel>& Row : FColours)
        Row.resize(FTiles.Columns());
    // Fills that skip the transparent colour go through the bitmap's own blending.
    if (Bitmap.Transparent) {
        for (int J = 0; J < FTiles.Rows(); ++J)
            for (int I = 0; I < FTiles.Columns(); ++I)
                Bitmap.Bar(TileSize * I, TileSize * J, TileSize * I + TileSize - 1, TileSize * J + TileSize - 1,
                           FieldColor(FTiles.Value(I, J), FScale), ef16);
        return;
    }
    FWorkers.Run(FTiles.Rows(), [&](int Row, int Thread) { FillTileRow(Bitmap, Row, FColours[Thread].data()); });
}

// The pixel rows of one row of tiles, clipped like Bar.
void TFieldPainter::FillTileRow(TDBitmap& Bitmap, int Row, TPixel* Colours) const
{
    const TRect Clip = Bitmap.DrawableRect();
    const int Top = std::max(Clip.Top, TileSize * Row), Bottom = std::min(Clip.Bottom, TileSize * Row + TileSize - 1);
    if (Top > Bottom || Clip.Left > Clip.Right)
        return;
    for (int I = 0; I < FTiles.Columns(); ++I)
        Colours[I] = Bitmap.ColorToRGBStack(FieldColor(FTiles.Value(I, Row), FScale));
    for (int Y = Top; Y <= Bottom; ++Y) {
        const PPixel Line = Bitmap.GetPixelAddr(0, Y);
        for (int I = 0; I < FTiles.Columns(); ++I) {
            const int Left = std::max(Clip.Left, TileSize * I), Right = std::min(Clip.Right, TileSize * I + TileSize - 1);
            if (Left <= Right)
                std::fill(Line + Left, Line + Right + 1, Colours[I]);
        }
    }
}
