// Fuzzes the PPM reader.
#include "PPMImage.h"
#include "fuzz_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    return FuzzPictureReader(Data, Size, ReadPPMBytes);
}
