// Cost of reading a typed number and a typical expression, as every input box does.
#include "uInputFormat.h"

#include <benchmark/benchmark.h>

namespace {

void ReadText(benchmark::State& State, const QString& Text)
{
    for (auto _ : State)
        benchmark::DoNotOptimize(TextToReal(Text, ifIO, nullptr, -1e9L, 0, 1e9L));
}

void BM_TextToRealPlainNumber(benchmark::State& State)
{
    ReadText(State, QStringLiteral("12.7577"));
}
BENCHMARK(BM_TextToRealPlainNumber);

void BM_TextToRealExpression(benchmark::State& State)
{
    ReadText(State, QStringLiteral("sqrt(2)/2*pi"));
}
BENCHMARK(BM_TextToRealExpression);

} // namespace
