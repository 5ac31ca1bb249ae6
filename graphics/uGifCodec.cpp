// GIF through giflib: the first frame, its transparent index, and a quantising writer.
#include "uPictureBytes.h"
#include "uPictureCodecs.h"

#include <gif_lib.h>
#include <map>
#include <memory>
#include <vector>

namespace {

// Reads and writes GIF data held in memory, with giflib calling back for input and output. This
// structure is the read position that ReadData advances for the decoder. Reading walks the records
// to the first image, remembers the transparent index met on the way, and draws onto a bitmap
// prefilled with the background. Writing splits the pixels into channel planes, finds a palette of
// up to 256 colours and emits a single frame.
struct TGifSource {
    QByteArrayView Bytes;
    std::int64_t Pos = 0;
};

// Hands giflib at most what is left: with 10 bytes remaining and 16 asked for it returns 10, and 0
// from then on. The short count is how giflib notices the end.
int ReadData(GifFileType* Gif, GifByteType* Out, int Length)
{
    auto* Source = static_cast<TGifSource*>(Gif->UserData);
    const std::int64_t Count = std::clamp<std::int64_t>(Source->Bytes.size() - Source->Pos, 0, Length);
    if (Count > 0)
        std::memcpy(Out, Source->Bytes.data() + Source->Pos, std::size_t(Count));
    Source->Pos += Count;
    return int(Count);
}

// Lets the unique_ptr close the decoder on each way out of ReadGifBytes; the close result is not
// needed there.
struct TGifCloser {
    void operator()(GifFileType* Gif) const { DGifCloseFile(Gif, nullptr); }
};
using TGifFile = std::unique_ptr<GifFileType, TGifCloser>;

// GifErrorString gives null for a code it does not know, hence the fallback text.
QString GifErrorText(int Code)
{
    const char* Text = GifErrorString(Code);
    return Text ? QString::fromLatin1(Text) : QStringLiteral("GIF file is damaged.");
}

// Works through the stream once, so Read may be called once per reader, and TransparentIndex is
// meaningful after it.
class TGifFrameReader {
public:
    TGifFrameReader(GifFileType* Gif, TDBitmap& Bitmap) : FGif(Gif), FBitmap(Bitmap) {}

    // Reads records up to the first frame and draws it; false with Error when there is none.
    bool Read(QString& Error)
    {
        int Type = UNDEFINED_RECORD_TYPE;
        do {
            if (DGifGetRecordType(FGif, reinterpret_cast<GifRecordType*>(&Type)) == GIF_ERROR)
                break;
            if (Type == EXTENSION_RECORD_TYPE && !ReadExtension())
                break;
            if (Type == IMAGE_DESC_RECORD_TYPE)
                return ReadFrame(Error);
        } while (Type != TERMINATE_RECORD_TYPE);
        // Without a giflib error the stream simply ended before an image, which is reported as an
        // empty picture.
        Error = FGif->Error ? GifErrorText(FGif->Error) : PictureEmptyText();
        return false;
    }

    int TransparentIndex() const { return FTransparent; }

private:
    bool ReadExtension()
    {
        int Code = 0;
        GifByteType* Block = nullptr;
        if (DGifGetExtension(FGif, &Code, &Block) == GIF_ERROR)
            return false;
        GraphicsControlBlock GCB{};
        // Block[0] is the length of the data that starts at Block + 1; a graphics control block
        // needs four bytes. When several precede the image, the last one sets the index.
        if (Code == GRAPHICS_EXT_FUNC_CODE && Block && Block[0] >= 4 &&
            DGifExtensionToGCB(Block[0], Block + 1, &GCB) == GIF_OK)
            FTransparent = GCB.TransparentColor;
        // The remaining sub-blocks must be consumed, or the next record would be looked for in the
        // middle of this one. Block becomes null at the end.
        while (Block)
            if (DGifGetExtensionNext(FGif, &Block) == GIF_ERROR)
                return false;
        return true;
    }

    bool ReadFrame(QString& Error)
    {
        if (DGifGetImageDesc(FGif) == GIF_ERROR) {
            Error = GifErrorText(FGif->Error);
            return false;
        }
        const GifImageDesc& D = FGif->Image;
        // The frame's own colour table takes precedence over the table shared by the file.
        const ColorMapObject* Map = D.ColorMap ? D.ColorMap : FGif->SColorMap;
        // The bitmap has the size of the logical screen, and a side given as zero is taken from
        // the frame.
        const std::int64_t W = FGif->SWidth > 0 ? FGif->SWidth : D.Width;
        const std::int64_t H = FGif->SHeight > 0 ? FGif->SHeight : D.Height;
        // The frame is checked apart from the screen, because it may be larger and its width sizes
        // the line buffer.
        if (!Map || D.Width < 1 || D.Height < 1 || std::int64_t(D.Width) * D.Height > PictureMaxPixels()) {
            Error = Map ? PictureTooLargeText() : GifErrorText(D_GIF_ERR_NO_COLOR_MAP);
            return false;
        }
        // The fill remains visible wherever the frame does not reach or has transparent pixels.
        if (!SizePicture(FBitmap, W, H, Background(Map), Error))
            return false;
        DrawRows(D, Map);
        return true;
    }

    // A transparent index takes precedence over the screen's background index, so the skipped
    // pixels show the colour stored for it. An index outside the table gives black.
    TColor Background(const ColorMapObject* Map) const
    {
        const int Index = FTransparent >= 0 ? FTransparent : FGif->SBackGroundColor;
        if (Index < 0 || Index >= Map->ColorCount)
            return clBlack;
        const GifColorType& C = Map->Colors[Index];
        return RGB(C.Red, C.Green, C.Blue);
    }

    // Interlaced frames come in four passes; a damaged stream keeps the rows read so far.
    void DrawRows(const GifImageDesc& D, const ColorMapObject* Map)
    {
        // For a frame of 10 rows the passes bring rows 0 and 8, then 4, then 2 and 6, then the odd
        // rows 1 to 9.
        static constexpr int Start[] = {0, 4, 2, 1}, Step[] = {8, 8, 4, 2};
        std::vector<GifPixelType> Line(std::size_t(D.Width));
        const int Passes = D.Interlace ? 4 : 1;
        for (int Pass = 0; Pass < Passes; ++Pass)
            for (int Y = D.Interlace ? Start[Pass] : 0; Y < D.Height; Y += D.Interlace ? Step[Pass] : 1) {
                // Lines are decoded in stream order even where they fall outside the bitmap;
                // DrawLine discards those.
                if (DGifGetLine(FGif, Line.data(), D.Width) == GIF_ERROR)
                    return;
                DrawLine(D.Left, D.Top + Y, Line, Map);
            }
    }

    // Clips the frame to the bitmap: with Left 8 and a bitmap 10 wide, a line of 4 draws its first
    // two pixels. Without transparency FTransparent is negative and matches no index.
    void DrawLine(int Left, int Y, const std::vector<GifPixelType>& Line, const ColorMapObject* Map)
    {
        if (Y < 0 || Y >= FBitmap.Height())
            return;
        const PPixel Row = FBitmap.GetPixelAddr(0, Y);
        for (std::size_t I = 0; I < Line.size(); ++I) {
            const std::int64_t X = std::int64_t(Left) + std::int64_t(I);
            const int Index = Line[I];
            if (X < 0 || X >= FBitmap.Width() || Index == FTransparent || Index >= Map->ColorCount)
                continue;
            const GifColorType& C = Map->Colors[Index];
            Row[X] = PixelBGR(C.Blue, C.Green, C.Red);
        }
    }

    GifFileType* FGif;
    TDBitmap& FBitmap;
    int FTransparent = NO_TRANSPARENT_COLOR;
};

} // namespace

bool ReadGifBytes(QByteArrayView Bytes, TDBitmap& Bitmap, QString& Error)
{
    Bitmap.FreeImage();
    TGifSource Source{Bytes, 0};
    int Code = 0;
    const TGifFile Gif(DGifOpen(&Source, ReadData, &Code));
    if (!Gif) {
        Error = GifErrorText(Code);
        return false;
    }
    TGifFrameReader Reader(Gif.get(), Bitmap);
    if (!Reader.Read(Error)) {
        Bitmap.FreeImage();
        return false;
    }
    // The index decides whether transparency is wanted, but the key colour comes from the corners
    // of the drawn picture. TryTransparent may therefore clear the flag again when they give no
    // clear winner.
    Bitmap.Transparent = Reader.TransparentIndex() >= 0;
    if (Bitmap.Transparent)
        Bitmap.TryTransparent();
    return true;
}

namespace {

// Returning the full length tells giflib that the whole block was accepted.
int WriteData(GifFileType* Gif, const GifByteType* Data, int Length)
{
    static_cast<QByteArray*>(Gif->UserData)->append(reinterpret_cast<const char*>(Data), Length);
    return Length;
}

// One entry per pixel, row after row from the top. The channels are kept apart because
// GifQuantizeBuffer takes them that way.
struct TGifPlanes {
    std::vector<GifByteType> Red, Green, Blue, Indexes;
};

TGifPlanes SplitPlanes(const TDBitmap& Bitmap)
{
    const std::size_t Count = std::size_t(Bitmap.Width()) * std::size_t(Bitmap.Height());
    TGifPlanes P{std::vector<GifByteType>(Count), std::vector<GifByteType>(Count),
                 std::vector<GifByteType>(Count), std::vector<GifByteType>(Count)};
    // Without ChangeRB a pixel 0x112233 gives red 0x11, green 0x22 and blue 0x33; with it red and
    // blue trade places. The casts drop the higher bits.
    const int RedShift = Bitmap.ChangeRB ? 0 : 16, BlueShift = Bitmap.ChangeRB ? 16 : 0;
    std::size_t I = 0;
    for (int Y = 0; Y < Bitmap.Height(); ++Y) {
        const PPixel Row = Bitmap.GetPixelAddr(0, Y);
        for (int X = 0; X < Bitmap.Width(); ++X, ++I) {
            P.Red[I] = GifByteType(Row[X] >> RedShift);
            P.Green[I] = GifByteType(Row[X] >> 8);
            P.Blue[I] = GifByteType(Row[X] >> BlueShift);
        }
    }
    return P;
}

// Screen, image and lines must be written in this order. The frame gets no table of its own, so
// its indexes refer to Map.
bool PutFrame(GifFileType* Gif, const TDBitmap& Bitmap, TGifPlanes& P, const ColorMapObject* Map)
{
    const int W = Bitmap.Width(), H = Bitmap.Height();
    if (EGifPutScreenDesc(Gif, W, H, 8, 0, Map) == GIF_ERROR ||
        EGifPutImageDesc(Gif, 0, 0, W, H, false, nullptr) == GIF_ERROR)
        return false;
    for (int Y = 0; Y < H; ++Y)
        if (EGifPutLine(Gif, P.Indexes.data() + std::size_t(Y) * std::size_t(W), W) == GIF_ERROR)
            return false;
    return true;
}

// Pictures of at most 256 colours keep them exactly; others go through the quantiser, which
// keeps five bits of each channel.
bool ExactPalette(TGifPlanes& P, std::vector<GifColorType>& Colors)
{
    std::map<std::uint32_t, GifByteType> Index;
    for (std::size_t I = 0; I < P.Red.size(); ++I) {
        const std::uint32_t C = std::uint32_t(P.Red[I]) << 16 | P.Green[I] << 8 | P.Blue[I];
        auto Found = Index.find(C);
        if (Found == Index.end()) {
            // A further colour would need index 256, which does not fit a byte.
            if (Index.size() == 256)
                return false;
            // The index is the map's size before insertion, so colours are numbered 0, 1, 2 in
            // order of appearance.
            Found = Index.emplace(C, GifByteType(Index.size())).first;
            Colors[Found->second] = {P.Red[I], P.Green[I], P.Blue[I]};
        }
        P.Indexes[I] = Found->second;
    }
    return true;
}

bool MakePalette(const TDBitmap& Bitmap, TGifPlanes& P, std::vector<GifColorType>& Colors)
{
    int MapSize = 256;
    // When the exact attempt gives up, its partly filled indexes and colours are overwritten by
    // the quantiser.
    return ExactPalette(P, Colors) ||
           GifQuantizeBuffer(unsigned(Bitmap.Width()), unsigned(Bitmap.Height()), &MapSize, P.Red.data(),
                             P.Green.data(), P.Blue.data(), P.Indexes.data(), Colors.data()) != GIF_ERROR;
}

} // namespace

bool WriteGifBytes(const TDBitmap& Bitmap, QByteArray& Bytes, QString& Error)
{
    Bytes.clear();
    // GIF stores each side in 16 bits, so 65535 is the largest.
    if (Bitmap.Empty() || Bitmap.Width() > 0xFFFF || Bitmap.Height() > 0xFFFF) {
        Error = Bitmap.Empty() ? PictureEmptyText() : PictureTooLargeText();
        return false;
    }
    TGifPlanes P = SplitPlanes(Bitmap);
    // Kept at the full 256 entries because giflib wants a power of two; entries not used stay
    // black.
    std::vector<GifColorType> Colors(256);
    if (!MakePalette(Bitmap, P, Colors)) {
        Error = GifErrorText(E_GIF_ERR_NOT_ENOUGH_MEM);
        return false;
    }
    ColorMapObject* Map = GifMakeMapObject(256, Colors.data());
    int Code = 0;
    GifFileType* Gif = Map ? EGifOpen(&Bytes, WriteData, &Code) : nullptr;
    bool Done = Gif && PutFrame(Gif, Bitmap, P, Map);
    if (Gif && !Done)
        Code = Gif->Error;
    // Closing writes the end of the stream, so Bytes is complete only after it. After a failed
    // frame the close code is not fetched, which keeps the first error for the message.
    if (Gif && EGifCloseFile(Gif, Done ? &Code : nullptr) == GIF_ERROR)
        Done = false;
    // The encoder made its own copy of the table, so this one is still ours to free.
    GifFreeMapObject(Map);
    if (!Done) {
        Bytes.clear();
        Error = GifErrorText(Code);
    }
    return Done;
}
