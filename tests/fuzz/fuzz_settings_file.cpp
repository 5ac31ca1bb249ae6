// Fuzzes the settings file: any file loads, every value reads through every typed read without
// raising, and what a save writes loads and saves again as the same bytes.
#include "uDIniFile.h"
#include "uReport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdlib>

namespace {

QString Folder;

void Check(bool Condition)
{
    if (!Condition)
        std::abort();
}

void WriteBytes(const QString& Path, const QByteArray& Bytes)
{
    QFile File(Path);
    Check(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Check(File.write(Bytes) == Bytes.size());
}

QByteArray ReadBytes(const QString& Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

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
    // A folder in memory where there is one: saves sync their file to disk.
    Folder = QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    Folder += QStringLiteral("/fuzz_settings_%1").arg(QCoreApplication::applicationPid());
    QDir().mkpath(Folder);
    std::atexit([] { QDir(Folder).removeRecursively(); });
    SetReportHandler([](TMessageLevel, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const QString First = Folder + QStringLiteral("/first.ini"), Second = Folder + QStringLiteral("/second.ini");
    WriteBytes(First, QByteArray(reinterpret_cast<const char*>(Data), qsizetype(Size)));
    QByteArray Saved;
    {
        TDIniFile Ini(First);
        ReadEverything(Ini);
        if (!Ini.Save())
            return 0;
        Saved = ReadBytes(First);
    }
    WriteBytes(Second, Saved);
    TDIniFile Again(Second);
    ReadEverything(Again);
    Check(Again.Save());
    Check(ReadBytes(Second) == Saved);
    return 0;
}
