// Fuzzes the GIF reader of the first frame.
#include "uPictureCodecs.h"
#include "fuzz_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    return FuzzPictureReader(Data, Size, ReadGifBytes);
}
