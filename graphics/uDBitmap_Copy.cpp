// Copies of one bitmap onto another: plain and tiled copies with effects, and the
// area-averaging resize.
#include "uDBitmap.h"

#include "uDBitmap_Blend.h"

#include <cstring>
#include <unordered_set>
#include <utility>

using namespace Blend;

namespace {

// What destination pixel I covers along one axis: the units I × Size … (I + 1) × Size of
// a grid in which each of the Size source pixels is NewSize units long. Computed on the fly,
// so that even an absurd target size needs no tables.
struct TCover {
    // The overlaps of one destination pixel add up to Size units. With Size 3 and NewSize 2, pixel
    // 0 spans units 0 to 3 and takes 2 units from source pixel 0 and 1 from source pixel 1; pixel
    // 1 takes 1 and then 2.
    std::int64_t Low, High, NewSize;

    static TCover Of(int I, int Size, int NewSize)
    {
        return {std::int64_t(I) * Size, (std::int64_t(I) + 1) * Size, NewSize};
    }
    int First() const { return int(Low / NewSize); }
    bool Reaches(std::int64_t X) const { return X * NewSize < High; }
    std::int64_t Overlap(std::int64_t X) const
    {
        return std::min(High, (X + 1) * NewSize) - std::max(Low, X * NewSize);
    }
};

// One destination pixel of the resize: the source's channels weighted by overlap area and
// rounded, or the transparent colour when that covers at least half of the area.
struct TAreaAverage {
    const TDBitmap& Source;
    TPixel Clear;
    bool Vote;

    TPixel operator()(const TCover& Columns, const TCover& Rows) const
    {
        std::int64_t Sum[3] = {0, 0, 0}, ClearArea = 0;
        for (int Y = Rows.First(); Rows.Reaches(Y); ++Y) {
            const TPixel* In = Source.GetPixelAddr(0, Y);
            for (int X = Columns.First(); Columns.Reaches(X); ++X) {
                const std::int64_t Weight = Columns.Overlap(X) * Rows.Overlap(Y);
                for (int Channel = 0; Channel < 3; ++Channel)
                    Sum[Channel] += (In[X] >> (8 * Channel) & 0xFF) * Weight;
                if ((In[X] & ColourBytes) == Clear)
                    ClearArea += Weight;
            }
        }
        // The column overlaps sum to the source width and the row overlaps to its height, so the
        // weights above sum to exactly this area, whatever the new size is.
        const std::int64_t Area = std::int64_t(Source.Width()) * Source.Height();
        if (Vote && ClearArea >= Area >> 1)
            return Clear;
        return TPixel(RoundDiv(Sum[0], Area) | RoundDiv(Sum[1], Area) << 8 |
                      RoundDiv(Sum[2], Area) << 16);
    }
};

} // namespace

void TDBitmap::Bmp(int XD1, int YD1, const TDBitmap* BmpS, TEffect Effect)
{
    if (BmpS)
        Bmp(XD1, YD1, BmpS, 0, 0, BmpS->Width() - 1, BmpS->Height() - 1, Effect);
}

void TDBitmap::Bmp(int XD1, int YD1, const TDBitmap* BmpS, int XS1, int YS1, int XS2, int YS2,
                   TEffect Effect)
{
    if (Effect == ef00 || !BmpS || !BmpS->Data() || !FData)
        return;
    const TRect Source = BmpS->DrawableRect(), Dest = DrawableRect();
    if (XS2 < Source.Left || YS2 < Source.Top)
        return;
    XS2 = std::min(XS2, Source.Right);
    YS2 = std::min(YS2, Source.Bottom);
    std::int64_t X = XD1, Y = YD1; // moved by clipping, they may leave the int range
    if (XS1 < Source.Left) {
        // Cutting columns off the left of the source moves the destination right by as many: XS1 =
        // -3 with XD1 = 10 and a left bound of 0 starts drawing at column 13.
        X += Source.Left - std::int64_t(XS1);
        XS1 = Source.Left;
    }
    if (YS1 < Source.Top) {
        Y += Source.Top - std::int64_t(YS1);
        YS1 = Source.Top;
    }
    // Leaving here keeps Dest.Right - X and Dest.Bottom - Y from being negative further down,
    // where a far-off X or Y would otherwise take the sums out of the int range.
    if (X > Dest.Right || Y > Dest.Bottom)
        return;
    if (X < Dest.Left) {
        // Columns left of the destination are skipped in the source too. The cap at the source
        // width keeps the sum within an int; a start past XS2 is turned away by the empty check
        // below.
        XS1 = int(std::min<std::int64_t>(XS1 + (Dest.Left - X), BmpS->Width()));
        X = Dest.Left;
    }
    if (Y < Dest.Top) {
        YS1 = int(std::min<std::int64_t>(YS1 + (Dest.Top - Y), BmpS->Height()));
        Y = Dest.Top;
    }
    XS2 = int(std::min<std::int64_t>(XS2, XS1 + (Dest.Right - X)));
    YS2 = int(std::min<std::int64_t>(YS2, YS1 + (Dest.Bottom - Y)));
    if (XS2 < XS1 || YS2 < YS1)
        return;

    const int Count = XS2 - XS1 + 1;
    PPixel D = GetPixelAddr(int(X), int(Y));
    const TPixel* S = BmpS->GetPixelAddr(XS1, YS1);
    // D and S are captured by reference and move on as the rows are walked, so this can serve one
    // pass per call. The two bitmaps step by their own ByteX.
    const auto Rows = [&](auto RowOp) {
        for (int Row = YS1; Row <= YS2; ++Row, D = NextRow(D, FByteX), S = NextRow(S, BmpS->ByteX()))
            RowOp();
    };
    if (Effect == ef16 && !BmpS->Transparent) {
        // memmove: a bitmap may be copied onto itself.
        Rows([&] { std::memmove(D, S, std::size_t(Count) * sizeof(TPixel)); });
        return;
    }
    VisitEffect(Effect, brTruncating, [&](auto Op) {
        if (BmpS->Transparent) {
            // The colour to skip is converted by the source because it is compared with source
            // pixels. The destination's own Transparent flag plays no part here, unlike in Bar,
            // which protects destination pixels.
            const TSkipSource Skip{BmpS->ColorToRGBStack(BmpS->TransparentColor)};
            Rows([&] { BlendRow(D, S, Count, Op, Skip); });
        } else {
            Rows([&] { BlendRow(D, S, Count, Op, TSkipNone{}); });
        }
    });
}

void TDBitmap::Texture(const TDBitmap* BmpS, TEffect Effect)
{
    if (!BmpS || BmpS->Empty())
        return;
    const int W = BmpS->Width(), H = BmpS->Height();
    // Tiles start at the top left corner and Bmp clips those that stick out on the right and at
    // the bottom. The 64-bit counters cannot overflow when the last step passes the bitmap's edge.
    for (std::int64_t Y = 0; Y < FHeight; Y += H)
        for (std::int64_t X = 0; X < FWidth; X += W)
            Bmp(int(X), int(Y), BmpS, Effect);
}

bool TDBitmap::Resize(int NewX, int NewY, const TDBitmap* BmpS, const TInterruptProcedure& Interrupt)
{
    if (NewX <= 0 || NewY <= 0)
        return false;
    // Here the result is written straight into this bitmap, so an interrupted resize leaves it at
    // the new size and partly filled. The path through a second bitmap below leaves this one as it
    // was.
    if (BmpS && BmpS != this)
        return ResizeFrom(NewX, NewY, *BmpS, Interrupt);
    if (NewX == FWidth && NewY == FHeight)
        return true;
    // The pixels are read while the result is written: work in a second bitmap.
    TDBitmap Result;
    // These settings must be in place before ResizeFrom, which reads Transparent of its target to
    // decide whether the transparent colour may win a pixel.
    Result.ChangeRB = ChangeRB;
    Result.Transparent = Transparent;
    Result.TransparentColor = TransparentColor;
    if (!Result.ResizeFrom(NewX, NewY, *this, Interrupt))
        return false;
    Swap(Result);
    return true;
}

// Source must be a different bitmap from this one, since SetSize runs before the source pixels are
// read.
bool TDBitmap::ResizeFrom(int NewX, int NewY, const TDBitmap& Source, const TInterruptProcedure& Interrupt)
{
    const int W = Source.Width(), H = Source.Height();
    // Read now because Transparent is overwritten with the source's flag further down; the vote
    // follows the setting this bitmap had before the call.
    const bool Vote = Transparent;
    if (Source.Empty())
        return SetSize(NewX, NewY);
    if (NewX == W && NewY == H) {
        FromBitmap(&Source);
        return !Empty();
    }
    if (!SetSize(NewX, NewY))
        return false;
    Transparent = Source.Transparent;
    TransparentColor = Source.TransparentColor;
    const TAreaAverage Average{Source, Source.ColorToRGBStack(Source.TransparentColor), Vote};
    for (int J = 0; J < NewY; ++J) {
        if (Interrupted(Interrupt, J, NewY))
            return false;
        // The row cover is the same for the whole destination row, so it is worked out once,
        // outside the column loop.
        const TCover Rows = TCover::Of(J, H, NewY);
        PPixel Out = GetPixelAddr(0, J);
        for (int I = 0; I < NewX; ++I)
            Out[I] = Average(TCover::Of(I, W, NewX), Rows);
    }
    return true;
}

// Exchanges the pixel memory together with the sizes, limits and colour settings that describe it;
// no pixel is copied. A member left out would stay behind with the wrong pixels.
void TDBitmap::Swap(TDBitmap& Other)
{
    std::swap(FPixels, Other.FPixels);
    std::swap(FWidth, Other.FWidth);
    std::swap(FHeight, Other.FHeight);
    std::swap(FByteX, Other.FByteX);
    std::swap(FData, Other.FData);
    std::swap(FGLData, Other.FGLData);
    std::swap(GraphMinX, Other.GraphMinX);
    std::swap(GraphMinY, Other.GraphMinY);
    std::swap(GraphMaxX, Other.GraphMaxX);
    std::swap(GraphMaxY, Other.GraphMaxY);
    std::swap(ChangeRB, Other.ChangeRB);
    std::swap(Transparent, Other.Transparent);
    std::swap(TransparentColor, Other.TransparentColor);
}

// Counts distinct values of the whole pixel, fourth byte included. It stops at the first colour
// beyond Limit, so with Limit 256 a result of 257 means "more than 256". Without pixel memory the
// result is 0.
int TDBitmap::ColorCount(int Limit) const
{
    std::unordered_set<TPixel> Seen;
    for (int Y = 0; Y < FHeight && FData; ++Y) {
        const TPixel* Row = GetPixelAddr(0, Y);
        for (int X = 0; X < FWidth; ++X)
            if (Seen.insert(Row[X]).second && int(Seen.size()) > Limit)
                return int(Seen.size());
    }
    return int(Seen.size());
}
