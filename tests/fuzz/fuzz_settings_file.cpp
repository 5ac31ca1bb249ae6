// Fuzzes the settings file: any file loads, every value reads through every typed read without
// raising, and what a save writes loads and writes again as the same text.
#include "fuzz_memory_file.h"
#include "uCharset.h"
#include "uDIniFile.h"
#include "uDIniFile_IO.h"
#include "uFile.h"

#include <QCoreApplication>

namespace {

// Every typed read on a key, as each kind of owner would read it.
void ReadKey(TDIniFile& Ini, const QString& Section, const QString& Key)
{
    Ini.ReadBool(Section, Key, true);
    Ini.ReadNum(Section, Key, int32_t(1));
    Ini.ReadNum(Section, Key, int64_t(1));
    Ini.ReadNum(Section, Key, 1.0L);
    Ini.ReadDate(Section, Key, 1);
    Ini.ReadTime(Section, Key, 1);
    Ini.ReadDateTime(Section, Key, 1);
    int Enum = 0;
    Ini.RWEnum(Section, Key, {"aa", "bb", "cc"}, Enum, false);
    Check(Enum >= 0 && Enum <= 2);
    QPoint P;
    Ini.RWPoint(Section, Key, P, false);
    QString Multi;
    Ini.RWMultilineString(Section, Key, Multi, false);
    float F = 1;
    Ini.RWNum(Section, Key, F, false);
}

void ReadEverything(TDIniFile& Ini)
{
    for (int S = 0; S < std::min(Ini.SectionCount(), 8); ++S) {
        const QString Section = Ini.GetSectionName(S);
        const TIniSection* Sec = Ini.GetSection(Section);
        for (int K = 0; Sec && K < std::min(Sec->KeyCount, 16); ++K)
            ReadKey(Ini, Section, Sec->Keys[K].Name);
        TFileNames Names;
        Ini.RWFileNames(Section, QString(), Names, false);
        QStringList Lines;
        Ini.RWStrings(Section, Lines, false);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv)
{
    static QCoreApplication App(*Argc, *Argv);
    MemoryFile(nullptr, 0);
    return 0;
}

// The file is read from memory, and what a save would write (UTF-8 after its byte-order mark)
// is read back from memory too: no run touches the disk.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const QString Name = MemoryFile(Data, Size);
    {
        TDIniFile Ini(Name);
        ReadEverything(Ini);
    }
    TIniReadFailure Failure;
    TIniSections Read;
    if (ReadIniFile(Name, Failure, Read) != irRead)
        return 0;
    const QString Saved = IniText(Read);
    TIniSections Again;
    Check(ReadIniFile(MemoryFile(CharsetBOM(fcUTF8) + TextToUtf8(Saved)), Failure, Again) == irRead);
    Check(IniText(Again) == Saved);
    return 0;
}
