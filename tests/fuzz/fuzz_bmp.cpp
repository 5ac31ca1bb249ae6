// Fuzzes the fast BMP reader. A variant it leaves to the general reader must leave the bitmap
// empty too, so it counts as a refusal with a stand-in message.
#include "fuzz_picture.h"
#include "uPictureCodecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    return FuzzPictureReader(Data, Size, [](QByteArrayView Bytes, TDBitmap& Bitmap, QString& Error) {
        const TBmpResult Result = ReadBmpBytes(Bytes, Bitmap, Error);
        if (Result == brNotRead)
            Error = QStringLiteral("not read");
        return Result == brLoaded;
    });
}
