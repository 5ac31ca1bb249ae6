// PNG through libpng, with its transparency: a transparent colour or transparent pixels.
#include "uPictureBytes.h"
#include "uPictureCodecs.h"

#include <png.h>
#include <cctype>
#include <vector>

namespace {

// The limit for a single chunk's allocation, 8,388,608 bytes; Decode hands both limits to libpng
// before it reads anything.
constexpr png_alloc_size_t MaxChunkBytes = 8 << 20;
constexpr png_uint_32 MaxCachedChunks = 128;
// Pixels less opaque than half are the transparent ones.
constexpr unsigned OpaqueFrom = 128;
// Stands for transparent pixels when the file names no colour of its own for them.
constexpr TColor KeyColor = 0x818283;

// The read position in a buffer the caller owns; Bytes is only a view, so the buffer must outlive
// the decoding.
struct TPngSource {
    QByteArrayView Bytes;
    std::int64_t Pos = 0;
};

void ReadData(png_structp Png, png_bytep Out, size_t Length)
{
    auto* Source = static_cast<TPngSource*>(png_get_io_ptr(Png));
    // png_error does not return, so the copy below runs only when all Length bytes are there; Pos
    // never passes the end.
    if (std::int64_t(Length) > Source->Bytes.size() - Source->Pos)
        png_error(Png, "File is truncated.");
    std::memcpy(Out, Source->Bytes.data() + Source->Pos, Length);
    Source->Pos += std::int64_t(Length);
}

// Warnings are dropped and the work goes on; only errors end it.
void Warning(png_structp, png_const_charp) {}

// The error pointer of both the reader and the writer. It lives in the caller's frame, so its
// contents are still there after ErrorExit has jumped out of Decode or Encode.
struct TPngState {
    char Error[256] = {};
    bool TooLarge = false;
    bool HasKey = false;
    TColor Key = KeyColor;
};

void ErrorExit(png_structp Png, png_const_charp Text)
{
    // libpng requires that an error handler does not return. The text is copied before the jump
    // and cut to 255 characters and the terminator.
    auto* State = static_cast<TPngState*>(png_get_error_ptr(Png));
    std::snprintf(State->Error, sizeof State->Error, "%s", Text);
    png_longjmp(Png, 1);
}

// The colour the file marks transparent: its tRNS colour, or the first fully transparent
// palette entry.
void FindKey(png_structp Png, png_infop Info, TPngState& State)
{
    png_bytep Alpha = nullptr;
    int Count = 0;
    png_color_16p Color = nullptr;
    // Without tRNS, HasKey stays false and Key stays KeyColor, which ApplyAlpha still needs for
    // files with a full alpha channel.
    if (!png_get_tRNS(Png, Info, &Alpha, &Count, &Color))
        return;
    const int Depth = png_get_bit_depth(Png, Info);
    const int Type = png_get_color_type(Png, Info);
    if (Type == PNG_COLOR_TYPE_PALETTE) {
        png_colorp Palette = nullptr;
        int Entries = 0;
        png_get_PLTE(Png, Info, &Palette, &Entries);
        // tRNS may list fewer entries than the palette has; the rest are opaque, so the search
        // stops at the shorter count.
        for (int I = 0; I < std::min(Count, Entries); ++I)
            if (Alpha[I] == 0) {
                State.Key = RGB(Palette[I].red, Palette[I].green, Palette[I].blue);
                break;
            }
    } else if (Color) {
        const int Shift = Depth == 16 ? 8 : 0;
        // Brings a sample to 8 bits. At depth 2 the scale is 255 / 3 = 85, so 2 becomes 170; at
        // depth 4 it is 17; at depth 16 the high byte is taken, so 0xABCD becomes 0xAB.
        const int Scale = Depth < 8 ? 255 / ((1 << Depth) - 1) : 1;
        auto Channel = [&](int V) { return std::min(255, (V >> Shift) * Scale); };
        State.Key = Type == PNG_COLOR_TYPE_GRAY
                        ? RGB(Channel(Color->gray), Channel(Color->gray), Channel(Color->gray))
                        : RGB(Channel(Color->red), Channel(Color->green), Channel(Color->blue));
    }
    // Also reached when no palette entry is fully transparent; Key is then still KeyColor.
    State.HasKey = true;
}

void SetTransforms(png_structp Png, png_infop Info)
{
    // Whatever the file's format, these leave four bytes per pixel: blue, green, red, alpha.
    // Expanding turns tRNS into alpha, and 0xFF is added only where there is no alpha. The rows in
    // Decode rely on this size.
    png_set_expand(Png);
    png_set_scale_16(Png);
    png_set_gray_to_rgb(Png);
    png_set_bgr(Png);
    png_set_add_alpha(Png, 0xFF, PNG_FILLER_AFTER);
    // png_read_image needs this to run all the passes of an interlaced file; it must be asked for
    // before png_read_update_info fixes the transforms.
    png_set_interlace_handling(Png);
    png_read_update_info(Png, Info);
}

// Kept free of objects with destructors: the library's errors leave it by longjmp.
bool Decode(png_structp Png, png_infop Info, TPngSource& Source, TPngState& State, TDBitmap& Bitmap,
            std::vector<png_bytep>& Rows)
{
    // An error in any library call below comes back here with a non-zero value, its text already
    // in State. Rows and Source belong to ReadPngBytes, which cleans up as usual.
    if (setjmp(png_jmpbuf(Png)))
        return false;
    png_set_read_fn(Png, &Source, ReadData);
    // Opens libpng's own limits on the sides, so that the test after png_read_info decides which
    // pictures are too large.
    png_set_user_limits(Png, 0x7FFFFFFF, 0x7FFFFFFF);
    png_set_chunk_malloc_max(Png, MaxChunkBytes);
    png_set_chunk_cache_max(Png, MaxCachedChunks);
    png_read_info(Png, Info);
    // In 64 bits the product cannot overflow: each side is below 2^31. The cap is tested before
    // SetSize allocates.
    const std::int64_t W = png_get_image_width(Png, Info), H = png_get_image_height(Png, Info);
    if (W * H > PictureMaxPixels() || W > TDBitmap::MaxWidth || !Bitmap.SetSize(int(W), int(H))) {
        State.TooLarge = true;
        return false;
    }
    // Must precede SetTransforms, whose png_read_update_info changes the depth and colour type in
    // Info to those of the output.
    FindKey(Png, Info, State);
    SetTransforms(Png, Info);
    // The row pointers lead straight into the bitmap, so libpng decodes in place; taking each
    // address by row number gives the top-down order it expects.
    Rows.resize(std::size_t(H));
    for (int Y = 0; Y < int(H); ++Y)
        Rows[std::size_t(Y)] = reinterpret_cast<png_bytep>(Bitmap.GetPixelAddr(0, Y));
    png_read_image(Png, Rows.data());
    return true;
}

// Transparent pixels take the key colour; every fourth byte becomes 0.
bool ApplyAlpha(TDBitmap& Bitmap, TPixel Key)
{
    bool Any = false;
    for (int Y = 0; Y < Bitmap.Height(); ++Y) {
        const PPixel Row = Bitmap.GetPixelAddr(0, Y);
        for (int X = 0; X < Bitmap.Width(); ++X) {
            // Alpha is the top byte of the pixel. At 127 the pixel becomes Key; at 128 it keeps
            // its colour unblended and counts as opaque.
            const bool Clear = (Row[X] >> 24) < OpaqueFrom;
            Any = Any || Clear;
            Row[X] = Clear ? Key : Row[X] & 0x00FFFFFF;
        }
    }
    return Any;
}

// A chunk type as text; the bytes of a damaged file need not be letters.
QString ChunkTypeText(QByteArrayView Type)
{
    QString Text;
    // The cast matters: isalpha is undefined for the negative values a plain char can hold.
    for (const char C : Type)
        Text += std::isalpha(static_cast<unsigned char>(C)) ? QChar::fromLatin1(C) : QChar(u'?');
    return Text;
}

// The library allocates what some chunks declare before it finds the file too short, so every
// chunk up to the end marker must fit in the bytes left, its checksum included. Files without
// the signature are left to the library's own message.
bool ChunksFit(QByteArrayView Bytes, QString& Error)
{
    constexpr qsizetype SignatureBytes = 8, HeadBytes = 8, CheckBytes = 4;
    const auto* Data = reinterpret_cast<png_const_bytep>(Bytes.data());
    if (Bytes.size() < SignatureBytes || png_sig_cmp(Data, 0, SignatureBytes) != 0)
        return true;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum. Fewer than 8
    // bytes left ends the walk without an error here, and libpng meets the early end itself.
    for (qsizetype Pos = SignatureBytes; Bytes.size() - Pos >= HeadBytes;) {
        const std::int64_t Length = png_get_uint_32(Data + Pos);
        const QByteArrayView Type = Bytes.sliced(Pos + 4, 4);
        Pos += HeadBytes;
        // Pos is already past the head. A chunk declaring 100 bytes needs 104, so with 103 left it
        // is refused. The 64-bit Length keeps the sum from overflowing.
        if (Length + CheckBytes > Bytes.size() - Pos) {
            Error = QStringLiteral("PNG chunk %1 is longer than the file.").arg(ChunkTypeText(Type));
            return false;
        }
        if (Type == "IEND")
            break;
        Pos += qsizetype(Length) + CheckBytes;
    }
    return true;
}

} // namespace

bool ReadPngBytes(QByteArrayView Bytes, TDBitmap& Bitmap, QString& Error)
{
    Bitmap.FreeImage();
    if (!ChunksFit(Bytes, Error))
        return false;
    TPngState State;
    png_structp Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &State, ErrorExit, Warning);
    png_infop Info = Png ? png_create_info_struct(Png) : nullptr;
    TPngSource Source{Bytes, 0};
    std::vector<png_bytep> Rows;
    // Info is null when either structure could not be created, and Decode is then skipped; the
    // destroy call below accepts null pointers.
    const bool Done = Info && Decode(Png, Info, Source, State, Bitmap, Rows);
    png_destroy_read_struct(&Png, &Info, nullptr);
    if (!Done) {
        // An error midway leaves a sized, partly painted bitmap, which is thrown away.
        Bitmap.FreeImage();
        Error = State.TooLarge ? PictureTooLargeText() : QString::fromLocal8Bit(State.Error);
        return false;
    }
    // The pixels need the key as a pixel value, while TransparentColor below takes the TColor
    // itself.
    const bool AnyClear = ApplyAlpha(Bitmap, Bitmap.ColorToRGBStack(State.Key));
    // A key named by the file is enough, even if no pixel was transparent.
    Bitmap.Transparent = State.HasKey || AnyClear;
    Bitmap.TransparentColor = Bitmap.Transparent ? State.Key : clNone;
    return true;
}

namespace {

void WriteData(png_structp Png, png_bytep Data, size_t Length)
{
    static_cast<QByteArray*>(png_get_io_ptr(Png))->append(reinterpret_cast<const char*>(Data), qsizetype(Length));
}

// Nothing to flush in memory, but the function must be given: without it libpng falls back on its
// own flush, which takes the I/O pointer for a FILE.
void Flush(png_structp) {}

bool Encode(png_structp Png, png_infop Info, const TDBitmap& Bitmap, QByteArray& Bytes,
            std::vector<png_bytep>& Rows, std::vector<png_text>& Texts)
{
    // Errors land here as in Decode; Rows and Texts are the caller's for the same reason.
    if (setjmp(png_jmpbuf(Png)))
        return false;
    png_set_write_fn(Png, &Bytes, WriteData, Flush);
    png_set_IHDR(Png, Info, png_uint_32(Bitmap.Width()), png_uint_32(Bitmap.Height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!Texts.empty())
        png_set_text(Png, Info, Texts.data(), int(Texts.size()));
    png_write_info(Png, Info);
    // Drops the fourth byte of each pixel, as the file holds three. It must follow png_write_info,
    // which gives Png the colour type this call checks.
    png_set_filler(Png, 0, PNG_FILLER_AFTER);
    // With ChangeRB false the pixels hold blue first, and PNG wants red first.
    if (!Bitmap.ChangeRB)
        png_set_bgr(Png);
    png_write_image(Png, Rows.data());
    png_write_end(Png, Info);
    return true;
}

} // namespace

bool WritePngBytes(const TDBitmap& Bitmap, QByteArray& Bytes, QString& Error)
{
    return WritePngTextBytes(Bitmap, {}, Bytes, Error);
}

bool WritePngTextBytes(const TDBitmap& Bitmap, const TPngTexts& Texts, QByteArray& Bytes, QString& Error)
{
    Bytes.clear();
    if (Bitmap.Empty()) {
        Error = PictureEmptyText();
        return false;
    }
    // libpng keeps pointers into these until the chunks are written.
    std::vector<QByteArray> Latin;
    for (const auto& [Key, Text] : Texts) {
        if (Key.isEmpty() || Key.size() > 79) {
            Error = QStringLiteral("Picture text keyword \"%1\" is not 1 to 79 characters long.").arg(Key);
            return false;
        }
        Latin.push_back(Key.toLatin1());
        Latin.push_back(Text.toLatin1());
    }
    // Filled in a second pass, when Latin no longer grows and its pointers stay valid.
    std::vector<png_text> Chunks(Texts.size());
    for (std::size_t I = 0; I < Chunks.size(); ++I) {
        Chunks[I].compression = PNG_TEXT_COMPRESSION_NONE;
        Chunks[I].key = Latin[2 * I].data();
        Chunks[I].text = Latin[2 * I + 1].data();
        Chunks[I].text_length = std::size_t(Latin[2 * I + 1].size());
    }
    TPngState State;
    png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &State, ErrorExit, Warning);
    png_infop Info = Png ? png_create_info_struct(Png) : nullptr;
    std::vector<png_bytep> Rows(std::size_t(Bitmap.Height()));
    for (int Y = 0; Y < Bitmap.Height(); ++Y)
        Rows[std::size_t(Y)] = reinterpret_cast<png_bytep>(Bitmap.GetPixelAddr(0, Y));
    const bool Done = Info && Encode(Png, Info, Bitmap, Bytes, Rows, Chunks);
    png_destroy_write_struct(&Png, &Info);
    if (!Done) {
        // WriteData may have appended part of a file before the error; the caller gets none of it.
        Bytes.clear();
        Error = QString::fromLocal8Bit(State.Error);
    }
    return Done;
}
