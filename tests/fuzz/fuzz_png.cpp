// Fuzzes the PNG reader with its transparency.
#include "uPictureCodecs.h"
#include "fuzz_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    return FuzzPictureReader(Data, Size, ReadPngBytes);
}
