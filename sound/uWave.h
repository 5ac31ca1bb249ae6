// One sound in the RIFF/WAVE layout, kept as the whole file image (header and samples) in one
// block: reading chunk by chunk, A-law and µ-law decoding, building, converting and writing.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#pragma pack(push, 1)
struct TWaveRIFFHeader {
    char GroupID[4];
    std::uint32_t BytesFollowing;
    char RiffType[4];
};

struct TWaveChunk {
    char ChunkId[4];
    std::uint32_t ChunkSize;
};

struct TWaveFormatChunk {
    std::uint16_t FormatTag = 0;
    std::uint16_t Channels = 0;
    std::uint32_t SampleRate = 0;
    std::uint32_t BytesPerSecond = 0;
    std::uint16_t BytesPerSample = 0;
    std::uint16_t BitsPerSample = 0;
};

// The canonical first 44 bytes of a PCM wave file.
struct TCompleteWave {
    TWaveRIFFHeader Header;
    TWaveChunk FormatHead;
    TWaveFormatChunk Format;
    TWaveChunk DataHead;
};
#pragma pack(pop)
static_assert(sizeof(TCompleteWave) == 44);

enum TWaveFormatTag : std::uint16_t {
    wfPCM = 1, wfMSADPCM = 2, wfALaw = 6, wfMuLaw = 7, wfIMAADPCM = 17
};

class TWave {
public:
    // The largest wave file read or built (the image is one block in memory).
    static constexpr std::int64_t MaxImageBytes = std::int64_t(512) << 20;

    TWave() = default;
    TWave(int Channels, int BitsPerSample, std::uint32_t SampleRate);
    TWave(const TWave&) = delete;
    TWave& operator=(const TWave&) = delete;

    const TWaveFormatChunk& Format() const { return FFormat; }
    // Samples per channel.
    std::uint32_t SampleCount() const { return FSampleCount; }
    // Reallocates the image for Count samples per channel, silent, behind a canonical header;
    // false (and nothing changed) when the image would exceed MaxImageBytes.
    bool SetSampleCount(std::uint32_t Count);
    // Milliseconds, rounded; 0 without a sample rate.
    std::int64_t Length() const;
    std::int64_t DataBytes() const { return FDataBytes; }
    std::uint32_t PreDataSize() const { return FPreDataSize; }
    // The file image: header and sample data.
    const std::vector<std::uint8_t>& Image() const { return FImage; }
    const std::uint8_t* Data() const { return FImage.empty() ? nullptr : FImage.data() + FPreDataSize; }

    // Channel Channel of frame Index: 8 bits unsigned, 16 and 32 bits signed; 0 outside the
    // data and for other widths.
    std::int32_t Sample(std::int64_t Index, int Channel) const;
    // The Index-th sample of the data, without channel arithmetic.
    std::int32_t Sample(std::int64_t Index) const;
    // A BitLength-bit field (1 … 32) at bit BitIndex of the data; bits past the data read as
    // 0. BitIndex advances by BitLength.
    std::uint32_t GetSample(int BitLength, std::int64_t& BitIndex) const;
    // Stores a 16-bit value as the Index-th sample; nothing outside the data.
    void AddSample(std::int64_t Index, std::int16_t Value);

    // Reads only the header, to get the length cheaply.
    bool WithoutData = false;
    // Reads a wave file; problems are reported once per file with its name. False when the
    // file could not be read or its header is unusable (the wave is then empty, or unchanged
    // when the file could not be opened).
    bool ReadFromFile(const QString& FileName);
    // The same from bytes; Messages receives the problems, without the file name.
    bool ReadFromBytes(QByteArrayView Bytes, QStringList& Messages, const QString& FileName = {});
    bool WriteToFile(const QString& FileName) const;

    std::unique_ptr<TWave> ConvertChannels(int NewChannels, std::int32_t Left, std::int32_t Right) const;
    std::unique_ptr<TWave> ConvertBitsPerSample(int NewBitsPerSample) const;
    // Relabels the rate; the samples are not resampled.
    void ConvertSampleRate(std::uint32_t SampleRate);

    // 0 when the file does not exist; else the length of its header's sound.
    static std::int64_t WaveLength(const QString& FileName);

private:
    friend class TWaveReader;
    void Clear();
    void SetFormat(int Channels, int BitsPerSample, std::uint32_t SampleRate);
    void WriteCanonicalHeader();
    // The sample bytes the image really holds (none after a header-only read).
    std::int64_t HeldDataBytes() const;

    TWaveFormatChunk FFormat;
    std::uint32_t FSampleCount = 0;
    std::uint32_t FPreDataSize = 0;
    std::int64_t FDataBytes = 0;
    std::vector<std::uint8_t> FImage;
};
