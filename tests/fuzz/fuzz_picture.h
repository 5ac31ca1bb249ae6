// The shared body of the picture reader harnesses: a reader either loads a picture within
// the pixel cap or refuses with a message and leaves the bitmap empty.
#pragma once

#include "uDBitmap.h"
#include "uPictureBytes.h"

#include <QByteArrayView>
#include <QString>
#include <cstdlib>

// Low enough that a header asking for the most pixels still reads quickly.
inline constexpr std::int64_t FuzzMaxPixels = std::int64_t(1) << 20;

template <class TRead>
int FuzzPictureReader(const uint8_t* Data, size_t Size, TRead Read)
{
    static const bool Capped = (SetPictureMaxPixels(FuzzMaxPixels), true);
    (void)Capped;
    TDBitmap Bitmap;
    QString Error;
    const bool Loaded = Read(QByteArrayView(Data, qsizetype(Size)), Bitmap, Error);
    const bool Sound = Loaded ? !Bitmap.Empty() && std::int64_t(Bitmap.Width()) * Bitmap.Height() <= FuzzMaxPixels
                              : Bitmap.Empty() && !Error.isEmpty();
    if (!Sound)
        std::abort();
    return 0;
}
