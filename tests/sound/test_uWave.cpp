// Wave data: reading chunk by chunk with its messages, hostile headers, A-law and µ-law,
// building, converting and writing.
#include "WaveFixtures.h"
#include "uAPI.h"
#include "uReport.h"
#include "uWave.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace WaveFixture;

// Passing through uint16_t gives negative samples their two's complement form, low byte first: -2
// becomes FE FF.
QByteArray Bytes16(std::initializer_list<int> Values)
{
    QByteArray B;
    for (int V : Values)
        B += U16(unsigned(std::uint16_t(V)));
    return B;
}

// Frames are data bytes divided by the bytes of one frame, and the length is in milliseconds,
// rounded: 80 bytes of mono 32 bit are 20 frames, at 8000 Hz 2.5 ms, given as 3.
TEST(WaveRead, MeasuresPlainFiles)
{
    const struct {
        const char* Name;
        QByteArray File;
        std::uint32_t SampleCount;
        std::int64_t Length;
    } Cases[] = {
        {"1 s mono 8 bit", Pcm(1, 11025, 8, QByteArray(11025, '\x80')), 11025, 1000},
        // Two channels of 16 bits: 4 bytes a frame, so 100 frames and not 200.
        {"stereo 16 bit", Pcm(2, 1000, 16, QByteArray(400, '\0')), 100, 100},
        {"mono 32 bit", Pcm(1, 8000, 32, QByteArray(80, '\0')), 20, 3},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TWave Wave;
        QStringList Messages;
        ASSERT_TRUE(Wave.ReadFromBytes(Case.File, Messages));
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join(" ").toStdString();
        EXPECT_EQ(Wave.SampleCount(), Case.SampleCount);
        EXPECT_EQ(Wave.Length(), Case.Length);
        // 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header come before the
        // first sample.
        EXPECT_EQ(Wave.PreDataSize(), 44u);
    }
}

TEST(WaveRead, ReadsSamplesByFrameAndChannel)
{
    TWave Wave;
    QStringList Messages;
    ASSERT_TRUE(Wave.ReadFromBytes(Pcm(2, 8000, 16, Bytes16({1, -2, 3, -4})), Messages));
    EXPECT_EQ(Wave.Sample(1, 0), 3);
    EXPECT_EQ(Wave.Sample(1, 1), -4);
    // With a single argument the index runs through the channels in turn: frame 1, channel 1 of
    // two is 1 * 2 + 1 = 3.
    EXPECT_EQ(Wave.Sample(3), -4);
    // Past the data, on a channel that does not exist, before the start.
    EXPECT_EQ(Wave.Sample(2, 0), 0);
    EXPECT_EQ(Wave.Sample(0, 2), 0);
    EXPECT_EQ(Wave.Sample(-1), 0);
    std::int64_t Bit = 0;
    // GetSample takes a width and a position in bits, and moves the position on by the width. The
    // value is the raw unsigned pattern, low byte first.
    EXPECT_EQ(Wave.GetSample(16, Bit), 1u);
    EXPECT_EQ(Bit, 16);
    Bit = 8 * 7;
    EXPECT_EQ(Wave.GetSample(16, Bit), 0xFFu) << "the last byte, and zeros past the data";
}

TEST(WaveRead, SkipsChunksItKnowsAndNamesTheOthers)
{
    const QByteArray Data = Chunk("data", QByteArray(10, '\x80'));
    // "odd" and "note!" have bodies of odd length, so a pad byte follows each. A reader that
    // forgot it would look for the next chunk one byte too early.
    const QByteArray Chunks = Format(1, 1, 8000, 8) + Chunk("ISFT", "odd") +
                              Chunk("LIST", "INFO" + Chunk("ICMT", "note!")) + Chunk("fact", U32(99)) + Data;
    TWave Wave;
    QStringList Messages;
    ASSERT_TRUE(Wave.ReadFromBytes(Riff(Chunks), Messages, "f.wav"));
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(" ").toStdString();
    // A count in "fact" does not override what the plain data holds.
    EXPECT_EQ(Wave.SampleCount(), 10u);
    // The same object is read into again, so the second file must replace the first. Messages is
    // still empty from the first read, which makes the list compared below that of the second
    // alone.
    ASSERT_TRUE(Wave.ReadFromBytes(Riff(Format(1, 1, 8000, 8) + Chunk("junk", "x") + Data), Messages, "f.wav"));
    EXPECT_EQ(Messages, QStringList{"Unknown chunk id junk in file f.wav!"});
}

// A wrong RIFF size is repaired with a message, and just one even when the data size is wrong too.
// A data size reaching past the end is cut to the bytes present without any message. In all three
// cases 6 bytes of 16-bit mono remain, 3 samples.
TEST(WaveRead, RepairsSizesThatDisagreeWithTheFile)
{
    const QByteArray Samples = Bytes16({100, 200, 300});
    const struct {
        const char* Name;
        QByteArray File;
        QStringList Messages;
    } Cases[] = {
        {"riff size wrong", Riff(Format(1, 1, 8000, 16) + Chunk("data", Samples), 9999), {"Wave bytes following repaired."}},
        // Streams write both sizes as 0xFFFFFFFF.
        {"stream sizes", Riff(Format(1, 1, 8000, 16) + Chunk("data", Samples, 0xFFFFFFFF), 0xFFFFFFFF),
         {"Wave bytes following repaired."}},
        {"data size past the end", Riff(Format(1, 1, 8000, 16) + Chunk("data", Samples, 1000)), {}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TWave Wave;
        QStringList Messages;
        ASSERT_TRUE(Wave.ReadFromBytes(Case.File, Messages));
        EXPECT_EQ(Messages, Case.Messages);
        EXPECT_EQ(Wave.SampleCount(), 3u);
        EXPECT_EQ(Wave.Sample(2), 300);
        // The image in memory states its own sizes.
        const auto& Image = Wave.Image();
        ASSERT_EQ(Image.size(), 44u + 6u);
        // The RIFF size leaves out its own first 8 bytes: 44 + 6 - 8 = 42. Two of the four size
        // bytes are enough to read here, as both values are small.
        EXPECT_EQ(Image[4] | Image[5] << 8, 42);
        EXPECT_EQ(Image[40] | Image[41] << 8, 6);
    }
}

// A refused file leaves exactly one message and an empty wave, without samples or image. The
// shortest complete header is the 12 bytes of Riff({}), so 11 count as truncated. Order matters as
// well: a data chunk ahead of the format cannot be interpreted and is refused.
TEST(WaveRead, StopsAtABrokenHeaderWithOneMessage)
{
    const QByteArray Data = Chunk("data", QByteArray(8, '\0'));
    const struct {
        const char* Name;
        QByteArray File;
        QString Message;
    } Cases[] = {
        {"11 bytes", Riff({}).left(11), "File truncated."},
        {"not RIFF", "RIFX" + Riff(Format(1, 1, 8000, 8) + Data).mid(4), "File is not wave."},
        {"not WAVE", Riff(Format(1, 1, 8000, 8) + Data).replace(8, 4, "AVI "), "File is not wave."},
        {"data before format", Riff(Data + Format(1, 1, 8000, 8)), "Wave format is invalid."},
        {"sample width 0", Riff(Format(1, 1, 8000, 0) + Data), "Wave format is invalid."},
        {"no channels", Riff(Format(1, 0, 8000, 8) + Data), "Wave format is invalid."},
        {"format cut", Riff(Chunk("fmt ", "abc")), "Wave format is invalid."},
        {"no chunks", Riff({}), "Wave format is missing."},
        {"information only", Riff(Chunk("ICMT", "note")), "Wave format is missing."},
        {"format without data", Riff(Format(1, 1, 8000, 8) + Chunk("fact", U32(8))), "Wave data is missing."},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TWave Wave;
        QStringList Messages;
        EXPECT_FALSE(Wave.ReadFromBytes(Case.File, Messages));
        EXPECT_EQ(Messages, QStringList{Case.Message});
        EXPECT_EQ(Wave.SampleCount(), 0u);
        EXPECT_TRUE(Wave.Image().empty());
    }
}

// With a size of 0xFFFFFFFF the next chunk would lie past the file, or in 32-bit arithmetic
// back at its start: the data behind such a chunk is out of reach, so the file is refused.
TEST(WaveRead, RefusesChunksLongerThanTheFile)
{
    // The false sizes reach Chunk as 64-bit numbers, so 0xFFFFFFFF is written as it stands and not
    // mistaken for -1, which asks for the true size. With 0xFFFFFFF8 the 8 bytes of chunk header
    // bring a 32-bit sum to exactly 0, so the reader would meet the same chunk again and again.
    const QByteArray Fmt = Format(1, 1, 8000, 8), Data = Chunk("data", "ab");
    const struct {
        const char* Name;
        QByteArray File;
        QString Message;
    } Cases[] = {
        {"unknown chunk", Riff(Fmt + Chunk("junk", "x", 0xFFFFFFFF) + Data), "Wave chunk \"junk\" is longer than the file."},
        {"size back to the start", Riff(Fmt + Chunk("ICMT", "x", 0xFFFFFFF8) + Data), "Wave chunk \"ICMT\" is longer than the file."},
        {"format", Riff(Chunk("fmt ", Fmt.mid(8), 0xFFFFFFF0) + Data), "Wave chunk \"fmt \" is longer than the file."},
        {"list", Riff(Fmt + Chunk("LIST", "INFO", 0x7FFFFFFF) + Data), "Wave chunk \"LIST\" is longer than the file."},
        {"fact", Riff(Fmt + Chunk("fact", U32(2), 0x10000) + Data), "Wave chunk \"fact\" is longer than the file."},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // A read without data walks the same chunks, so it has to refuse the same files with the
        // same message.
        for (const bool WithoutData : {false, true}) {
            TWave Wave;
            Wave.WithoutData = WithoutData;
            QStringList Messages;
            EXPECT_FALSE(Wave.ReadFromBytes(Case.File, Messages, "f"));
            EXPECT_EQ(Messages, QStringList{Case.Message});
            EXPECT_EQ(Wave.SampleCount(), 0u);
        }
    }
}

// An unknown tag is a warning and not a failure: the read succeeds and the 4 data bytes are kept,
// though nothing here decodes them.
TEST(WaveRead, WarnsOfUnknownFormatTagsAndKeepsTheData)
{
    TWave Wave;
    QStringList Messages;
    ASSERT_TRUE(Wave.ReadFromBytes(Riff(Format(85, 1, 8000, 8) + Chunk("data", "abcd")), Messages));
    EXPECT_EQ(Messages, QStringList{"Invalid wave format. Chunk format tag is 85."});
    EXPECT_EQ(Wave.DataBytes(), 4);
}

// For compressed data the count in "fact" is used, but no further than the data can bear: 100
// bytes * 8 / 4 bits = 200. So 100 is taken as given, while the huge count comes down to 200.
TEST(WaveRead, BoundsTheFactCountOfCompressedDataByTheData)
{
    const struct {
        std::uint32_t Fact;
        std::uint32_t SampleCount;
    } Cases[] = {{100, 100}, {0xF9FFFF07, 200}};
    for (const auto& Case : Cases) {
        TWave Wave;
        QStringList Messages;
        // 4-bit ADPCM: 100 bytes hold at most 200 samples.
        ASSERT_TRUE(Wave.ReadFromBytes(
            Riff(Format(wfIMAADPCM, 1, 8000, 4) + Chunk("fact", U32(Case.Fact)) + Chunk("data", QByteArray(100, 'x'))),
            Messages));
        EXPECT_EQ(Wave.SampleCount(), Case.SampleCount);
    }
}

// Each byte becomes one 16-bit PCM sample and the header is rewritten to match, so the rate of
// 8000 bytes a second doubles to 16000. In µ-law all bits are stored inverted: 0x80 turns into
// 0x7F, segment 7 and step 15, which gives ((15 * 8 + 132) << 7) - 132 = 32124. The lengths are
// given explicitly because the A-law bytes start with a zero, which would end a plain string.
TEST(WaveRead, DecodesALawAndMuLawToSixteenBits)
{
    const struct {
        int Tag;
        QByteArray Bytes;
        std::vector<int> Expected;
    } Cases[] = {
        {wfALaw, QByteArray("\x00\xD5\x55", 3), {-5504, 8, -8}},
        {wfMuLaw, QByteArray("\xFF\x80\x00", 3), {0, 32124, -32124}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Tag);
        TWave Wave;
        QStringList Messages;
        ASSERT_TRUE(Wave.ReadFromBytes(Riff(Format(Case.Tag, 1, 8000, 8) + Chunk("data", Case.Bytes)), Messages));
        EXPECT_EQ(+Wave.Format().FormatTag, wfPCM);
        EXPECT_EQ(+Wave.Format().BitsPerSample, 16);
        EXPECT_EQ(+Wave.Format().BytesPerSecond, 16000u);
        EXPECT_EQ(Wave.PreDataSize(), 44u);
        ASSERT_EQ(Wave.SampleCount(), 3u);
        for (int I = 0; I < 3; ++I)
            EXPECT_EQ(Wave.Sample(I), Case.Expected[std::size_t(I)]);
        // Decoding builds a new image, which has to be a complete wave file again and not bare
        // samples.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(Wave.Image().data()), 4), "RIFF");
    }
}

TEST(WaveRead, HeaderOnlyReadGivesTheLengthWithoutSamples)
{
    TWave Wave;
    // Has to be set before the read. The length still comes out, 8 bytes being 4 frames at 1000
    // Hz, but the first sample reads as 0 although the file holds 1.
    Wave.WithoutData = true;
    QStringList Messages;
    ASSERT_TRUE(Wave.ReadFromBytes(Pcm(1, 1000, 16, Bytes16({1, 2, 3, 4})), Messages));
    EXPECT_EQ(Wave.Length(), 4);
    EXPECT_EQ(Wave.Sample(0), 0);
}

TEST(WaveBuild, SampleCountMakesACanonicalSilentImage)
{
    TWave Wave(2, 8, 22050);
    EXPECT_EQ(+Wave.Format().BytesPerSecond, 44100u);
    // BytesPerSample counts a whole frame: two channels of one byte each.
    EXPECT_EQ(+Wave.Format().BytesPerSample, 2);
    ASSERT_TRUE(Wave.SetSampleCount(5));
    ASSERT_EQ(Wave.Image().size(), 44u + 10u);
    // Samples of 8 bits are unsigned, so silence is 128 and not 0.
    EXPECT_EQ(Wave.Sample(4, 1), 128);
    QStringList Messages;
    const std::vector<std::uint8_t> Image = Wave.Image();
    TWave Read;
    ASSERT_TRUE(Read.ReadFromBytes(QByteArrayView(Image.data(), qsizetype(Image.size())), Messages));
    // The reader reports sizes that it has to repair, so no messages means that the built header
    // is right.
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(Read.SampleCount(), 5u);
    EXPECT_FALSE(Wave.SetSampleCount(0xFFFFFFFF)) << "beyond the image cap";
    // A refused count changes nothing; the five samples from before are still there.
    EXPECT_EQ(Wave.SampleCount(), 5u);
}

// Volumes are fixed-point factors with 65536 as 1, one for each side. From mono to stereo they
// scale the two copies; from stereo to stereo each channel gets its own, so -1000 at 32768 becomes
// -500. Down to mono the scaled channels are averaged: (1000 + 0) / 2 = 500.
TEST(WaveConvert, ChannelsWithVolumes)
{
    TWave Mono;
    QStringList Messages;
    ASSERT_TRUE(Mono.ReadFromBytes(Pcm(1, 8000, 16, Bytes16({1000, -1000})), Messages));
    const auto Left = Mono.ConvertChannels(2, 65536, 0);
    EXPECT_EQ(+Left->Format().Channels, 2);
    EXPECT_EQ(Left->Sample(0, 0), 1000);
    EXPECT_EQ(Left->Sample(0, 1), 0);
    EXPECT_EQ(Left->Sample(1, 0), -1000);
    const auto Half = Left->ConvertChannels(2, 32768, 65536);
    EXPECT_EQ(Half->Sample(1, 0), -500);
    const auto Back = Left->ConvertChannels(1, 65536, 65536);
    EXPECT_EQ(Back->Sample(0), 500);

    TWave Eight;
    ASSERT_TRUE(Eight.ReadFromBytes(Pcm(1, 8000, 8, QByteArray("\xC0\x40", 2)), Messages));
    // With 8 bits the volume has to act on the distance from 128 and not on the stored byte. 0xC0
    // is 192, 64 above the middle; half of that gives 128 + 32 = 160. Likewise 0x40 lies 64 below
    // and ends at 96.
    const auto Stereo8 = Eight.ConvertChannels(2, 65536, 32768);
    EXPECT_EQ(Stereo8->Sample(0, 0), 192);
    EXPECT_EQ(Stereo8->Sample(0, 1), 160);
    EXPECT_EQ(Stereo8->Sample(1, 1), 96);
}

TEST(WaveConvert, SampleWidths)
{
    TWave Eight;
    QStringList Messages;
    ASSERT_TRUE(Eight.ReadFromBytes(Pcm(1, 8000, 8, QByteArray("\x00\x80\xFF", 3)), Messages));
    // Widening moves the middle from 128 to 0 and multiplies by 256: (255 - 128) * 256 = 32512, so
    // the loudest 8-bit sample stays short of 32767. Going back, 32512 / 256 + 128 is 255 again.
    const auto Sixteen = Eight.ConvertBitsPerSample(16);
    EXPECT_EQ(Sixteen->Sample(0), -32768);
    EXPECT_EQ(Sixteen->Sample(1), 0);
    EXPECT_EQ(Sixteen->Sample(2), 32512);
    const auto Back = Sixteen->ConvertBitsPerSample(8);
    EXPECT_EQ(Back->Sample(0), 0);
    EXPECT_EQ(Back->Sample(2), 255);
    // Unlike the two conversions above, which return a new wave, this one changes the object
    // itself. The bytes per second have to follow the new rate.
    Eight.ConvertSampleRate(11025);
    EXPECT_EQ(+Eight.Format().BytesPerSecond, 11025u);
}

// Collects what the wave code reports, so tests can check both the text and the number of reports.
// The handler is global and captures the fixture, so the destructor has to remove it before the
// fixture is gone.
class TWaveFiles : public testing::Test {
protected:
    TWaveFiles()
    {
        SetReportHandler([this](TMessageLevel, const QString& Text) { Reports.push_back(Text); });
    }
    ~TWaveFiles() override { SetReportHandler({}); }
    QString Write(const QString& Name, const QByteArray& Bytes)
    {
        QFile File(Dir.filePath(Name));
        EXPECT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Bytes);
        // The file object is destroyed on return, which flushes and closes the file, so the caller
        // can read it by the returned path straight away.
        return File.fileName();
    }
    QTemporaryDir Dir;
    std::vector<QString> Reports;
};

// A false RIFF size and 300 unknown chunks would make 301 separate reports; the messages are
// gathered into one, with the file's path as its last line.
TEST_F(TWaveFiles, OneMessagePerFileWithItsName)
{
    QByteArray Chunks = Format(1, 1, 8000, 8);
    for (int I = 0; I < 300; ++I)
        Chunks += Chunk("junk", "ab");
    const QString Path = Write("many.wav", Riff(Chunks + Chunk("data", "abcd"), 7));
    TWave Wave;
    EXPECT_TRUE(Wave.ReadFromFile(Path));
    ASSERT_EQ(Reports.size(), 1u);
    EXPECT_TRUE(Reports[0].startsWith("Wave bytes following repaired.\nUnknown chunk id junk"));
    EXPECT_TRUE(Reports[0].endsWith("\n" + Path));
    EXPECT_EQ(Wave.SampleCount(), 4u);
}

TEST_F(TWaveFiles, WritesTheImageAndMeasuresFiles)
{
    TWave Wave(1, 16, 1000);
    ASSERT_TRUE(Wave.SetSampleCount(250));
    // The samples are silent up to here, so -7 at index 3 can only come from this call when the
    // file is read back.
    Wave.AddSample(3, -7);
    const QString Path = Dir.filePath("w.wav");
    ASSERT_TRUE(Wave.WriteToFile(Path));
    TWave Read;
    ASSERT_TRUE(Read.ReadFromFile(Path));
    EXPECT_EQ(Read.Sample(3), -7);
    // 250 frames at 1000 Hz last 250 ms. A file that does not exist measures 0 and leaves no
    // report.
    EXPECT_EQ(TWave::WaveLength(Path), 250);
    EXPECT_EQ(TWave::WaveLength(Dir.filePath("none.wav")), 0);
    EXPECT_TRUE(Reports.empty());
}

TEST_F(TWaveFiles, AFailedReadOrWriteIsTheFileObjectsRetryQuestion)
{
    QStringList Asked;
    // Answering false declines another try, so each failing call asks once and then returns false.
    SetRetryHandler([&](const QString&, const QString& FileName) {
        Asked << FileName;
        return false;
    });
    TWave Wave(1, 8, 8000);
    // The folders in this path do not exist, so opening the file for writing fails.
    const QString Unwritable = Dir.filePath("no/such/w.wav");
    EXPECT_FALSE(Wave.WriteToFile(Unwritable));
    EXPECT_FALSE(Wave.ReadFromFile(Dir.filePath("none.wav")));
    // The handler refers to the local list, so it is removed before the test returns.
    SetRetryHandler({});
    EXPECT_EQ(Asked, (QStringList{Unwritable, Dir.filePath("none.wav")}));
    // The retry question takes the place of a report; the user is not told of the same failure
    // twice.
    EXPECT_TRUE(Reports.empty());
}

} // namespace
