// Cost of splitting delimited lines as the language files are read: a run of quotes, the worst
// case for quote handling, grows in proportion to its length.
#include "uCSVFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_SplitCSVLineOfQuotes(benchmark::State& State)
{
    const QString Line(qsizetype(State.range(0)), u'"');
    for (auto _ : State)
        benchmark::DoNotOptimize(SplitCSVLine(Line, 0));
    State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_SplitCSVLineOfQuotes)->RangeMultiplier(4)->Range(1 << 14, 1 << 20)->Complexity();

// The same line read from a file, as the dictionary reads a language file.
void BM_ReadCSVFileOfQuotes(benchmark::State& State)
{
    const QTemporaryDir Folder;
    const QString FileName = Folder.filePath(QStringLiteral("quotes.csv"));
    QFile Out(FileName);
    if (!Out.open(QIODevice::WriteOnly) || Out.write(QByteArray(State.range(0), '"')) != State.range(0)) {
        State.SkipWithError("cannot write the file");
        return;
    }
    Out.close();
    for (auto _ : State) {
        TCSVFile File(0);
        File.Open(FileName);
        benchmark::DoNotOptimize(File.ReadLine());
    }
    State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_ReadCSVFileOfQuotes)->RangeMultiplier(4)->Range(1 << 14, 1 << 20)->Complexity();

// A line of a language file: a key and a few quoted translations.
void BM_SplitCSVLineTypical(benchmark::State& State)
{
    const QString Line = QStringLiteral("Options\t\"Optionen\"\t\"Volby, \"\"rychl\u00e9\"\"\"\t\"Opciones\"");
    for (auto _ : State)
        benchmark::DoNotOptimize(SplitCSVLine(Line, 0));
}
BENCHMARK(BM_SplitCSVLineTypical);

} // namespace
