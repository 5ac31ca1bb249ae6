// Fuzzes the language files: whatever the file holds, the dictionary loads within its caps,
// keeps no entry without an English phrase, and every translation ends within its growth cap.
#include "fuzz_memory_file.h"
#include "uDictionary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The folder of the one language file, made once in memory where there is memory to hold
// files: the dictionary finds its languages by listing a folder.
const QString& LanguagesDir()
{
    static QTemporaryDir Dir(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/fuzz_language_XXXXXX")
                                                       : QDir::tempPath() + QStringLiteral("/fuzz_language_XXXXXX"));
    static const QString Path = [] {
        QDir(Dir.path()).mkpath(QStringLiteral("Languages"));
        return Dir.path() + QStringLiteral("/Languages/");
    }();
    return Path;
}

void CheckTranslation(TDictionary& D, const QString& Line)
{
    const QString Result = D.Translate(Line);
    Check(Result.size() <= qsizetype(TDictionary::MaxGrowthFactor) * Line.size() + TDictionary::MaxGrowthSlack);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    MemoryFile(nullptr, 0);  // keeps the reports quiet
    LanguagesDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    QFile File(LanguagesDir() + QStringLiteral("Fuzz.csv"));
    if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    File.write(reinterpret_cast<const char*>(Data), qint64(Size));
    File.close();
    TDictionary D({LanguagesDir(), QStringLiteral("Fuzz"), nullptr});
    Check(D.LanguageIndex == 0);
    const QString Input = QString::fromUtf8(reinterpret_cast<const char*>(Data), qsizetype(std::min<size_t>(Size, 256)));
    for (const QString& Line : {QStringLiteral("&File"), QStringLiteral("View Log File"), QStringLiteral("Open, Save; Exit"),
                                QStringLiteral("x"), Input})
        CheckTranslation(D, Line);
    Check(D.Loaded == loYes && D.EntryCount <= TDictionary::MaxEntryCount);
    for (const TDictEntry& E : D.Entries)
        Check(!E.En.isEmpty() && E.En.size() <= TDictionary::MaxPhraseLength && E.Other.size() <= TDictionary::MaxPhraseLength);
    return 0;
}
