// Targa pictures: the 18-byte header, then rows of blue, green, red (and a fourth byte).
#include "TGAImage.h"

#include "uPictureBytes.h"

namespace {

constexpr std::int64_t HeaderBytes = 18;
// Set in the descriptor byte when the first row in the file is the top one.
constexpr std::uint8_t TopDownBit = 0x20;

QString TGAErrorText()
{
    return QStringLiteral("Only 24/32 bit color uncompressed tga image is supported.");
}

struct TTGAHeader {
    bool RunLength = false;
    bool TopDown = false;
    int PixelBytes = 3;
    std::int64_t Width = 0;
    std::int64_t Height = 0;
    std::int64_t DataStart = 0;
};

// Accepts true-colour types 2 (plain) and 10 (run-length) without a colour map. H is filled only
// on success.
bool ParseHeader(const TPictureBytes& In, TTGAHeader& H)
{
    const std::uint8_t Type = In.U8(2), Bits = In.U8(16);
    if (In.Size() < HeaderBytes || In.U8(1) != 0 || (Type != 2 && Type != 10) ||
        (Bits != 24 && Bits != 32))
        return false;
    H.RunLength = Type == 10;
    H.TopDown = In.U8(17) & TopDownBit;
    H.PixelBytes = Bits / 8;
    H.Width = In.U16(12);
    H.Height = In.U16(14);
    // Byte 0 is the length of an identification field between header and pixels; a length of 5
    // puts the pixels at 23.
    H.DataStart = HeaderBytes + In.U8(0);
    return true;
}

// Walks the pixel data in file order, never past its end.
class TTGAPixels {
public:
    // Keeps references to both arguments, which must outlive this object.
    TTGAPixels(const TPictureBytes& In, const TTGAHeader& H) : FIn(In), FH(H), FPos(H.DataStart) {}

    // A tail shorter than one pixel counts as the end, so Take can read a whole pixel once this is
    // false.
    bool AtEnd() const { return FIn.Available(FPos) < FH.PixelBytes; }

    void PlainRow(PPixel Out, int Width)
    {
        for (int X = 0; X < Width && !AtEnd(); ++X)
            Out[X] = Take();
    }

    // Packets end at the row's end; the rest of a packet that runs past it is dropped.
    void RunLengthRow(PPixel Out, int Width)
    {
        int X = 0;
        // Tests for a single byte, not AtEnd, because a packet starts with a one-byte header.
        while (X < Width && FIn.Available(FPos) > 0) {
            const std::uint8_t Packet = FIn.U8(FPos++);
            // The low seven bits hold the count less one, giving 1 to 128. Packet 0x83 repeats the
            // next pixel 4 times; 0x03 is followed by 4 separate pixels.
            const int Count = (Packet & 0x7F) + 1;
            if (Packet & 0x80)
                X = Run(Out, X, Width, Count);
            else
                X = Raw(Out, X, Width, Count);
        }
    }

private:
    // Does no check of its own: callers test AtEnd first. A fourth byte is stepped over and not
    // used.
    TPixel Take()
    {
        const std::uint8_t* P = FIn.Data() + FPos;
        FPos += FH.PixelBytes;
        return PixelBGR(P[0], P[1], P[2]);
    }

    int Run(PPixel Out, int X, int Width, int Count)
    {
        // Returning Width ends the caller's loop for this row.
        if (AtEnd())
            return Width;
        const TPixel P = Take();
        for (; Count > 0 && X < Width; --Count)
            Out[X++] = P;
        return X;
    }

    int Raw(PPixel Out, int X, int Width, int Count)
    {
        // Pixels beyond the row are still consumed, otherwise the next packet header would be read
        // from the middle of this packet's data.
        for (; Count > 0 && !AtEnd(); --Count) {
            const TPixel P = Take();
            if (X < Width)
                Out[X++] = P;
        }
        // When the data gives out inside the packet, the row is reported full so that leftover
        // bytes are not taken for another packet.
        return AtEnd() && X < Width && Count > 0 ? Width : X;
    }

    const TPictureBytes& FIn;
    const TTGAHeader& FH;
    std::int64_t FPos;
};

} // namespace

bool ReadTGABytes(QByteArrayView Bytes, TDBitmap& Bitmap, QString& Error)
{
    Bitmap.FreeImage();
    const TPictureBytes In(Bytes);
    TTGAHeader H;
    if (!ParseHeader(In, H)) {
        Error = TGAErrorText();
        return false;
    }
    if (H.DataStart > In.Size()) {
        Error = PictureTruncatedText();
        return false;
    }
    if (!SizePicture(Bitmap, H.Width, H.Height, clBlack, Error))
        return false;
    TTGAPixels Pixels(In, H);
    const int Height = Bitmap.Height();
    for (int I = 0; I < Height && !Pixels.AtEnd(); ++I) {
        // Without the top-down bit the first row in the file is the bottom one: at height 3 the
        // rows go to 2, 1, 0.
        const PPixel Row = Bitmap.GetPixelAddr(0, H.TopDown ? I : Height - 1 - I);
        if (H.RunLength)
            Pixels.RunLengthRow(Row, Bitmap.Width());
        else
            Pixels.PlainRow(Row, Bitmap.Width());
    }
    return true;
}

bool TTGAImage::LoadFromStream(QByteArrayView Bytes, QString& Error)
{
    return ReadTGABytes(Bytes, *this, Error);
}

QByteArray WriteTGABytes(const TDBitmap& Bitmap)
{
    const int W = Bitmap.Width(), H = Bitmap.Height();
    // The header has 16 bits for each side.
    if (W > 0xFFFF || H > 0xFFFF)
        return QByteArray();
    // Zero filling settles the header bytes not set below: no identification field, no colour map
    // and a clear top-down bit, which is why the rows are written from the bottom.
    QByteArray Out(HeaderBytes + qsizetype(3) * W * H, '\0');
    auto* P = reinterpret_cast<std::uint8_t*>(Out.data());
    P[2] = 2;
    // Low byte first: a width of 640 (0x0280) is stored as 0x80, 0x02.
    P[12] = std::uint8_t(W);
    P[13] = std::uint8_t(W >> 8);
    P[14] = std::uint8_t(H);
    P[15] = std::uint8_t(H >> 8);
    P[16] = 24;
    P += HeaderBytes;
    const int Red = Bitmap.ChangeRB ? 0 : 16, Blue = Bitmap.ChangeRB ? 16 : 0;
    for (int Y = H - 1; Y >= 0; --Y) {
        const PPixel Row = Bitmap.GetPixelAddr(0, Y);
        for (int X = 0; X < W; ++X) {
            *P++ = std::uint8_t(Row[X] >> Blue);
            *P++ = std::uint8_t(Row[X] >> 8);
            *P++ = std::uint8_t(Row[X] >> Red);
        }
    }
    return Out;
}
