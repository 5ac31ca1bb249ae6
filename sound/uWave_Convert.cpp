// New waves from a wave: other channel counts with volumes, other sample widths.
#include "uWave.h"

// The format record is packed: its fields are passed on as copies, never bound to references.

namespace {

// Builds a new wave with the source's sample rate and count and leaves the source unchanged. Both
// conversions create the result in the target format, size its image with SetSampleCount and only
// then take pointers into it. A combination that is not handled returns the sized result with no
// samples stored.
constexpr std::int32_t UnitVolume = 65536;

// Products are divided rounding towards zero.
std::int32_t Scaled(std::int32_t Sample, std::int32_t Volume)
{
    // The product needs 64 bits: 32767 at volume 131072 is 4294836224. A sample of -3 at volume
    // 32768 gives -1, not -2.
    return std::int32_t(std::int64_t(Sample) * Volume / UnitVolume);
}

} // namespace

std::unique_ptr<TWave> TWave::ConvertChannels(int NewChannels, std::int32_t Left, std::int32_t Right) const
{
    auto Result = std::make_unique<TWave>(NewChannels, int(FFormat.BitsPerSample), std::uint32_t(FFormat.SampleRate));
    if (!Result->SetSampleCount(FSampleCount))
        return Result;
    const int Bits = FFormat.BitsPerSample, Old = FFormat.Channels;
    if ((Bits != 8 && Bits != 16) || (Old != 1 && Old != 2) || (NewChannels != 1 && NewChannels != 2))
        return Result;
    if (Old == 1 && NewChannels == 1) {
        std::copy_n(Data(), std::min(HeldDataBytes(), Result->FDataBytes), Result->FImage.data() + Result->FPreDataSize);
        return Result;
    }
    // 8-bit silence lies at 128, so volume must act on the distance from it: 200 at half volume is
    // 72, then 36, stored as 164.
    const std::int32_t Centre = Bits == 8 ? 128 : 0;
    auto Store = [&](std::int64_t Index, std::int32_t Value) {
        std::uint8_t* P = Result->FImage.data() + Result->FPreDataSize;
        if (Bits == 8)
            P[Index] = std::uint8_t(std::clamp(Value + Centre, 0, 255));
        else
            Result->AddSample(Index, std::int16_t(std::clamp(Value, -32768, 32767)));
    };
    for (std::int64_t I = 0; I < FSampleCount; ++I) {
        const std::int32_t L = Sample(I, 0) - Centre, R = Old == 2 ? Sample(I, 1) - Centre : L;
        if (NewChannels == 2) {
            Store(2 * I, Scaled(L, Left));
            Store(2 * I + 1, Scaled(R, Right));
        } else {
            // Halving comes before the clamp in Store, so two sides of 30000 at unit volume give
            // 30000 and do not clip.
            Store(I, (Scaled(L, Left) + Scaled(R, Right)) / 2);
        }
    }
    return Result;
}

std::unique_ptr<TWave> TWave::ConvertBitsPerSample(int NewBitsPerSample) const
{
    auto Result = std::make_unique<TWave>(int(FFormat.Channels), NewBitsPerSample, std::uint32_t(FFormat.SampleRate));
    if (!Result->SetSampleCount(FSampleCount))
        return Result;
    const int Bits = FFormat.BitsPerSample;
    std::uint8_t* Out = Result->FImage.data() + Result->FPreDataSize;
    // Counts single values over all channels, in 64 bits because the product can exceed 32.
    const std::int64_t Samples = std::int64_t(FSampleCount) * FFormat.Channels;
    if (Bits == NewBitsPerSample)
        std::copy_n(Data(), std::min(HeldDataBytes(), Result->FDataBytes), Out);
    else if (Bits == 8 && NewBitsPerSample == 16)
        for (std::int64_t I = 0; I < Samples; ++I)
            Result->AddSample(I, std::int16_t((Sample(I) - 128) * 256));
    else if (Bits == 16 && NewBitsPerSample == 8)
        for (std::int64_t I = 0; I < Samples; ++I)
            Out[I] = std::uint8_t(Sample(I) / 256 + 128);
    return Result;
}
