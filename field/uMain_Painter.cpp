// Tiles from the fast values, filled row by row on the worker threads, then the overlay.
#include "uMain_Painter.h"

#include "uDBitmap.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Copies Count pixels past the caches: the frame is written once and next read by the copy to
// the window, so reading every destination line into the cache first would only double the
// memory traffic.
void StreamPixels(TPixel* To, const TPixel* From, int Count)
{
#if defined(__SSE2__)
    int N = 0;
    for (; N < Count && reinterpret_cast<std::uintptr_t>(To + N) % 16 != 0; ++N)
        To[N] = From[N];
    for (; N + 4 <= Count; N += 4)
        _mm_stream_si128(reinterpret_cast<__m128i*>(To + N),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(From + N)));
    for (; N < Count; ++N)
        To[N] = From[N];
#else
    std::copy_n(From, Count, To);
#endif
}

// Makes the streamed pixels visible to the thread that waits for the row.
void FinishStreaming()
{
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

} // namespace

void TFieldPainter::Paint(TDBitmap& Bitmap, const TFieldModel& Model, const TFieldFrame& Frame)
{
    PaintField(Bitmap, Model, Frame);
    PaintOverlay(Bitmap, Model, Frame, FWorkers);
}

void TFieldPainter::PaintField(TDBitmap& Bitmap, const TFieldModel& Model, const TFieldFrame& Frame)
{
    if (Frame.ViewMode == vmStandard)
        Bitmap.Bar(0x000000, ef16);
    else {
        FScale = Frame.ColorScale;
        const int Columns = (Bitmap.Width() + TileSize - 1) / TileSize;
        const int Rows = (Bitmap.Height() + TileSize - 1) / TileSize;
        if (Model.Exact) {
            FExactTiles.Compute(Model, Frame, Columns, Rows, FWorkers);
            FGrid = &FExactTiles;
        } else {
            FTiles.Compute(Model, Frame, Columns, Rows, FWorkers);
            FGrid = &FTiles;
        }
        FillTiles(Bitmap);
    }
}

void TFieldPainter::FillTiles(TDBitmap& Bitmap)
{
    FRowPixels.resize(FWorkers.Threads());
    for (std::vector<TPixel>& Row : FRowPixels)
        Row.resize(std::size_t(FGrid->Columns()) * TileSize);
    // Fills that skip the transparent colour go through the bitmap's own blending.
    if (Bitmap.Transparent) {
        for (int J = 0; J < FGrid->Rows(); ++J)
            for (int I = 0; I < FGrid->Columns(); ++I)
                Bitmap.Bar(TileSize * I, TileSize * J, TileSize * I + TileSize - 1, TileSize * J + TileSize - 1,
                           FieldColor(FGrid->Value(I, J), FScale), ef16);
        return;
    }
    FWorkers.Run(FGrid->Rows(), [&](int Row, int Thread) { FillTileRow(Bitmap, Row, FRowPixels[Thread].data()); });
}

// The pixel rows of one row of tiles, clipped like Bar: one line of tile colours is made and
// streamed into every pixel row.
void TFieldPainter::FillTileRow(TDBitmap& Bitmap, int Row, TPixel* Line) const
{
    const TRect Clip = Bitmap.DrawableRect();
    const int Top = std::max(Clip.Top, TileSize * Row), Bottom = std::min(Clip.Bottom, TileSize * Row + TileSize - 1);
    const int Right = std::min(Clip.Right, FGrid->Columns() * TileSize - 1);
    if (Top > Bottom || Clip.Left > Right)
        return;
    for (int I = 0; I < FGrid->Columns(); ++I)
        std::fill_n(Line + TileSize * I, TileSize, Bitmap.ColorToRGBStack(FieldColor(FGrid->Value(I, Row), FScale)));
    for (int Y = Top; Y <= Bottom; ++Y)
        StreamPixels(Bitmap.GetPixelAddr(Clip.Left, Y), Line + Clip.Left, Right - Clip.Left + 1);
    FinishStreaming();
}
