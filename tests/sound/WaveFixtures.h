// Wave files made by code, chunk by chunk, for the reader tests and the fuzz seed corpus.
#pragma once

#include <QByteArray>
#include <cstdint>

namespace WaveFixture {

inline QByteArray U16(unsigned V)
{
    QByteArray B(2, '\0');
    B[0] = char(V & 0xFF);
    B[1] = char(V >> 8 & 0xFF);
    return B;
}

inline QByteArray U32(std::uint32_t V)
{
    return U16(V & 0xFFFF) + U16(V >> 16);
}

// A chunk with its pad byte when the body is odd.
inline QByteArray Chunk(const char* Id, const QByteArray& Body, std::int64_t SizeField = -1)
{
    QByteArray C = QByteArray(Id, 4) + U32(std::uint32_t(SizeField < 0 ? Body.size() : SizeField)) + Body;
    if (Body.size() % 2)
        C += '\0';
    return C;
}

inline QByteArray Format(int Tag, int Channels, std::uint32_t Rate, int Bits)
{
    const int Block = (Channels * Bits + 7) / 8;
    return Chunk("fmt ", U16(unsigned(Tag)) + U16(unsigned(Channels)) + U32(Rate) +
                             U32(Rate * std::uint32_t(Block)) + U16(unsigned(Block)) + U16(unsigned(Bits)));
}

// "RIFF", the size field (the true one unless given) and "WAVE" before the chunks.
inline QByteArray Riff(const QByteArray& Chunks, std::int64_t SizeField = -1)
{
    return "RIFF" + U32(std::uint32_t(SizeField < 0 ? Chunks.size() + 4 : SizeField)) + "WAVE" + Chunks;
}

// A plain PCM file of the given samples (bytes as they lie in the file).
inline QByteArray Pcm(int Channels, std::uint32_t Rate, int Bits, const QByteArray& Samples)
{
    return Riff(Format(1, Channels, Rate, Bits) + Chunk("data", Samples));
}

} // namespace WaveFixture
