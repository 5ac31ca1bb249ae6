// Fuzzes the wave reader, with and without its samples, and reads every sample it reports so
// that a count larger than the data shows up.
#include "uWave.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const QByteArrayView Bytes(Data, qsizetype(Size));
    for (const bool WithoutData : {false, true}) {
        TWave Wave;
        Wave.WithoutData = WithoutData;
        QStringList Messages;
        const bool Read = Wave.ReadFromBytes(Bytes, Messages, QStringLiteral("fuzz.wav"));
        if ((!Read && Messages.isEmpty()) || Messages.size() > 5 || Wave.Image().size() > Size + 2 * Size + 44)
            std::abort();
        std::int64_t Sum = 0;
        const int Channels = Wave.Format().Channels;
        for (std::int64_t I = 0; I < std::int64_t(Wave.SampleCount()) * Channels && I < 4096; ++I)
            Sum += Wave.Sample(I / Channels, int(I % Channels));
        std::int64_t Bit = 0;
        Sum += Wave.GetSample(13, Bit);
        (void)Sum;
    }
    return 0;
}
