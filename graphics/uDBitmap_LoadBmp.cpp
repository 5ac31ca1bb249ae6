// The fast reader of uncompressed Windows bitmaps (4, 8, 24 and 32 bits per pixel).
#include "uPictureBytes.h"
#include "uPictureCodecs.h"

#include <cstring>

namespace {

// Reads uncompressed bitmap bytes into a TDBitmap. ReadBmpBytes checks the length and signature,
// has ParseHeader gather the layout and lets Handled refuse other variants before the bitmap is
// sized. TBmpRows then copies row by row, stopping where the data ends, so a cut-off file still
// gives a partial picture.
constexpr std::int64_t FileHeaderBytes = 14;
constexpr std::int64_t MinFileBytes = 54;
constexpr std::uint32_t InfoHeaderBytes = 40;

struct TBmpHeader {
    std::int64_t DataOffset = 0;
    std::int64_t PaletteOffset = 0;
    std::int64_t PaletteEntries = 0;
    std::int64_t Width = 0;
    std::int64_t Height = 0;
    bool TopDown = false;
    int Bits = 0;
    std::int64_t RowBytes = 0;
};

// Needs at least MinFileBytes of input: the last field read here ends at byte 50. The values mean
// nothing until Handled has accepted the variant.
TBmpHeader ParseHeader(const TPictureBytes& In)
{
    TBmpHeader H;
    const std::uint32_t HeaderSize = In.U32(14);
    H.DataOffset = In.U32(10);
    // The palette follows the info header, whatever its version.
    H.PaletteOffset = FileHeaderBytes + HeaderSize;
    H.Width = In.I32(18);
    // Widened to 64 bits so that negating the lowest 32-bit height cannot overflow.
    const std::int64_t Height = In.I32(22);
    H.TopDown = Height < 0;
    H.Height = H.TopDown ? -Height : Height;
    H.Bits = In.U16(28);
    const std::uint32_t Used = In.U32(46);
    const std::int64_t Full = H.Bits <= 8 ? std::int64_t(1) << H.Bits : 0;
    // A count of zero or one too large means the full palette: at 8 bits, 16 stays 16 but 0 or 300
    // gives 256. Above 8 bits it is 0.
    H.PaletteEntries = Used > 0 && Used < Full ? Used : Full;
    // Rows are padded to four bytes: 5 pixels of 24 bits take 15 bytes, stored as 16.
    H.RowBytes = (H.Width * H.Bits + 31) / 32 * 4;
    return H;
}

bool Handled(const TPictureBytes& In, const TBmpHeader& H)
{
    const bool Depth = H.Bits == 4 || H.Bits == 8 || H.Bits == 24 || H.Bits == 32;
    return In.U32(30) == 0 && Depth && In.U32(14) >= InfoHeaderBytes;
}

class TBmpRows {
public:
    TBmpRows(const TPictureBytes& In, const TBmpHeader& H, TDBitmap& Bitmap)
        : FIn(In), FH(H), FBitmap(Bitmap)
    {
    }

    void ReadAll()
    {
        for (std::int64_t I = 0; I < FH.Height; ++I) {
            const std::int64_t Start = FH.DataOffset + I * FH.RowBytes;
            // The last row present may be short; ReadRow then fills only its whole pixels.
            const std::int64_t Have = std::min(FIn.Available(Start), FH.RowBytes);
            if (Have <= 0)
                break;
            const int Y = int(FH.TopDown ? I : FH.Height - 1 - I);
            ReadRow(FIn.Data() + Start, Have, FBitmap.GetPixelAddr(0, Y));
        }
    }

private:
    // A palette index beyond the palette or the file reads as black.
    TPixel Palette(std::int64_t Index) const
    {
        if (Index >= FH.PaletteEntries)
            return 0;
        const std::int64_t At = FH.PaletteOffset + 4 * Index;
        return PixelBGR(FIn.U8(At), FIn.U8(At + 1), FIn.U8(At + 2));
    }

    void ReadRow(const std::uint8_t* Src, std::int64_t Have, PPixel Out) const
    {
        const std::int64_t W = FH.Width;
        switch (FH.Bits) {
        case 4:
            // The high half of each byte is the left pixel, so 5 pixels use 3 bytes.
            for (std::int64_t X = 0; X < W && X / 2 < Have; ++X)
                Out[X] = Palette(X % 2 ? Src[X / 2] & 0x0F : Src[X / 2] >> 4);
            break;
        case 8:
            for (std::int64_t X = 0; X < std::min(W, Have); ++X)
                Out[X] = Palette(Src[X]);
            break;
        case 24:
            for (std::int64_t X = 0; X < std::min(W, Have / 3); ++X)
                Out[X] = PixelBGR(Src[3 * X], Src[3 * X + 1], Src[3 * X + 2]);
            break;
        default:
            // Rounded down to whole pixels: 10 remaining bytes copy 8, which is two pixels.
            std::memcpy(Out, Src, std::size_t(std::min(W * 4, Have) / 4 * 4));
            break;
        }
    }

    const TPictureBytes& FIn;
    const TBmpHeader& FH;
    TDBitmap& FBitmap;
};

} // namespace

TBmpResult ReadBmpBytes(QByteArrayView Bytes, TDBitmap& Bitmap, QString& Error)
{
    // Emptied first, so the early returns below leave no former picture behind.
    Bitmap.FreeImage();
    const TPictureBytes In(Bytes);
    if (In.Size() < MinFileBytes) {
        Error = PictureTruncatedText();
        return brFailed;
    }
    if (In.U8(0) != 'B' || In.U8(1) != 'M') {
        Error = QStringLiteral("File is not bitmap.");
        return brFailed;
    }
    const TBmpHeader H = ParseHeader(In);
    // The variant is checked before anything is sized: only what this reader can read
    // decides the size of the bitmap.
    if (!Handled(In, H))
        return brNotRead;
    if (In.Available(H.DataOffset) == 0) {
        Error = PictureTruncatedText();
        return brFailed;
    }
    if (!SizePicture(Bitmap, H.Width, H.Height, clWhite, Error))
        return brFailed;
    TBmpRows(In, H, Bitmap).ReadAll();
    return brLoaded;
}
