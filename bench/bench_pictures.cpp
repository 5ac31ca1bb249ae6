// Picture readers against Qt's readers of the same file, side by side: a 4000 x 3000 JPEG and
// PNG, and the own BMP, PPM and TGA readers on a 1920 x 1080 picture.
#include "PPMImage.h"
#include "TGAImage.h"
#include "uDBitmap.h"
#include "uPictureCodecs.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <functional>
#include <map>
#include <memory>

namespace {

// Builds one encoded file per format in memory, then times decoding it with the program's own
// reader (BM_Own) and with Qt's (BM_Qt). MakeFile encodes a generated picture, and File keeps the
// bytes so that both benchmarks read identical input. These values serve as benchmark arguments,
// as keys of that cache and as indexes into QtFormats, so a new format needs a matching entry in
// MakeFile, QtFormats, ReadOwn and Files.
enum TFile : int { fiJpeg, fiPng, fiBmp, fiPpm, fiTga };

// A gradient with a fine pattern, so that the compressed files are of a usual size.
void Picture(TDBitmap& Bitmap, int Width, int Height)
{
    Bitmap.SetSize(Width, Height);
    Bitmap.GenerateRGB(gfFade2x, {RGB(250, 80, 20), RGB(20, 90, 240), RGB(240, 240, 40), RGB(10, 10, 10)});
    // Every third row gets a changed pixel in every seventh column, and the start moves one column
    // per patterned row: row 0 starts at 0, row 3 at 1, row 18 at 6 and row 21 at 0 again.
    for (int Y = 0; Y < Height; Y += 3)
        for (int X = (Y / 3) % 7; X < Width; X += 7)
            *Bitmap.GetPixelAddr(X, Y) ^= 0x202020;
}

QByteArray MakeFile(TFile File)
{
    TDBitmap Bitmap;
    QByteArray Bytes;
    QString Error;
    switch (File) {
    case fiJpeg: Picture(Bitmap, 4000, 3000); WriteJpegBytes(Bitmap, 90, Bytes, Error); break;
    case fiPng: Picture(Bitmap, 4000, 3000); WritePngBytes(Bitmap, Bytes, Error); break;
    case fiPpm: Picture(Bitmap, 1920, 1080); Bytes = WritePPMBytes(Bitmap); break;
    case fiTga:
        Picture(Bitmap, 1920, 1080);
        // Qt reads only files with the version 2 footer.
        Bytes = WriteTGABytes(Bitmap) + QByteArray(8, '\0') + QByteArray("TRUEVISION-XFILE.", 18);
        break;
    case fiBmp: {
        Picture(Bitmap, 1920, 1080);
        QImage Image;
        Bitmap.ToBitmap(Image);
        QBuffer Buffer(&Bytes);
        Buffer.open(QIODevice::WriteOnly);
        Image.convertToFormat(QImage::Format_RGB888).save(&Buffer, "BMP");
        break;
    }
    }
    return Bytes;
}

// Encodes a file on first request and keeps it for the life of the process. The returned reference
// stays valid when other kinds are added, because std::map does not move its elements. Callers
// fetch it before their timed loop, so encoding is not measured.
const QByteArray& File(TFile Kind)
{
    static std::map<TFile, QByteArray> Files;
    auto Found = Files.find(Kind);
    if (Found == Files.end())
        Found = Files.emplace(Kind, MakeFile(Kind)).first;
    return Found->second;
}

// Indexed by TFile, so the order has to follow that enum.
const char* const QtFormats[] = {"JPEG", "PNG", "BMP", "PPM", "TGA"};

bool ReadOwn(TFile Kind, const QByteArray& Bytes, TDBitmap& Bitmap)
{
    QString Error;
    switch (Kind) {
    case fiJpeg: return ReadJpegBytes(Bytes, Bitmap, Error);
    case fiPng: return ReadPngBytes(Bytes, Bitmap, Error);
    // This reader returns a result code instead of a bool; only brLoaded counts as success.
    case fiBmp: return ReadBmpBytes(Bytes, Bitmap, Error) == brLoaded;
    case fiPpm: return ReadPPMBytes(Bytes, Bitmap, Error);
    case fiTga: return ReadTGABytes(Bytes, Bitmap, Error);
    }
    return false;
}

void BM_Own(benchmark::State& State)
{
    const auto Kind = TFile(State.range(0));
    const QByteArray& Bytes = File(Kind);
    TDBitmap Bitmap;
    for (auto _ : State)
        if (!ReadOwn(Kind, Bytes, Bitmap))
            State.SkipWithError("not read");
    State.SetBytesProcessed(State.iterations() * Bytes.size());
    State.counters["pixels"] = double(Bitmap.Width()) * Bitmap.Height();
}

void BM_Qt(benchmark::State& State)
{
    const auto Kind = TFile(State.range(0));
    const QByteArray& Bytes = File(Kind);
    QImage Image;
    for (auto _ : State)
        if (!Image.loadFromData(Bytes, QtFormats[Kind]))
            State.SkipWithError("not read");
    State.SetBytesProcessed(State.iterations() * Bytes.size());
    State.counters["pixels"] = double(Image.width()) * Image.height();
}

void Files(benchmark::internal::Benchmark* B)
{
    for (int Kind : {fiJpeg, fiPng, fiBmp, fiPpm, fiTga})
        B->Arg(Kind);
}

BENCHMARK(BM_Own)->Apply(Files)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qt)->Apply(Files)->Unit(benchmark::kMillisecond);

} // namespace

int main(int Argc, char** Argv)
{
    // Qt's JPEG and TGA readers are plugins, found through the application object.
    QCoreApplication App(Argc, Argv);
    // Takes the benchmark library's own options out of Argc and Argv before the run.
    benchmark::Initialize(&Argc, Argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
