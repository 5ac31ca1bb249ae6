// Reading wave files chunk by chunk, never past the file and with 64-bit positions; a broken
// header stops the reading, and the problems of one file make one message.
#include "uFileBytes.h"
#include "uFiles.h"
#include "uReport.h"
#include "uWave.h"

#include <array>
#include <cstring>

namespace {

constexpr std::int64_t RiffHeaderBytes = 12;
constexpr std::int64_t ChunkHeadBytes = 8;
constexpr int MaxMessages = 5;

// After the XOR a set sign bit means positive. 0xD5 becomes 0x80: segment 0 and no step bits, so
// 8. 0x2A becomes 0x7F: (240 + 264) << 6 = 32256, negated.
std::int16_t ALawToLinear(std::uint8_t A)
{
    A ^= 0x55;
    int T = (A & 0x0F) << 4;
    const int Segment = (A & 0x70) >> 4;
    T += Segment == 0 ? 8 : 0x108;
    // Segments 0 and 1 share one step size; each further segment doubles it.
    if (Segment > 1)
        T <<= Segment - 1;
    return std::int16_t(A & 0x80 ? T : -T);
}

// The byte is stored inverted, and after inversion a set sign bit means negative. 0x00 becomes
// 0xFF: ((15 << 3) + 132) << 7 = 32256, which less the bias of 132 gives -32124. 0xFF gives 0.
std::int16_t MuLawToLinear(std::uint8_t U)
{
    U = std::uint8_t(~U);
    const int T = (((U & 0x0F) << 3) + 0x84) << ((U & 0x70) >> 4);
    return std::int16_t(U & 0x80 ? 0x84 - T : T - 0x84);
}

// These are passed over silently; other ids the reader does not use are passed over with a note.
bool IsInformationChunk(QByteArrayView Id)
{
    static const std::array<const char*, 7> Ids = {"ICRD", "IENG", "ISBJ", "ICOP", "DISP", "ISFT", "ICMT"};
    return std::any_of(Ids.begin(), Ids.end(), [&](const char* Known) { return Id == Known; });
}

// Decides only whether a note is made: a wave with another tag is still read, though SpecOf
// refuses to play it.
bool KnownFormatTag(int Tag)
{
    return Tag == wfPCM || Tag == wfMSADPCM || Tag == wfALaw || Tag == wfMuLaw || Tag == wfIMAADPCM;
}

QString FormatInvalidText()
{
    return QStringLiteral("Wave format is invalid.");
}

} // namespace

// Walks the chunks of one file image and fills the wave. A problem either passes with a Note or
// ends the walk through Fail.
class TWaveReader {
public:
    TWaveReader(TWave& Wave, QByteArrayView Bytes, QStringList& Messages, const QString& FileName)
        : FWave(Wave), FBytes(Bytes), FMessages(Messages), FFileName(FileName)
    {
    }

    bool Read()
    {
        FWave.Clear();
        if (!ReadHeader())
            return false;
        std::int64_t Pos = RiffHeaderBytes;
        // A whole chunk head must fit, which keeps the reads of id and size inside the file; up to
        // 7 stray bytes at the end are ignored.
        while (Pos + ChunkHeadBytes <= Size() && !FFailed) {
            const QByteArrayView Id = FBytes.sliced(Pos, 4);
            const std::int64_t ChunkSize = U32(Pos + 4);
            const std::int64_t Body = Pos + ChunkHeadBytes;
            // Only the data's size may be unknown (streams write 0xFFFFFFFF); any other chunk
            // that runs past the file would hide what follows it.
            if (Id != "data" && ChunkSize > Size() - Body) {
                Fail(QStringLiteral("Wave chunk \"%1\" is longer than the file.").arg(QString::fromLatin1(Id.toByteArray())));
                break;
            }
            if (Id == "LIST") {
                // Skips only the four-byte list type, so the chunks inside the list are read like
                // those outside it.
                Pos = Body + 4;
                continue;
            }
            ReadChunk(Id, Body, ChunkSize);
            // Chunks are padded to an even length: a size of 5 moves on by 6. An unknown data size
            // leads past the file and ends the loop; in 64 bits the sum cannot wrap.
            Pos = Body + ChunkSize + (ChunkSize & 1);
        }
        // Data without a format before it has already failed in ReadData, so here a missing format
        // means that no data chunk was found either.
        if (!FFailed && !FHasFormat)
            Fail(QStringLiteral("Wave format is missing."));
        else if (!FFailed && !FHasData)
            Fail(QStringLiteral("Wave data is missing."));
        // Leaves the caller no half-read wave.
        if (FFailed)
            FWave.Clear();
        return !FFailed;
    }

private:
    std::int64_t Size() const { return FBytes.size(); }
    const std::uint8_t* At(std::int64_t Pos) const { return reinterpret_cast<const std::uint8_t*>(FBytes.data()) + Pos; }
    // The caller makes sure that four bytes are there. Copied because a chunk need not start at a
    // multiple of four.
    std::uint32_t U32(std::int64_t Pos) const
    {
        std::uint32_t V;
        std::memcpy(&V, At(Pos), 4);
        return V;
    }

    // The list is the caller's, and what it already holds counts towards MaxMessages.
    void Note(const QString& Text)
    {
        if (FMessages.size() < MaxMessages && !FMessages.contains(Text))
            FMessages.append(Text);
    }

    void Fail(const QString& Text)
    {
        Note(Text);
        // Set even when Note drops the text, so a full list cannot hide a failure.
        FFailed = true;
    }

    bool ReadHeader()
    {
        if (Size() < RiffHeaderBytes) {
            Fail(QStringLiteral("File truncated."));
            return false;
        }
        if (FBytes.first(4) != "RIFF" || FBytes.sliced(8, 4) != "WAVE") {
            Fail(QStringLiteral("File is not wave."));
            return false;
        }
        // Only a note, since Read goes by the real size. A file of 1044 bytes should say 1036.
        if (U32(4) != Size() - 8)
            Note(QStringLiteral("Wave bytes following repaired."));
        return true;
    }

    void ReadChunk(QByteArrayView Id, std::int64_t Body, std::int64_t ChunkSize)
    {
        if (Id == "fmt ")
            ReadFormat(Body, ChunkSize);
        else if (Id == "fact")
            FHasFact = Body + 4 <= Size();
        else if (Id == "data")
            ReadData(Body, ChunkSize);
        else if (!IsInformationChunk(Id))
            Note(QStringLiteral("Unknown chunk id %1 in file %2!").arg(QString::fromLatin1(Id.toByteArray()), FFileName));
        // The count helps only when it comes before the data, because ReadData uses it at once.
        if (Id == "fact" && FHasFact)
            FFactCount = U32(Body);
    }

    void ReadFormat(std::int64_t Body, std::int64_t ChunkSize)
    {
        // The structure has 16 bytes; a longer format chunk is accepted and Read steps over the
        // rest.
        if (ChunkSize < std::int64_t(sizeof(TWaveFormatChunk)) || Body + std::int64_t(sizeof(TWaveFormatChunk)) > Size()) {
            Fail(FormatInvalidText());
            return;
        }
        std::memcpy(&FWave.FFormat, At(Body), sizeof(TWaveFormatChunk));
        FHasFormat = true;
        if (!KnownFormatTag(FWave.FFormat.FormatTag))
            Note(QStringLiteral("Invalid wave format. Chunk format tag is %1.").arg(FWave.FFormat.FormatTag));
    }

    void ReadData(std::int64_t Body, std::int64_t ChunkSize)
    {
        const TWaveFormatChunk& F = FWave.FFormat;
        // Without a format before it the data cannot be measured.
        if (!FHasFormat || F.Channels == 0 || F.BitsPerSample == 0) {
            Fail(FormatInvalidText());
            return;
        }
        // Streams write 0xFFFFFFFF for a size they do not know: the file's end bounds it.
        const std::int64_t Bytes = std::min(ChunkSize, Size() - Body);
        // 1000 bytes of 16-bit stereo give 8000 / 32 = 250 frames. The test above keeps the
        // divisor from being 0.
        const std::int64_t Frames = Bytes * 8 / (std::int64_t(F.BitsPerSample) * F.Channels);
        const bool Plain = F.FormatTag == wfPCM || F.FormatTag == wfALaw || F.FormatTag == wfMuLaw;
        // A count of a compressed format is the decoded count, which the data at its declared
        // width still bounds; for plain data the data alone says it.
        const std::int64_t Count = Plain || !FHasFact ? Frames : std::min<std::int64_t>(FFactCount, Frames);
        // For compressed data, 1000 bytes at 4 bits mono allow 2000 samples: a declared 1980
        // stands, 5000 becomes 2000. The cap keeps the cast from wrapping.
        FWave.FSampleCount = std::uint32_t(std::min<std::int64_t>(Count, 0xFFFFFFFF));
        FWave.FDataBytes = Bytes;
        FHasData = true;
        // A header-only read ends here with count and size set but no image, so DataBytes can be
        // more than Image holds.
        if (!FWave.WithoutData)
            LoadData(Body, Bytes);
    }

    void LoadData(std::int64_t Body, std::int64_t Bytes)
    {
        TWave& W = FWave;
        if (W.FFormat.FormatTag == wfALaw || W.FFormat.FormatTag == wfMuLaw) {
            DecodeLaw(Body, Bytes);
            return;
        }
        // The image ends with the data, and later chunks are dropped. Everything before the data
        // stays, so this offset can be more than 44.
        W.FPreDataSize = std::uint32_t(Body);
        W.FImage.assign(At(0), At(Body + Bytes));
        // The copy in memory agrees with itself even where the file did not.
        const std::uint32_t Following = std::uint32_t(W.FImage.size() - 8), DataSize = std::uint32_t(Bytes);
        // With 1000 bytes after a 44-byte header, offset 4 gets 1036 and offset 40 gets 1000.
        std::memcpy(W.FImage.data() + 4, &Following, 4);
        std::memcpy(W.FImage.data() + Body - 4, &DataSize, 4);
    }

    void DecodeLaw(std::int64_t Body, std::int64_t Bytes)
    {
        TWave& W = FWave;
        // Tag, channels and rate are taken before SetFormat overwrites the format they come from.
        const bool ALaw = W.FFormat.FormatTag == wfALaw;
        const int Channels = W.FFormat.Channels;
        const std::uint32_t Rate = W.FFormat.SampleRate;
        // One coded byte makes one sample: 1001 bytes in stereo give 500 frames, and the odd byte
        // is left out.
        const std::int64_t Frames = Bytes / Channels;
        W.SetFormat(Channels, 16, Rate);
        W.FSampleCount = 0;
        W.FImage.clear();
        // Decoding doubles the size, so a file within MaxImageBytes can still be refused: 300 MiB
        // would become 600, over the limit of 512.
        if (!W.SetSampleCount(std::uint32_t(Frames))) {
            Fail(FormatInvalidText());
            return;
        }
        for (std::int64_t I = 0; I < Frames * Channels; ++I)
            W.AddSample(I, ALaw ? ALawToLinear(*At(Body + I)) : MuLawToLinear(*At(Body + I)));
    }

    TWave& FWave;
    QByteArrayView FBytes;
    QStringList& FMessages;
    // A reference, like FMessages, while FBytes is a view: the reader must not outlive the call to
    // ReadFromBytes.
    const QString& FFileName;
    bool FFailed = false;
    bool FHasFormat = false;
    bool FHasData = false;
    bool FHasFact = false;
    std::uint32_t FFactCount = 0;
};

bool TWave::ReadFromBytes(QByteArrayView Bytes, QStringList& Messages, const QString& FileName)
{
    return TWaveReader(*this, Bytes, Messages, FileName).Read();
}

bool TWave::ReadFromFile(const QString& FileName)
{
    QByteArray Bytes;
    const TReadBytesResult Read = ReadFileBytes(FileName, MaxImageBytes, Bytes);
    // Other failures to read return below without a message. In each case the wave has not been
    // touched yet.
    if (Read == rbTooLarge || Read == rbNotFile)
        ReportMessage(mlError, (Read == rbTooLarge ? QStringLiteral("File is too large.")
                                                   : QStringLiteral("File cannot be read."))
                                   + QLatin1Char('\n') + FileName);
    if (Read != rbOK)
        return false;
    QStringList Messages;
    const bool Done = ReadFromBytes(Bytes, Messages, FileName);
    // A read that succeeded may still carry notes, which then count as warnings.
    if (!Messages.isEmpty())
        ReportMessage(Done ? mlWarning : mlError, Messages.join(QLatin1Char('\n')) + QLatin1Char('\n') + FileName);
    return Done;
}

bool TWave::WriteToFile(const QString& FileName) const
{
    // The array only points at FImage, which therefore has to stay unchanged until the call
    // returns.
    return WriteBufferToFile(FileName, QByteArray::fromRawData(reinterpret_cast<const char*>(FImage.data()),
                                                               qsizetype(FImage.size())));
}

std::int64_t TWave::WaveLength(const QString& FileName)
{
    if (!FileExistsEx(FileName))
        return 0;
    TWave Wave;
    Wave.WithoutData = true;
    // The result is not needed: a failed read leaves an empty wave, whose length is 0.
    Wave.ReadFromFile(FileName);
    return Wave.Length();
}
