// Throughput of the bitmap's fills, copies and generator on a full-HD picture.
#include "uDBitmap.h"

#include <benchmark/benchmark.h>

namespace {

// Times TDBitmap operations on full-size bitmaps that are allocated and filled before the timed
// loop, so only the operation itself is measured. Benchmarks that cover the whole picture end in
// CountPixels, which turns iterations into pixel and byte rates, while the two line benchmarks
// report time alone. Where an effect or generator function varies, it arrives as the benchmark
// argument and is cast back to its enum.
constexpr int Width = 1920, Height = 1080;

void CountPixels(benchmark::State& State)
{
    // One iteration counts as 1920 * 1080 = 2,073,600 pixels, or 8,294,400 bytes at four bytes a
    // pixel.
    State.SetItemsProcessed(State.iterations() * Width * Height);
    State.SetBytesProcessed(State.iterations() * Width * Height * 4);
}

void BM_Bar(benchmark::State& State)
{
    const auto Effect = TEffect(State.range(0));
    TDBitmap Bitmap;
    Bitmap.SetSize(Width, Height, clGray);
    TColor Colour = RGB(10, 200, 30);
    for (auto _ : State) {
        Bitmap.Bar(Colour, Effect);
        // Flips the lowest bit of each colour channel, so the colour alternates between (10, 200,
        // 30) and (11, 201, 31) and successive fills never get the same one.
        Colour ^= 0x010101;
        // Makes the compiler treat memory as read here, so the pixel writes cannot be dropped as
        // unused.
        benchmark::ClobberMemory();
    }
    CountPixels(State);
}
BENCHMARK(BM_Bar)->Arg(ef16)->Arg(ef08)->Arg(ef04)->Arg(efAdd)->Unit(benchmark::kMillisecond);

void BM_BarTransparent(benchmark::State& State)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(Width, Height, clGray);
    Bitmap.Transparent = true;
    Bitmap.TransparentColor = clWhite;
    for (auto _ : State) {
        Bitmap.Bar(RGB(10, 200, 30), ef08);
        benchmark::ClobberMemory();
    }
    CountPixels(State);
}
BENCHMARK(BM_BarTransparent)->Unit(benchmark::kMillisecond);

void BM_Bmp(benchmark::State& State)
{
    const auto Effect = TEffect(State.range(0));
    TDBitmap Source, Dest;
    Source.SetSize(Width, Height);
    Source.GenerateRGB(gfFade2x, {clWhite, clNavy, clYellow, clBlack});
    Dest.SetSize(Width, Height, clGray);
    for (auto _ : State) {
        Dest.Bmp(0, 0, &Source, Effect);
        benchmark::ClobberMemory();
    }
    CountPixels(State);
}
BENCHMARK(BM_Bmp)->Arg(ef16)->Arg(ef08)->Arg(ef04)->Unit(benchmark::kMillisecond);

void BM_GenerateRGB(benchmark::State& State)
{
    const auto Func = TGenFunc(State.range(0));
    TDBitmap Bitmap;
    Bitmap.SetSize(Width, Height);
    for (auto _ : State) {
        Bitmap.GenerateRGB(Func, {clWhite, clNavy, clYellow, clBlack});
        benchmark::ClobberMemory();
    }
    CountPixels(State);
}
BENCHMARK(BM_GenerateRGB)->Arg(gfFade2x)->Arg(gfFade2xx)->Unit(benchmark::kMillisecond);

// One anti-aliased line across the picture, as the field picture draws its axes and charges.
void BM_LineAntiAliased(benchmark::State& State)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(Width, Height, clGray);
    for (auto _ : State)
        Bitmap.Line(10.0, 20.0, 1900.0, 1000.0, clRed, ef16, 1.0);
}
BENCHMARK(BM_LineAntiAliased)->Unit(benchmark::kMicrosecond);

// A short line: the cost of opening the painter dominates.
void BM_LineShort(benchmark::State& State)
{
    TDBitmap Bitmap;
    Bitmap.SetSize(Width, Height, clGray);
    for (auto _ : State)
        Bitmap.Line(100.0, 100.0, 108.0, 104.0, clRed, ef16, 1.0);
}
BENCHMARK(BM_LineShort)->Unit(benchmark::kMicrosecond);

} // namespace
