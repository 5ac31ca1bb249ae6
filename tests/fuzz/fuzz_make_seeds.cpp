// Writes the seed corpus of the reader harnesses: tiny valid picture files of every format and
// depth and wave files of every layout, made by code. Usage: fuzz_make_seeds <folder>; each harness gets <folder>/<harness>/.
#include "PictureFixtures.h"
#include "WaveFixtures.h"
#include "uPictureCodecs.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <functional>
#include <map>

namespace {

using TSeeds = std::map<QString, std::vector<QByteArray>>;

// Fills the bitmap with a colour that differs at each pixel of the sizes used here. The product is
// taken before the mask: X = 1, Y = 0 gives 40 * 0x010305 = 0x2878C8, and larger products lose the
// bits above 24.
void SampleBitmap(TDBitmap& Bitmap, int Width, int Height)
{
    Bitmap.SetSize(Width, Height, clWhite);
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            *Bitmap.GetPixelAddr(X, Y) = TPixel(X * 40 + Y * 7) * 0x010305 & 0xFFFFFF;
}

// Turns a writer that fills an out parameter into an expression whose bytes can be pushed straight
// into a seed list.
QByteArray Encoded(const std::function<bool(QByteArray&, QString&)>& Write)
{
    QByteArray Bytes;
    QString Error;
    Write(Bytes, Error);
    return Bytes;
}

void AddPictures(TSeeds& Seeds)
{
    const Fixture::TRows Rows = Fixture::Sample();
    // The sample's six colours fit the 16-entry palette of the 4-bit files.
    for (int Bits : {4, 8, 24, 32})
        for (bool TopDown : {false, true})
            Seeds["fuzz_bmp"].push_back(Fixture::Bmp(Rows, {.Bits = Bits, .TopDown = TopDown}));
    // The longer header moves the pixel data to byte 14 + 124 = 138.
    Seeds["fuzz_bmp"].push_back(Fixture::Bmp(Rows, {.Bits = 32, .InfoHeaderBytes = 124}));
    // With a maximum above 255 each sample takes two bytes, so the single pixel of the third file
    // needs six.
    Seeds["fuzz_ppm"] = {Fixture::Ppm(Rows), Fixture::Ppm(Rows, false), "P6 1 1 65535\n\x12\x34\x56\x78\x9A\xBC"};
    // Row order follows the depth, so four files cover both orders.
    for (int Bits : {24, 32})
        for (bool RunLength : {false, true})
            Seeds["fuzz_tga"].push_back(Fixture::Tga(Rows, {.Bits = Bits, .TopDown = Bits == 32, .RunLength = RunLength}));
    // 17 x 9 is one past a multiple of 8 each way, which leaves JPEG blocks partly filled at the
    // edges.
    for (const auto& [W, H] : {std::pair{3, 2}, std::pair{17, 9}}) {
        TDBitmap Bitmap;
        SampleBitmap(Bitmap, W, H);
        Seeds["fuzz_png"].push_back(Encoded([&](QByteArray& B, QString& E) { return WritePngBytes(Bitmap, B, E); }));
        Seeds["fuzz_gif"].push_back(Encoded([&](QByteArray& B, QString& E) { return WriteGifBytes(Bitmap, B, E); }));
        Seeds["fuzz_jpeg"].push_back(Encoded([&](QByteArray& B, QString& E) { return WriteJpegBytes(Bitmap, 75, B, E); }));
    }
}

void AddWaves(TSeeds& Seeds)
{
    using namespace WaveFixture;
    // The explicit length is needed: the zero byte would otherwise end the array after four bytes.
    const QByteArray Samples("\x01\x80\xFF\x7F\x00\x10\x20\x30", 8);
    auto& Waves = Seeds["fuzz_wave"];
    // Eight bytes make eight mono frames at 8 bits but just one stereo frame at 32.
    for (int Channels : {1, 2})
        for (int Bits : {8, 16, 32})
            Waves.push_back(Pcm(Channels, 8000, Bits, Samples));
    for (int Tag : {2, 6, 7, 17})
        Waves.push_back(Riff(Format(Tag, 1, 8000, 8) + Chunk("fact", U32(8)) + Chunk("data", Samples)));
    // "odd" has three bytes, an odd chunk length, which RIFF pads to an even one.
    Waves.push_back(Riff(Format(1, 1, 8000, 8) + Chunk("LIST", "INFO" + Chunk("ICMT", "odd")) +
                         Chunk("data", Samples, 0xFFFFFFFF), 0xFFFFFFFF));
}

// Stops at the first failure; seeds written before it stay on disk.
bool WriteSeeds(const QString& Folder, const TSeeds& Seeds)
{
    for (const auto& [Harness, Files] : Seeds) {
        const QDir Dir(Folder + QLatin1Char('/') + Harness);
        if (!QDir().mkpath(Dir.path()))
            return false;
        for (std::size_t I = 0; I < Files.size(); ++I) {
            QFile File(Dir.filePath(QStringLiteral("seed_%1").arg(I)));
            // Opening truncates, so a second run replaces seeds of the same number; a short write
            // counts as failure.
            if (!File.open(QIODevice::WriteOnly) || File.write(Files[I]) != Files[I].size())
                return false;
        }
    }
    return true;
}

} // namespace

int main(int Argc, char** Argv)
{
    if (Argc != 2) {
        std::fprintf(stderr, "Usage: fuzz_make_seeds <folder>\n");
        return 2;
    }
    TSeeds Seeds;
    AddPictures(Seeds);
    AddWaves(Seeds);
    return WriteSeeds(QString::fromLocal8Bit(Argv[1]), Seeds) ? 0 : 1;
}
