// Picture size limits shared by the readers.
#include "uPictureBytes.h"

#include <atomic>

namespace {

// Atomic, so that one thread may change the cap while others size pictures. The start value is
// 67,108,864 pixels, for example 8192 x 8192.
std::atomic<std::int64_t> MaxPixels{std::int64_t(1) << 26};

} // namespace

std::int64_t PictureMaxPixels()
{
    return MaxPixels.load();
}

void SetPictureMaxPixels(std::int64_t Pixels)
{
    MaxPixels.store(Pixels);
}

QString PictureTooLargeText()
{
    return QStringLiteral("Picture is too large.");
}

QString PictureEmptyText()
{
    return QStringLiteral("Picture is empty.");
}

QString PictureTruncatedText()
{
    return QStringLiteral("File is truncated.");
}

bool SizePicture(TDBitmap& Bitmap, std::int64_t Width, std::int64_t Height, TColor InitialColor,
                 QString& Error)
{
    // The old picture goes first, so that a refusal below leaves the bitmap empty.
    Bitmap.FreeImage();
    if (Width < 1 || Height < 1) {
        Error = PictureEmptyText();
        return false;
    }
    // The sides are tested before the product, which is formed only once both are within their
    // limits.
    if (Width > TDBitmap::MaxWidth || Height > TDBitmap::MaxHeight ||
        Width * Height > PictureMaxPixels()) {
        Error = PictureTooLargeText();
        return false;
    }
    // A failed SetSize gets the same text as a broken limit.
    if (!Bitmap.SetSize(int(Width), int(Height), InitialColor)) {
        Error = PictureTooLargeText();
        return false;
    }
    return true;
}
