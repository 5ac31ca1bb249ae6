// Bounded access to the bytes of a picture file and the size limits every reader applies.
#pragma once

#include "uDBitmap.h"

#include <QByteArrayView>
#include <QString>
#include <cstdint>

// The most pixels a picture file may ask for (256 MiB of bitmap); larger pictures are
// refused before anything is allocated. The fuzz harnesses lower it to keep their runs fast.
std::int64_t PictureMaxPixels();
void SetPictureMaxPixels(std::int64_t Pixels);

// Shared texts of the readers.
QString PictureTooLargeText();
QString PictureEmptyText();
QString PictureTruncatedText();

// Sizes Bitmap to Width x Height with InitialColor after checking both sides and the pixel
// cap; on refusal Error says why and the bitmap stays empty.
bool SizePicture(TDBitmap& Bitmap, std::int64_t Width, std::int64_t Height, TColor InitialColor,
                 QString& Error);

// Little-endian reads that answer 0 past the end of the data.
class TPictureBytes {
public:
    explicit TPictureBytes(QByteArrayView Bytes) : FBytes(Bytes) {}

    std::int64_t Size() const { return FBytes.size(); }
    const std::uint8_t* Data() const { return reinterpret_cast<const std::uint8_t*>(FBytes.data()); }
    // Bytes available from Offset on (0 past the end).
    std::int64_t Available(std::int64_t Offset) const
    {
        return Offset >= 0 && Offset < Size() ? Size() - Offset : 0;
    }
    std::uint8_t U8(std::int64_t Offset) const { return Available(Offset) ? Data()[Offset] : 0; }
    std::uint16_t U16(std::int64_t Offset) const
    {
        return std::uint16_t(U8(Offset) | U8(Offset + 1) << 8);
    }
    std::uint32_t U32(std::int64_t Offset) const
    {
        return std::uint32_t(U16(Offset)) | std::uint32_t(U16(Offset + 2)) << 16;
    }
    std::int32_t I32(std::int64_t Offset) const { return std::int32_t(U32(Offset)); }

private:
    QByteArrayView FBytes;
};

// One pixel value of the bitmap (ChangeRB false) from its colour bytes.
constexpr TPixel PixelBGR(std::uint8_t B, std::uint8_t G, std::uint8_t R)
{
    return TPixel(B) | TPixel(G) << 8 | TPixel(R) << 16;
}
