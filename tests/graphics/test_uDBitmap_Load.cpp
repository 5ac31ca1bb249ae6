// Picture readers: every format and depth from tiny files made by code, hostile headers,
// transparency, and loading by extension with its messages.
#include "PPMImage.h"
#include "GuiTestSupport.h"
#include "PictureFixtures.h"
#include "TGAImage.h"
#include "uAPI.h"
#include "uDBitmap.h"
#include "uPictureBytes.h"
#include "uPictureCodecs.h"
#include "uReport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <functional>

namespace {

using Fixture::TRows;

// The picture's colours as 0xRRGGBB, rows from the top.
TRows RowsOf(const TDBitmap& Bitmap)
{
    // The list starts with one empty row per bitmap line and is filled from the top, so a vertical
    // flip in a reader shows as exchanged rows. The mask drops the top byte, which leaves just the
    // colours to compare.
    TRows Rows(std::size_t(Bitmap.Height()));
    for (int Y = 0; Y < Bitmap.Height(); ++Y)
        for (int X = 0; X < Bitmap.Width(); ++X)
            Rows[std::size_t(Y)].push_back(*Bitmap.GetPixelAddr(X, Y) & 0xFFFFFF);
    return Rows;
}

// QImage::pixel gives 0xAARRGGBB whatever the image's own format, so a palette picture yields
// colours and not indexes. A null image has height 0 and gives no rows, which cannot equal those
// of a loaded picture.
TRows RowsOf(const QImage& Image)
{
    TRows Rows(std::size_t(Image.height()));
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            Rows[std::size_t(Y)].push_back(Image.pixel(X, Y) & 0xFFFFFF);
    return Rows;
}

// Collects the reported messages while it lives.
class TReports {
public:
    // The installed handler keeps a pointer to this object, so the object must stay where it was
    // built for as long as it lives.
    TReports()
    {
        SetReportHandler([this](TMessageLevel, const QString& Text) { Texts.push_back(Text); });
    }
    // The handler must go before the object does, or the next report would write into a dead
    // vector. An empty handler is installed, not the previous one, so collectors should not be
    // nested.
    ~TReports() { SetReportHandler({}); }
    std::vector<QString> Texts;
};

using TReader = std::function<bool(QByteArrayView, TDBitmap&, QString&)>;

// Fits the BMP reader to the TReader signature. Its result has more than two values, and here each
// one but brLoaded becomes false; a test that must tell brNotRead from a refusal calls
// ReadBmpBytes itself.
bool ReadBmp(QByteArrayView Bytes, TDBitmap& Bitmap, QString& Error)
{
    return ReadBmpBytes(Bytes, Bitmap, Error) == brLoaded;
}

struct TValidCase {
    const char* Name;
    QByteArray Bytes;
    TReader Reader;
};

// Each case encodes the same 3 x 2 picture, whose pixels all differ, so one expected value serves
// all and any flip, mirror or channel exchange is seen. The width of 3 also matters: a 24-bit BMP
// row has 9 bytes of colour and 3 of padding, and a 4-bit row ends in a half-used byte. The longer
// headers move the palette, for example to 14 + 124 = 138.
TEST(PictureReaders, ReadEveryFormatAndDepthUpright)
{
    const TRows Sample = Fixture::Sample();
    const TValidCase Cases[] = {
        {"bmp 4", Fixture::Bmp(Sample, {.Bits = 4}), ReadBmp},
        {"bmp 8", Fixture::Bmp(Sample, {.Bits = 8}), ReadBmp},
        {"bmp 24", Fixture::Bmp(Sample, {.Bits = 24}), ReadBmp},
        {"bmp 32", Fixture::Bmp(Sample, {.Bits = 32}), ReadBmp},
        {"bmp 24 top-down", Fixture::Bmp(Sample, {.Bits = 24, .TopDown = true}), ReadBmp},
        {"bmp 8 V5 header", Fixture::Bmp(Sample, {.Bits = 8, .InfoHeaderBytes = 124}), ReadBmp},
        {"bmp 32 V4 header", Fixture::Bmp(Sample, {.Bits = 32, .InfoHeaderBytes = 108}), ReadBmp},
        {"ppm P6", Fixture::Ppm(Sample), ReadPPMBytes},
        {"ppm P3", Fixture::Ppm(Sample, false), ReadPPMBytes},
        {"tga 24", Fixture::Tga(Sample), ReadTGABytes},
        {"tga 32 top-down", Fixture::Tga(Sample, {.Bits = 32, .TopDown = true}), ReadTGABytes},
        {"tga 24 run-length", Fixture::Tga(Sample, {.RunLength = true}), ReadTGABytes},
        {"tga 32 run-length top-down with id",
         Fixture::Tga(Sample, {.Bits = 32, .TopDown = true, .RunLength = true, .Id = "id"}), ReadTGABytes},
    };
    for (const TValidCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TDBitmap Bitmap;
        QString Error;
        // An ASSERT ends the whole test at the first file that does not load, because the pixels
        // of an empty bitmap could not be compared; the trace above names the case.
        ASSERT_TRUE(Case.Reader(Case.Bytes, Bitmap, Error)) << Error.toStdString();
        EXPECT_EQ(RowsOf(Bitmap), Sample);
    }
}

// Here the expected rows come from Qt's decoder and not from the sample, so an error shared by the
// fixture code and the reader under test would still show.
TEST(PictureReaders, AgreeWithQtsReadersOnValidFiles)
{
    const TRows Sample = Fixture::Sample();
    const struct {
        QByteArray Bytes;
        const char* Format;
        TReader Reader;
    } Cases[] = {
        {Fixture::Ppm(Sample), "PPM", ReadPPMBytes},
        {Fixture::Ppm(Sample, false), "PPM", ReadPPMBytes},
        {Fixture::Tga(Sample, {.Bits = 32, .TopDown = true}), "TGA", ReadTGABytes},
        {Fixture::Tga(Sample), "TGA", ReadTGABytes},
        {Fixture::Bmp(Sample, {.Bits = 4}), "BMP", ReadBmp},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Format);
        TDBitmap Bitmap;
        QString Error;
        ASSERT_TRUE(Case.Reader(Case.Bytes, Bitmap, Error));
        // The format is passed by name so that Qt need not detect it from the content; TGA has no
        // signature at its start. If Qt refused the file, its rows would be empty and the
        // comparison would fail.
        EXPECT_EQ(RowsOf(Bitmap), RowsOf(QImage::fromData(Case.Bytes, Case.Format)));
    }
}

// Samples are scaled from 0..MaxVal to 0..255. With MaxVal 15 the sample 8 gives 8 * 255 / 15 =
// 136, which is 0x88. Above 255 each binary sample takes two bytes, high byte first: 0x8000 of
// 65535 is about 127.502 and must come out as 0x80, so cutting the fraction off would fail. The
// arrays with binary samples state their length, since a NUL byte would otherwise end the text
// early.
TEST(PictureReaders, ScaleSamplesByMaxVal)
{
    const struct {
        QByteArray Bytes;
        std::uint32_t Expected;
    } Cases[] = {
        {"P3 1 1 15 15 0 8", 0xFF0088},
        {QByteArray("P6 1 1 65535\n\xFF\xFF\x00\x00\x80\x00", 19), 0xFF0080},
        // Binary samples that look like a comment or blanks are samples all the same.
        {QByteArray("P6 1 1 255\n# \n", 14), 0x23200A},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Bytes.toStdString());
        TDBitmap Bitmap;
        QString Error;
        ASSERT_TRUE(ReadPPMBytes(Case.Bytes, Bitmap, Error)) << Error.toStdString();
        // The pixel is compared without a mask, so the unused top byte must be zero as well.
        EXPECT_EQ(*Bitmap.GetPixelAddr(0, 0), Case.Expected);
    }
}

// Takes the file by value and returns the changed copy, so one good file can serve many cases and
// calls can be nested to change several fields. The value is stored low byte first, and the four
// bytes from At on must already exist.
QByteArray WithU32(QByteArray Bytes, int At, std::uint32_t Value)
{
    Fixture::Put32(Bytes, At, Value);
    return Bytes;
}

// Changes one byte of a copy in the same way, for fields such as the TGA type at 2 or depth at 16.
QByteArray WithByte(QByteArray Bytes, int At, int Value)
{
    Bytes[At] = char(Value);
    return Bytes;
}

// Error is the exact text the reader must give, so a file refused for another reason than the
// intended one fails the test.
struct THostileCase {
    const char* Name;
    QByteArray Bytes;
    TReader Reader;
    QString Error;
};

// Each of these files is refused with its message, without allocating what the header asks.
TEST(PictureReaders, RefuseHostileHeaders)
{
    // The cap becomes 1,048,576 pixels. It is a setting shared by the readers and outlasts this
    // test, hence the call at the end that raises it again.
    SetPictureMaxPixels(1 << 20);
    const QByteArray Bmp24 = Fixture::Bmp(Fixture::Sample());
    const QByteArray Tga24 = Fixture::Tga(Fixture::Sample());
    const QString Truncated = "File is truncated.", NotBitmap = "File is not bitmap.",
                  TooLarge = "Picture is too large.", Empty = "Picture is empty.",
                  PPMOnly = "Only P3/P6 ppm picture is supported.",
                  TGAOnly = "Only 24/32 bit color uncompressed tga image is supported.",
                  PPMSample = "PPM sample is not a number.";
    // The offsets are those the fixtures write: 18 and 22 are a BMP's width and height, 10 its
    // data offset, and 12 a TGA's width and height together. 65536 x 8192 pixels at 4 bytes each
    // make 2 GiB. With no pixel data behind the 54 header bytes that file counts as truncated,
    // with data as too large, so the order of the reader's checks is tested too. The
    // identification cases end just past the file: 18 + 13 = 31 of 30 bytes, and 18 + 1 = 19 of
    // 18.
    const THostileCase Cases[] = {
        {"bmp of 53 bytes", Bmp24.left(53), ReadBmp, Truncated},
        {"bmp signature BA", WithByte(Bmp24, 1, 'A'), ReadBmp, NotBitmap},
        {"bmp asking 2 GiB", WithU32(WithU32(Bmp24.left(54), 18, 65536), 22, 8192), ReadBmp, Truncated},
        {"bmp asking 2 GiB with data", WithU32(WithU32(Bmp24, 18, 65536), 22, 8192), ReadBmp, TooLarge},
        {"bmp of width 0", WithU32(Bmp24, 18, 0), ReadBmp, Empty},
        {"bmp of least height", WithU32(Bmp24, 22, 0x80000000), ReadBmp, TooLarge},
        {"bmp data offset past the end", WithU32(Bmp24, 10, 0xFFFFFFF0), ReadBmp, Truncated},
        {"ppm P5", "P5 1 1 255\n\x01", ReadPPMBytes, PPMOnly},
        {"ppm MaxVal 0", "P3 1 1 0 0 0 0", ReadPPMBytes, PPMOnly},
        {"ppm without size", "P6", ReadPPMBytes, Empty},
        {"ppm asking 2 GiB", "P6 65536 8192 255\n", ReadPPMBytes, TooLarge},
        {"ppm asking past the limits", "P6 99999999999999999999 99999999999 255\n", ReadPPMBytes, TooLarge},
        {"ppm P3 with a word for a sample", "P3 2 1 255 1 2 3 red 0 0", ReadPPMBytes, PPMSample},
        {"ppm P3 with a negative sample", "P3 1 1 255 -1 0 0", ReadPPMBytes, PPMSample},
        {"ppm P3 with letters after a sample", "P3 1 1 255 12a 0 0", ReadPPMBytes, PPMSample},
        {"ppm P3 with binary samples", QByteArray("P3 1 1 255\n\x01\x02\x03", 14), ReadPPMBytes, PPMSample},
        {"tga grey", WithByte(Tga24, 2, 3), ReadTGABytes, TGAOnly},
        {"tga 16 bits", WithByte(Tga24, 16, 16), ReadTGABytes, TGAOnly},
        {"tga 255 bits", WithByte(Tga24, 16, 255), ReadTGABytes, TGAOnly},
        {"tga with colour map", WithByte(Tga24, 1, 1), ReadTGABytes, TGAOnly},
        {"tga header cut", Tga24.left(17), ReadTGABytes, TGAOnly},
        {"tga asking 16 GiB", WithU32(Tga24, 12, 0xFFFFFFFF), ReadTGABytes, TooLarge},
        {"tga of height 0", WithByte(WithByte(Tga24, 14, 0), 15, 0), ReadTGABytes, Empty},
        {"tga identification past the end", WithByte(Tga24.left(30), 0, 13), ReadTGABytes, Truncated},
        {"tga identification without pixels past the end", WithByte(Tga24.left(18), 0, 1), ReadTGABytes, Truncated},
    };
    for (const THostileCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TDBitmap Bitmap;
        QString Error;
        // EXPECT and not ASSERT, so that a failed case neither hides the later ones nor skips
        // restoring the cap after the loop.
        EXPECT_FALSE(Case.Reader(Case.Bytes, Bitmap, Error));
        EXPECT_EQ(Error, Case.Error);
        EXPECT_TRUE(Bitmap.Empty());
    }
    // Later tests in the same process run with this cap of 67,108,864 pixels.
    SetPictureMaxPixels(std::int64_t(1) << 26);
}

// Three changes to a good file: compression 3 at offset 30, 16 bits per pixel at 28, and an info
// header of 12 bytes at 14. The answer must be brNotRead and not an error, because that is what
// lets the caller hand the file to another reader, and the bitmap must still be empty for it.
TEST(PictureReaders, LeaveBmpVariantsTheyDoNotReadToTheGeneralReader)
{
    const QByteArray Bmp24 = Fixture::Bmp(Fixture::Sample());
    for (const QByteArray& Bytes : {WithU32(Bmp24, 30, 3), WithByte(Bmp24, 28, 16), WithU32(Bmp24, 14, 12)}) {
        TDBitmap Bitmap;
        QString Error;
        EXPECT_EQ(ReadBmpBytes(Bytes, Bitmap, Error), brNotRead);
        EXPECT_TRUE(Bitmap.Empty());
    }
}

// A file that ends early keeps its size; the pixels it lacks stay as initialised.
TEST(PictureReaders, KeepInitialPixelsWhereTheDataEnds)
{
    const TRows Sample = Fixture::Sample();
    // Each cut removes exactly the last row stored. For BMP that is 12 bytes, 9 of colour and 3 of
    // padding; for PPM 3 pixels of 3 bytes. A TGA loses its 26-byte footer as well, and a
    // run-length row is 3 packets of 1 + 3 bytes. The TGA files are top-down so that the row lost
    // is the lower one.
    const struct {
        const char* Name;
        QByteArray Bytes;
        TReader Reader;
        std::uint32_t Initial;
    } Cases[] = {
        // The bottom row comes first in the file.
        {"bmp", Fixture::Bmp(Sample).chopped(12), ReadBmp, 0xFFFFFF},
        {"ppm", Fixture::Ppm(Sample).chopped(9), ReadPPMBytes, 0},
        {"tga", Fixture::Tga(Sample, {.TopDown = true}).chopped(9 + 26), ReadTGABytes, 0},
        {"tga run-length", Fixture::Tga(Sample, {.TopDown = true, .RunLength = true}).chopped(12 + 26), ReadTGABytes, 0},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TDBitmap Bitmap;
        QString Error;
        ASSERT_TRUE(Case.Reader(Case.Bytes, Bitmap, Error));
        // A BMP stored from the bottom lacks its top row, the other files their bottom row. The
        // name is made a std::string because comparing two char pointers would compare addresses.
        const TRows Expected = std::string(Case.Name) == "bmp"
                                   ? TRows{{Case.Initial, Case.Initial, Case.Initial}, Sample[1]}
                                   : TRows{Sample[0], {Case.Initial, Case.Initial, Case.Initial}};
        EXPECT_EQ(RowsOf(Bitmap), Expected);
    }
}

TEST(PictureReaders, BoundPaletteIndexes)
{
    // Four colours in the palette, but the count field says one: the others read as black.
    QByteArray Bytes = WithU32(Fixture::Bmp({{0x112233, 0x445566}}, {.Bits = 8}), 46, 1);
    TDBitmap Bitmap;
    QString Error;
    ASSERT_EQ(ReadBmpBytes(Bytes, Bitmap, Error), brLoaded);
    // The two pixels hold the indexes 0 and 1. With a count of 1 just index 0 has a colour, so the
    // second pixel must be black even though 0x445566 stands in the file where its entry would be.
    EXPECT_EQ(RowsOf(Bitmap), (TRows{{0x112233, 0}}));
}

TEST(PictureReaders, RunLengthPacketsStopAtTheRowEnd)
{
    // One run of 5 pixels in a row of 3: the rest of the run is dropped, the next row starts
    // with the next packet.
    QByteArray Bytes = Fixture::Tga({{0, 0, 0}, {0, 0, 0}}, {.TopDown = true, .RunLength = true}).left(18);
    // The top bit of a packet's first byte marks a run and the low seven bits hold its length less
    // one: 0x84 is a run of 5, 0x82 a run of 3. The colour follows as blue, green, red, so 01 02
    // 03 reads as 0x030201. Were the two surplus pixels carried over, the second row would begin
    // with the first colour.
    Bytes += QByteArray("\x84\x01\x02\x03", 4);
    Bytes += QByteArray("\x82\x04\x05\x06", 4);
    TDBitmap Bitmap;
    QString Error;
    ASSERT_TRUE(ReadTGABytes(Bytes, Bitmap, Error));
    EXPECT_EQ(RowsOf(Bitmap), (TRows{{0x030201, 0x030201, 0x030201}, {0x060504, 0x060504, 0x060504}}));
}

class TLibraryCodecs : public testing::Test {
protected:
    // One static bitmap is freed and drawn anew at each call, so no test sees what another did to
    // it. The left half is red, the upper right blue and the lower right stays black, which makes
    // both a flip and a mirrored picture visible.
    static TDBitmap& SampleBitmap()
    {
        static TDBitmap Bitmap;
        Bitmap.FreeImage();
        Bitmap.SetSize(8, 8, clBlack);
        Bitmap.Bar(0, 0, 3, 7, RGB(255, 0, 0), ef16);
        Bitmap.Bar(4, 0, 7, 3, RGB(0, 0, 255), ef16);
        return Bitmap;
    }
};

// Each picture goes through the writer and back through the reader of the same format. PNG and GIF
// must return the exact colours, since three colours fit easily in a GIF palette; JPEG is lossy
// and may differ by up to 40 in each channel. The lambda supplies the quality that the JPEG writer
// takes as an extra argument.
TEST_F(TLibraryCodecs, RoundTripThroughTheirWriters)
{
    const struct {
        const char* Name;
        std::function<bool(const TDBitmap&, QByteArray&, QString&)> Writer;
        TReader Reader;
        int Tolerance;
    } Cases[] = {
        {"png", WritePngBytes, ReadPngBytes, 0},
        {"gif", WriteGifBytes, ReadGifBytes, 0},
        {"jpeg", [](const TDBitmap& B, QByteArray& O, QString& E) { return WriteJpegBytes(B, 95, O, E); },
         ReadJpegBytes, 40},
    };
    const TDBitmap& Source = SampleBitmap();
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        QByteArray Bytes;
        QString Error;
        ASSERT_TRUE(Case.Writer(Source, Bytes, Error)) << Error.toStdString();
        TDBitmap Read;
        ASSERT_TRUE(Case.Reader(Bytes, Read, Error)) << Error.toStdString();
        ASSERT_EQ(Read.Width(), 8);
        ASSERT_EQ(Read.Height(), 8);
        // The four corners are enough to show the orientation, and they lie away from the borders
        // between the colours, where JPEG blurs.
        for (int Y : {0, 7})
            for (int X : {0, 7}) {
                const TPixel A = *Source.GetPixelAddr(X, Y), B = *Read.GetPixelAddr(X, Y);
                // The readers must leave the top byte clear, also where the file format has an
                // alpha channel.
                EXPECT_EQ(B >> 24, 0u);
                for (int Shift : {0, 8, 16})
                    EXPECT_NEAR(int(A >> Shift & 0xFF), int(B >> Shift & 0xFF), Case.Tolerance);
            }
    }
}

TEST_F(TLibraryCodecs, RefuseDamagedData)
{
    QByteArray Png, Gif, Jpeg;
    QString Error;
    WritePngBytes(SampleBitmap(), Png, Error);
    WriteGifBytes(SampleBitmap(), Gif, Error);
    WriteJpegBytes(SampleBitmap(), 90, Jpeg, Error);
    // The PNG is cut 7 bytes into the chunk after its header, the GIF right after its signature
    // and screen size, before any image. The last case is a whole file given to the wrong decoder.
    const struct {
        const char* Name;
        QByteArray Bytes;
        TReader Reader;
    } Cases[] = {
        {"png cut", Png.left(40), ReadPngBytes}, {"png empty", {}, ReadPngBytes},
        {"gif header only", Gif.left(13), ReadGifBytes}, {"gif empty", {}, ReadGifBytes},
        {"jpeg cut in the header", Jpeg.left(20), ReadJpegBytes}, {"jpeg empty", {}, ReadJpegBytes},
        {"png as jpeg", Png, ReadJpegBytes},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TDBitmap Bitmap;
        // The string is shared by all cases, so without this a message left by an earlier one
        // would satisfy the check below.
        Error.clear();
        EXPECT_FALSE(Case.Reader(Case.Bytes, Bitmap, Error));
        EXPECT_FALSE(Error.isEmpty());
        EXPECT_TRUE(Bitmap.Empty());
    }
}

// A PNG chunk head as it stands in the file (length, type) with its data; no reader gets as far
// as the checksum of these.
QByteArray PngChunk(const QByteArray& Type, const QByteArray& Data, std::uint32_t Length)
{
    // PNG stores lengths high byte first, unlike the little-endian Put32: 0x10000 becomes 00 01 00
    // 00. Length is independent of the size of Data, so that a chunk can claim more than it holds;
    // the four zero bytes stand where the checksum goes.
    QByteArray Chunk(4, '\0');
    for (int I = 0; I < 4; ++I)
        Chunk[I] = char(Length >> (24 - 8 * I) & 0xFF);
    return Chunk + Type + Data + QByteArray(4, '\0');
}

// The library would allocate what such a chunk declares before it finds the file too short.
TEST_F(TLibraryCodecs, RefuseChunksLongerThanTheFile)
{
    QByteArray Png;
    QString Error;
    WritePngBytes(SampleBitmap(), Png, Error);
    // The 8-byte signature and the complete header chunk of 4 + 4 + 13 + 4 bytes, so the chunk
    // appended next is the first one at fault.
    const QByteArray Head = Png.left(33);
    const QByteArray Palette = QByteArray("pal\0\x08", 5) + QByteArray(30, '\0');
    // The palette chunk takes 4 + 4 + 35 + 4 = 47 bytes, which with the 33 before it makes the 80
    // of its name. The header case reuses the 13 real header bytes from offset 16 and lies just
    // about their length. Chopping 13 bytes removes the 12-byte end chunk and one byte of the data
    // chunk's checksum, so the checksum must count towards what the file has to hold.
    const struct {
        const char* Name;
        QByteArray Bytes;
        QString Error;
    } Cases[] = {
        {"suggested palette of 2 GiB in 80 bytes", Head + PngChunk("sPLT", Palette, 0x7FFFFFF0).left(47),
         "PNG chunk sPLT is longer than the file."},
        {"unknown chunk of 4 GiB", Head + PngChunk("zzZz", {}, 0xFFFFFFFF), "PNG chunk zzZz is longer than the file."},
        {"header longer than the file", Png.left(8) + PngChunk("IHDR", Png.mid(16, 13), 0x10000),
         "PNG chunk IHDR is longer than the file."},
        {"data one byte short", Png.chopped(13), "PNG chunk IDAT is longer than the file."},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TDBitmap Bitmap;
        Error.clear();
        EXPECT_FALSE(ReadPngBytes(Case.Bytes, Bitmap, Error));
        // Compared as std::string so that a failure prints readable text.
        EXPECT_EQ(Error.toStdString(), Case.Error.toStdString());
        EXPECT_TRUE(Bitmap.Empty());
    }
}

TEST_F(TLibraryCodecs, RefusePicturesAboveThePixelCap)
{
    // The sample has 8 x 8 = 64 pixels, one more than this, so the test meets the cap at its exact
    // edge.
    SetPictureMaxPixels(63);
    QByteArray Png, Gif, Jpeg;
    QString Error;
    WritePngBytes(SampleBitmap(), Png, Error);
    WriteGifBytes(SampleBitmap(), Gif, Error);
    WriteJpegBytes(SampleBitmap(), 90, Jpeg, Error);
    for (const auto& [Bytes, Reader] : std::vector<std::pair<QByteArray, TReader>>{
             {Png, ReadPngBytes}, {Gif, ReadGifBytes}, {Jpeg, ReadJpegBytes}}) {
        TDBitmap Bitmap;
        EXPECT_FALSE(Reader(Bytes, Bitmap, Error));
        EXPECT_EQ(Error, "Picture is too large.");
    }
    // Raises the cap again for the tests that follow; the checks in the loop are EXPECTs, so a
    // failure there does not skip it.
    SetPictureMaxPixels(std::int64_t(1) << 26);
}

TEST(PngTransparency, TakesTheTransparentColourOrThePixelsAlpha)
{
    QImage Keyed(2, 2, QImage::Format_RGB888);
    Keyed.fill(QColor(10, 20, 30));
    QImage Alpha(2, 2, QImage::Format_ARGB32);
    Alpha.fill(Qt::transparent);
    Alpha.setPixel(0, 0, qRgba(200, 100, 50, 255));
    // The files come from Qt's PNG writer, which stores the alpha channel of the ARGB image and
    // none for the RGB one. The buffer writes straight into Bytes, so the array is complete when
    // it is returned.
    const auto Encode = [](const QImage& Image) {
        QByteArray Bytes;
        QBuffer Buffer(&Bytes);
        Buffer.open(QIODevice::WriteOnly);
        Image.save(&Buffer, "PNG");
        return Bytes;
    };
    TDBitmap Bitmap;
    QString Error;
    ASSERT_TRUE(ReadPngBytes(Encode(Alpha), Bitmap, Error));
    EXPECT_TRUE(Bitmap.Transparent);
    // Transparent pixels are painted in this marker colour and the bitmap is keyed on it. The
    // pixel at (1, 1) is compared through ColorToRGBStack because a pixel and a colour value order
    // their channels differently: the opaque 200, 100, 50 is 0xC86432 as a pixel.
    EXPECT_EQ(Bitmap.TransparentColor, 0x818283u);
    EXPECT_EQ(*Bitmap.GetPixelAddr(0, 0), 0xC86432u);
    EXPECT_EQ(*Bitmap.GetPixelAddr(1, 1), Bitmap.ColorToRGBStack(0x818283));
    // The same bitmap is loaded again on purpose: a picture without transparency must also clear
    // the flag the first one set.
    ASSERT_TRUE(ReadPngBytes(Encode(Keyed), Bitmap, Error));
    EXPECT_FALSE(Bitmap.Transparent);
}

// At first all four corners agree and their colour wins, whatever the middle holds. Then the left
// half is repainted, the corners stand two against two, and nothing may be chosen. The last bitmap
// is one row high and gets no transparent colour although all its pixels are equal.
TEST(TryTransparent, ChoosesTheCornerMajorityAndNothingOnATie)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(4, 4, RGB(1, 2, 3));
    Bitmap.Bar(1, 1, 2, 2, RGB(9, 9, 9), ef16);
    Bitmap.TryTransparent();
    EXPECT_TRUE(Bitmap.Transparent);
    EXPECT_EQ(Bitmap.TransparentColor, RGB(1, 2, 3));
    // Cleared by hand so that the check below shows what the next call does, not what the first
    // one left.
    Bitmap.Transparent = false;
    Bitmap.Bar(0, 0, 1, 3, RGB(7, 7, 7), ef16);
    Bitmap.TryTransparent();
    EXPECT_FALSE(Bitmap.Transparent);
    Bitmap.FreeImage();
    Bitmap.SetSize(5, 1, RGB(1, 2, 3));
    Bitmap.TryTransparent();
    EXPECT_FALSE(Bitmap.Transparent);
}

// Loading files by extension needs Qt's image plugins, so a GUI application.
class TLoadFromFile : public TGuiTest {
protected:
    // Returns the full path for the loader. The file is closed when the function returns, so its
    // bytes are on disk before anyone opens it. The folder belongs to the fixture object, which is
    // new for each test, so names can repeat between tests.
    QString Write(const QString& Name, const QByteArray& Bytes)
    {
        const QString Path = Dir.filePath(Name);
        QFile File(Path);
        EXPECT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Bytes);
        return Path;
    }

    QTemporaryDir Dir;
    // Installed before the test body runs and removed after it, so a test can also demand that
    // nothing was reported.
    TReports Reports;
};

TEST_F(TLoadFromFile, ChoosesTheReaderByExtension)
{
    const TRows Sample = Fixture::Sample();
    QByteArray Png;
    QString Error;
    TDBitmap Source;
    // No fill colour is needed, as the loops below set all six pixels.
    Source.SetSize(3, 2);
    for (int Y = 0; Y < 2; ++Y)
        for (int X = 0; X < 3; ++X)
            *Source.GetPixelAddr(X, Y) = Sample[std::size_t(Y)][std::size_t(X)];
    ASSERT_TRUE(WritePngBytes(Source, Png, Error));
    const struct {
        QString Name;
        QByteArray Bytes;
    } Cases[] = {
        {"a.bmp", Fixture::Bmp(Sample, {.Bits = 8})},
        {"c.ppm", Fixture::Ppm(Sample)},
        {"d.tga", Fixture::Tga(Sample)},
        {"e.png", Png},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name.toStdString());
        TDBitmap Bitmap;
        EXPECT_TRUE(Bitmap.LoadFromFileEx(Write(Case.Name, Case.Bytes)));
        EXPECT_EQ(RowsOf(Bitmap), Sample);
    }
    EXPECT_TRUE(Reports.Texts.empty());
}

TEST_F(TLoadFromFile, LeavesSixteenBitBmpToQtsReader)
{
    // One red pixel in five bits per channel.
    QByteArray Bytes = Fixture::Bmp({{0}}, {.Bits = 24});
    // Changing the depth alone still gives a valid file, because one pixel fills a 4-byte row at
    // 24 bits and at 16 bits alike. 0x7C00 sets the five red bits, 31 << 10, at offset 54, where
    // the pixels start.
    Fixture::Put16(Bytes, 28, 16);
    Fixture::Put32(Bytes, 54, 0x7C00);
    TDBitmap Bitmap;
    ASSERT_TRUE(Bitmap.LoadFromFileEx(Write("a.bmp", Bytes)));
    EXPECT_EQ(RowsOf(Bitmap), RowsOf(QImage::fromData(Bytes, "BMP")));
    // Five bits are scaled by 8, so full red is 31 * 8 = 248, or 0xF8, and not 255.
    EXPECT_EQ(RowsOf(Bitmap)[0][0] & 0xFF0000, 0xF80000u);
}

// The loader must add the path on a second line, and report just once although several layers take
// part in a load. The texts differ in whether they carry the class name, so each case spells out
// its own.
TEST_F(TLoadFromFile, ReportsEachProblemOnceWithTheFileName)
{
    const QByteArray Bmp = Fixture::Bmp(Fixture::Sample());
    const struct {
        QString Name;
        QByteArray Bytes;
        QString Message;
    } Cases[] = {
        {"a.xyz", Bmp, "TDBitmap: Picture format not supported."},
        {"b.bmp", Bmp.left(53), "File is truncated."},
        {"c.bmp", WithByte(Bmp, 0, 'X'), "File is not bitmap."},
        {"d.tga", "not a targa", "TDBitmap: Only 24/32 bit color uncompressed tga image is supported."},
        {"e.png", "not a png", "TDBitmap: Not a PNG file"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name.toStdString());
        Reports.Texts.clear();
        TDBitmap Bitmap;
        const QString Path = Write(Case.Name, Case.Bytes);
        EXPECT_FALSE(Bitmap.LoadFromFileEx(Path));
        EXPECT_TRUE(Bitmap.Empty());
        // An ASSERT, because the next line reads the first element and must not do so on an empty
        // list.
        ASSERT_EQ(Reports.Texts.size(), 1u);
        EXPECT_EQ(Reports.Texts[0], Case.Message + "\n" + Path);
    }
    Reports.Texts.clear();
    TDBitmap Bitmap;
    EXPECT_FALSE(Bitmap.LoadFromFileEx(Dir.filePath("missing.png")));
    ASSERT_EQ(Reports.Texts.size(), 1u);
    // Just the beginning is compared; the missing file must be reported as a file error and not as
    // a bad picture.
    EXPECT_TRUE(Reports.Texts[0].startsWith("Error Code "));
}

// An icon with one opaque pixel gets the same marker colour as a PNG with alpha, so code that
// draws bitmaps need not know where the transparency came from.
TEST_F(TLoadFromFile, IconsAreTransparentInTheirBackground)
{
    QImage Icon(16, 16, QImage::Format_ARGB32);
    Icon.fill(Qt::transparent);
    Icon.setPixel(8, 8, qRgba(255, 0, 0, 255));
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(Icon.save(&Buffer, "ICO"));
    TDBitmap Bitmap;
    ASSERT_TRUE(Bitmap.LoadFromFileEx(Write("a.ico", Bytes)));
    EXPECT_TRUE(Bitmap.Transparent);
    EXPECT_EQ(Bitmap.TransparentColor, 0x818283u);
    EXPECT_EQ(*Bitmap.GetPixelAddr(0, 0), Bitmap.ColorToRGBStack(0x818283));
    EXPECT_EQ(*Bitmap.GetPixelAddr(8, 8), 0xFF0000u);
}

TEST_F(TLoadFromFile, ChangeRBExchangesRedAndBlue)
{
    TDBitmap Bitmap;
    // Must be set before the load, which applies it: the file's pure red then arrives as pure
    // blue.
    Bitmap.ChangeRB = true;
    ASSERT_TRUE(Bitmap.LoadFromFileEx(Write("a.ppm", "P3 1 1 255 255 0 0")));
    EXPECT_EQ(*Bitmap.GetPixelAddr(0, 0), 0x0000FFu);
}

TEST_F(TLoadFromFile, SavesEveryWrittenFormatReadably)
{
    TDBitmap Source;
    // Pure red shows a writer and reader that disagree on the channel order, which a grey picture
    // would hide. The slack of 3 in the check below is for the lossy JPEG.
    Source.SetSize(4, 3, RGB(255, 0, 0));
    for (const QString Ext : {"bmp", "png", "gif", "ppm", "tga", "tif", "jpg"}) {
        SCOPED_TRACE(Ext.toStdString());
        const QString Path = Dir.filePath("saved." + Ext);
        ASSERT_TRUE(Source.SaveToFile(Path));
        TDBitmap Read;
        ASSERT_TRUE(Read.LoadFromFileEx(Path));
        EXPECT_EQ(Read.Width(), 4);
        EXPECT_NEAR(int(*Read.GetPixelAddr(1, 1) >> 16 & 0xFF), 255, 3);
    }
    EXPECT_FALSE(Source.SaveToFile(Dir.filePath("saved.xyz")));
}

TEST_F(TLoadFromFile, AFailedSaveIsTheFileObjectsRetryQuestion)
{
    QStringList Asked;
    // Returning false declines the retry, so the save must give up after one question. The handler
    // refers to a local list and is therefore removed before the function ends.
    SetRetryHandler([&](const QString&, const QString& FileName) {
        Asked << FileName;
        return false;
    });
    TDBitmap Source;
    Source.SetSize(2, 2, RGB(0, 0, 255));
    const QString Unwritable = Dir.filePath("no/such/a.png");
    EXPECT_FALSE(Source.SaveToFile(Unwritable));
    SetRetryHandler({});
    EXPECT_EQ(Asked, QStringList{Unwritable});
    // The question has already told the user, so no report may follow it.
    EXPECT_TRUE(Reports.Texts.empty());
}

// The asker receives the default quality, may change it, and returns whether to go on. The two
// saves differ just in the number chosen, so the smaller file at 10 proves that the answer reaches
// the encoder.
TEST_F(TLoadFromFile, JpegQualityIsAskedAndACancelSavesNothing)
{
    TDBitmap Source;
    Source.SetSize(64, 64, RGB(0, 128, 255));
    std::vector<QByteArray> Sizes;
    for (const int Quality : {10, 100}) {
        SetJpegQualityAsker([Quality](int& Value) {
            EXPECT_EQ(Value, DefaultJpegQuality);
            Value = Quality;
            return true;
        });
        const QString Path = Dir.filePath(QString("q%1.jpg").arg(Quality));
        ASSERT_TRUE(Source.SaveToFile(Path));
        QFile File(Path);
        ASSERT_TRUE(File.open(QIODevice::ReadOnly));
        Sizes.push_back(File.readAll());
    }
    EXPECT_LT(Sizes[0].size(), Sizes[1].size());
    // A cancel makes the save return false, but it is not an error: there must be neither a file,
    // not even an empty one, nor a report.
    SetJpegQualityAsker([](int&) { return false; });
    EXPECT_FALSE(Source.SaveToFile(Dir.filePath("cancelled.jpg")));
    EXPECT_FALSE(QFile::exists(Dir.filePath("cancelled.jpg")));
    EXPECT_TRUE(Reports.Texts.empty());
    SetJpegQualityAsker({});
}

// The folder holds an unreadable Form.jpeg beside a good Form.gif, and the texture must still
// load, with the green of the GIF.
TEST_F(TLoadFromFile, FormTextureIsTheFirstExtensionFound)
{
    Write("Form.jpeg", "damaged");
    Write("Form.gif", [] {
        TDBitmap Texture;
        Texture.SetSize(2, 2, RGB(0, 255, 0));
        QByteArray Bytes;
        QString Error;
        WriteGifBytes(Texture, Bytes, Error);
        return Bytes;
    }());
    TDBitmap Texture;
    EXPECT_TRUE(LoadFormTexture(Dir.path(), Texture));
    EXPECT_EQ(*Texture.GetPixelAddr(1, 1), 0x00FF00u);
    // A folder without a texture is an ordinary case that returns false.
    QTemporaryDir Empty;
    EXPECT_FALSE(LoadFormTexture(Empty.path(), Texture));
}

} // namespace
