// Wave data: the file image, its samples, building and converting.
#include "uWave.h"

#include <algorithm>
#include <cstring>

namespace {

// Copies the bytes instead of casting the pointer, because a sample in the image need not be
// aligned for T.
template <class T>
T LoadLE(const std::uint8_t* P)
{
    T Value{};
    std::memcpy(&Value, P, sizeof(T));
    return Value;
}

// Rounds to the nearest whole number, halves away from zero, for a positive B: 4000 / 8000 gives 1
// and 3000 / 8000 gives 0.
std::int64_t RoundDiv64(std::int64_t A, std::int64_t B)
{
    return A >= 0 ? (A + B / 2) / B : (A - B / 2) / B;
}

} // namespace

TWave::TWave(int Channels, int BitsPerSample, std::uint32_t SampleRate)
{
    SetFormat(Channels, BitsPerSample, SampleRate);
}

// BytesPerSample covers one frame, that is all channels together: 2 channels of 16 bits at 44100
// give 4 bytes per frame and 176400 bytes per second.
void TWave::SetFormat(int Channels, int BitsPerSample, std::uint32_t SampleRate)
{
    FFormat.FormatTag = wfPCM;
    FFormat.Channels = std::uint16_t(Channels);
    FFormat.BitsPerSample = std::uint16_t(BitsPerSample);
    FFormat.SampleRate = SampleRate;
    FFormat.BytesPerSecond = std::uint32_t((std::uint64_t(Channels) * BitsPerSample * SampleRate + 7) / 8);
    FFormat.BytesPerSample = std::uint16_t((Channels * BitsPerSample + 7) / 8);
}

// Returns the wave to its empty state but leaves WithoutData as the caller set it.
void TWave::Clear()
{
    FFormat = {};
    FSampleCount = 0;
    FPreDataSize = 0;
    FDataBytes = 0;
    FImage.clear();
}

// FDataBytes is the declared size and can exceed what is in memory. With an image of 44 bytes that
// is all header, this gives 0, and the sample accessors use it as their bound.
std::int64_t TWave::HeldDataBytes() const
{
    return FImage.empty() ? 0 : std::min<std::int64_t>(FDataBytes, std::int64_t(FImage.size()) - FPreDataSize);
}

bool TWave::SetSampleCount(std::uint32_t Count)
{
    // An unchanged count keeps the existing image with its samples; they are not silenced again.
    if (Count == FSampleCount && !FImage.empty())
        return true;
    const std::int64_t Bytes =
        (std::int64_t(FFormat.BitsPerSample) * FFormat.Channels * Count + 7) / 8;
    // Tested before any member changes, so a refusal leaves the wave intact. The limit also keeps
    // the sizes in the header within 32 bits.
    if (Bytes + std::int64_t(sizeof(TCompleteWave)) > MaxImageBytes)
        return false;
    FSampleCount = Count;
    FDataBytes = Bytes;
    FPreDataSize = sizeof(TCompleteWave);
    // Silence is the midpoint 128 for unsigned 8-bit samples and 0 for the signed widths.
    FImage.assign(std::size_t(FPreDataSize + Bytes), FFormat.BitsPerSample == 8 ? 128 : 0);
    WriteCanonicalHeader();
    return true;
}

// Needs an image of at least 44 bytes, as it overwrites the start of it. For 1000 data bytes the
// image is 1044 long and BytesFollowing becomes 1036, leaving out the first 8 bytes.
void TWave::WriteCanonicalHeader()
{
    TCompleteWave H{};
    std::memcpy(H.Header.GroupID, "RIFF", 4);
    H.Header.BytesFollowing = std::uint32_t(FImage.size() - 8);
    std::memcpy(H.Header.RiffType, "WAVE", 4);
    std::memcpy(H.FormatHead.ChunkId, "fmt ", 4);
    H.FormatHead.ChunkSize = sizeof(TWaveFormatChunk);
    H.Format = FFormat;
    std::memcpy(H.DataHead.ChunkId, "data", 4);
    H.DataHead.ChunkSize = std::uint32_t(FDataBytes);
    std::memcpy(FImage.data(), &H, sizeof H);
}

std::int64_t TWave::Length() const
{
    if (FFormat.SampleRate == 0)
        return 0;
    return RoundDiv64(std::int64_t(FSampleCount) * 1000, FFormat.SampleRate);
}

// Channels are interleaved: channel 1 of stereo frame 3 is sample 3 * 2 + 1 = 7. Without the
// channel check, a channel number too high would read from a neighbouring frame.
std::int32_t TWave::Sample(std::int64_t Index, int Channel) const
{
    if (Channel < 0 || Channel >= FFormat.Channels || Index < 0)
        return 0;
    return Sample(Index * FFormat.Channels + Channel);
}

std::int32_t TWave::Sample(std::int64_t Index) const
{
    const int Width = FFormat.BitsPerSample / 8;
    // The whole sample must be held: with 10 bytes of 16-bit data, index 4 ends exactly at byte 10
    // and is read, index 5 gives 0.
    if (Index < 0 || (Width != 1 && Width != 2 && Width != 4) || (Index + 1) * Width > HeldDataBytes())
        return 0;
    const std::uint8_t* P = Data() + Index * Width;
    switch (Width) {
    case 1: return *P;
    case 2: return LoadLE<std::int16_t>(P);
    default: return LoadLE<std::int32_t>(P);
    }
}

std::uint32_t TWave::GetSample(int BitLength, std::int64_t& BitIndex) const
{
    BitLength = std::clamp(BitLength, 1, 32);
    const std::int64_t Byte = BitIndex / 8;
    std::uint64_t Word = 0;
    for (int I = 0; I < 4; ++I)
        if (Byte >= 0 && Byte + I < HeldDataBytes())
            Word |= std::uint64_t(Data()[Byte + I]) << (8 * I);
    const int Shift = int((8 - BitIndex % 8) % 8);
    BitIndex += BitLength;
    return std::uint32_t((Word >> Shift) & ((std::uint64_t(1) << BitLength) - 1));
}

// The offset assumes 2 bytes per sample whatever the format says, and Index counts across all
// channels, so a stereo caller interleaves the values itself.
void TWave::AddSample(std::int64_t Index, std::int16_t Value)
{
    if (Index >= 0 && (Index + 1) * 2 <= HeldDataBytes())
        std::memcpy(FImage.data() + FPreDataSize + Index * 2, &Value, 2);
}

void TWave::ConvertSampleRate(std::uint32_t SampleRate)
{
    FFormat.SampleRate = SampleRate;
    FFormat.BytesPerSecond = SampleRate * FFormat.BytesPerSample;
    // The header is rewritten only where the samples start right after the canonical 44 bytes. In
    // any other layout the write would overwrite chunks that sit elsewhere, so just the format
    // fields change.
    if (FImage.size() >= sizeof(TCompleteWave) && FPreDataSize == sizeof(TCompleteWave))
        WriteCanonicalHeader();
}
