// System information from the kernel's files, CPUID and uname.
#include "uSysInfo.h"

#include "uClock.h"
#include "uOutputFormat.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <sys/utsname.h>
#include <vector>
#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
// The CPUID and time-stamp counter intrinsics exist only on x86, so the code that uses them is
// compiled under this macro. Elsewhere ReadCPUID leaves the identification fields alone and
// MeasureCPUSpeed gives 0.
#define CORVANE_HAS_CPUID 1
#endif

TSysInfo SysInfo;
bool IsWinNT = true;
bool WindowRegions = true;

namespace {

constexpr std::int64_t MaxKernelFileBytes = 1 << 20;
constexpr std::int64_t ChunkBytes = 1 << 16;

// The kernel reports most of its files as empty, so they are read in pieces up to one byte past
// the cap. A file that is missing, unreadable or too large reads as empty and quietly: the
// information is optional.
QByteArray ReadKernelFile(const QString& FileName)
{
    QFile File(FileName);
    if (!QFileInfo(FileName).isFile() || !File.open(QIODevice::ReadOnly))
        return {};
    QByteArray Bytes;
    while (Bytes.size() <= MaxKernelFileBytes) {
        // The request shrinks near the cap, so at most 1048577 bytes are collected: a file of
        // exactly 1048576 bytes is still accepted, and one more byte is enough to show that it is
        // too large.
        const QByteArray Chunk = File.read(std::min<std::int64_t>(ChunkBytes, MaxKernelFileBytes + 1 - Bytes.size()));
        if (Chunk.isEmpty())
            break;
        Bytes += Chunk;
    }
    // read() gives an empty array at the end of the file and on an error alike, so the error state
    // is checked after the loop; a partly read file is discarded, not parsed.
    if (Bytes.size() > MaxKernelFileBytes || File.error() != QFileDevice::NoError)
        return {};
    return Bytes;
}

QString ReadText(const QString& Root, const QString& Name)
{
    // With Root "/" the path starts with two slashes, which Linux treats as one. A file that could
    // not be read arrives at the parsers as empty text.
    return QString::fromUtf8(ReadKernelFile(Root + QLatin1Char('/') + Name));
}

// A name as the processor or the kernel gives it: padded with blanks, possibly with stray bytes.
QString CleanProcessorName(QString Name)
{
    // Stray characters become blanks first, so that simplified() can merge them with the padding
    // around them.
    for (QChar& C : Name)
        if (!C.isPrint())
            C = QLatin1Char(' ');
    return Name.simplified();
}

void ReadOS(TOSVersion& OS, const QString& Root)
{
    utsname Name{};
    if (uname(&Name) == 0) {
        OS.Kernel = QString::fromLocal8Bit(Name.sysname);
        ParseKernelRelease(QString::fromLocal8Bit(Name.release), OS);
    }
    OS.Name = ReadOSReleaseName(ReadText(Root, QStringLiteral("etc/os-release")));
}

#ifdef CORVANE_HAS_CPUID
// The 48 characters of the extended leaves 80000002 to 80000004 hex, up to the first zero.
QString ReadBrandString()
{
    unsigned A = 0, B = 0, C = 0, D = 0;
    // Leaf 80000000 hex returns the highest extended leaf in A; below 80000004 hex the processor
    // cannot give the whole brand string.
    if (!__get_cpuid(0x80000000u, &A, &B, &C, &D) || A < 0x80000004u)
        return {};
    // Three leaves of 16 bytes fill 48 characters; the 49th stays zero and ends the text even when
    // the brand uses all of them.
    char Brand[49] = {};
    for (unsigned Leaf = 0; Leaf < 3; ++Leaf) {
        __get_cpuid(0x80000002u + Leaf, &A, &B, &C, &D);
        const unsigned Words[4] = {A, B, C, D};
        std::memcpy(Brand + 16 * Leaf, Words, 16);
    }
    return CleanProcessorName(QString::fromLatin1(Brand));
}
#endif

void ReadCPUID(TSysInfo& Info)
{
#ifdef CORVANE_HAS_CPUID
    unsigned A = 0, B = 0, C = 0, D = 0;
    if (!__get_cpuid(0, &A, &B, &C, &D))
        return;
    // The vendor text lies in the registers in the order B, D, C: "Genu", "ineI", "ntel". There is
    // no closing zero, so the length 12 is passed on explicitly.
    char Vendor[12];
    std::memcpy(Vendor, &B, 4);
    std::memcpy(Vendor + 4, &D, 4);
    std::memcpy(Vendor + 8, &C, 4);
    Info.CPUStr = QString::fromLatin1(Vendor, 12);
    if (__get_cpuid(1, &A, &B, &C, &D)) {
        Info.CPU = A;
        Info.CPU2 = B;
    }
    // A brand already set is kept, so the CPUID string only fills in when the kernel's file gave
    // no name.
    if (Info.CPUBrand.isEmpty())
        Info.CPUBrand = ReadBrandString();
#endif
    // Bits 16 to 23 of CPU2 hold the count: 00100800 hex gives 16. A zero, as when leaf 1 is
    // unavailable, counts as one processor.
    const int Logical = int(Info.CPU2 >> 16 & 0xFF);
    Info.LogicalProcessorCount = Logical ? Logical : 1;
}

// Guards LoadMeter, PreviousClock and LastLoad, which GetCPUUsage reads and updates together.
// SpeedFailed is outside it and, once set, stays set.
std::mutex LoadMutex;
TCPULoadMeter LoadMeter;
std::int64_t PreviousClock = 0;
std::int32_t LastLoad = 0;
bool SpeedFailed = false;

QString ModelName(const QString& Vendor, int Family, int Model)
{
    if (Vendor == QLatin1String("AuthenticAMD")) {
        QString Name = QStringLiteral("Unknown");
        if (Family == 5)
            Name = Model < 4 ? "K5" : Model == 6 || Model == 7 ? "K6" : Model == 8 ? "K6-II" : Model == 9 ? "K6-III" : Name;
        else if (Family == 6)
            Name = Model < 3 ? "Athlon" : Model == 4 || Model == 5 ? "Thunderbird" : "Duron";
        return QStringLiteral("AMD ") + Name;
    }
    if (Vendor == QLatin1String("GenuineIntel")) {
        QString Name = Family <= 3 ? QString() : QStringLiteral("Unknown");
        if (Family == 4)
            Name = Model == 0 ? "i486DX" : Model == 3 ? "i486DX2" : Model == 8 ? "i486DX4" : Name;
        else if (Family == 5)
            Name = Model == 4 || Model == 8 ? "Pentium MMX" : Model <= 2 || Model == 7 ? "Pentium" : Name;
        else if (Family == 6)
            Name = Model <= 1 ? "Pentium Pro" : Model == 3 || Model == 5 ? "Pentium II" : Model == 6 ? "Celeron"
                 : Model == 7 ? "Pentium III" : Model == 8 ? "Pentium III E" : Model >= 9 && Model <= 14 ? "Pentium 4"
                 : "Dual Core";
        else if (Family == 15)
            Name = Model > 5 ? "Pentium(R) D CPU" : "Pentium 4";
        return QStringLiteral("Intel ") + Name;
    }
    static const std::pair<const char*, const char*> Others[] = {
        {"CyrixInstead", "Cyrix "}, {"NexGenDriven", "NexGen "}, {"CentaurHauls", "Centaur "},
        {"RiseRiseRise", "Rise "}, {"UMC UMC UMC ", "UMC "}};
    // The vendor is compared with all its twelve characters, so the blank at the end of "UMC UMC
    // UMC " has to stay.
    for (const auto& [Id, Name] : Others)
        if (Vendor == QLatin1String(Id))
            return QString::fromLatin1(Name);
    return QStringLiteral("Unknown");
}

} // namespace

QString ParseCPUModelName(const QString& CPUInfoText)
{
    for (const QString& Line : CPUInfoText.split(QLatin1Char('\n'))) {
        const qsizetype Colon = Line.indexOf(QLatin1Char(':'));
        // The key is padded before the colon in /proc/cpuinfo, hence the trimming. Only the first
        // colon separates, so a name that contains one stays whole.
        if (Colon >= 0 && QStringView(Line).left(Colon).trimmed() == QLatin1String("model name"))
            return CleanProcessorName(Line.mid(Colon + 1));
    }
    return {};
}

QString ReadOSReleaseName(const QString& OSReleaseText)
{
    QString Name, Pretty;
    for (const QString& Line : OSReleaseText.split(QLatin1Char('\n'))) {
        const qsizetype Equals = Line.indexOf(QLatin1Char('='));
        if (Equals < 0)
            continue;
        QString Value = Line.mid(Equals + 1).trimmed();
        // Quotes are removed only as a matching pair; the size check keeps a single quote
        // character from matching itself as both ends.
        if (Value.size() >= 2 && (Value.front() == '"' || Value.front() == '\'') && Value.back() == Value.front())
            Value = Value.mid(1, Value.size() - 2);
        const QStringView Key = QStringView(Line).left(Equals).trimmed();
        if (Key == QLatin1String("PRETTY_NAME"))
            Pretty = Value;
        else if (Key == QLatin1String("NAME"))
            Name = Value;
    }
    return Pretty.isEmpty() ? Name : Pretty;
}

void ParseKernelRelease(const QString& Release, TOSVersion& OS)
{
    // Missing parts are captured as empty and become 0: "5.15-rc1" gives 5, 15 and 0, and Release
    // "5.15.0". Text that does not start with a digit leaves the three numbers 0 and is kept whole
    // as Release.
    static const QRegularExpression Numbers(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    const QRegularExpressionMatch Match = Numbers.match(Release);
    OS.Major = Match.captured(1).toInt();
    OS.Minor = Match.captured(2).toInt();
    OS.Build = Match.captured(3).toInt();
    OS.Release = Match.hasMatch() ? QStringLiteral("%1.%2.%3").arg(OS.Major).arg(OS.Minor).arg(OS.Build) : Release;
}

TMemoryStatus ParseMemInfo(const QString& MemInfoText)
{
    std::uint64_t Total = 0, Available = 0, Free = 0, CommitLimit = 0, Committed = 0;
    // A flag of its own, so that a reported MemAvailable of 0 is not mistaken for a missing line
    // and replaced by MemFree.
    bool HasAvailable = false;
    for (const QString& Line : MemInfoText.split(QLatin1Char('\n'))) {
        const QStringList Parts = Line.simplified().split(QLatin1Char(' '));
        if (Parts.size() < 2)
            continue;
        // Values are in KiB.
        const std::uint64_t Bytes = Parts[1].toULongLong() * 1024;
        const QString& Key = Parts[0];
        if (Key == QLatin1String("MemTotal:")) Total = Bytes;
        else if (Key == QLatin1String("MemAvailable:")) { Available = Bytes; HasAvailable = true; }
        else if (Key == QLatin1String("MemFree:")) Free = Bytes;
        else if (Key == QLatin1String("CommitLimit:")) CommitLimit = Bytes;
        else if (Key == QLatin1String("Committed_AS:")) Committed = Bytes;
    }
    // The committed amount can exceed the limit; the comparison keeps the unsigned subtraction
    // from wrapping to a huge figure.
    return {Total, HasAvailable ? Available : Free, CommitLimit, CommitLimit > Committed ? CommitLimit - Committed : 0};
}

std::int32_t TCPULoadMeter::Measure(const QString& StatText)
{
    const QString First = StatText.section(QLatin1Char('\n'), 0, 0).simplified();
    const QStringList Fields = First.split(QLatin1Char(' '));
    // Empty or malformed text returns the last load and leaves the baseline untouched, so the next
    // good reading still spans the whole time between.
    if (Fields.size() < 5 || Fields[0] != QLatin1String("cpu"))
        return FLoad;
    std::uint64_t Total = 0;
    // user nice system idle iowait irq softirq steal; guest time is already in user time.
    for (int I = 1; I < std::min<qsizetype>(Fields.size(), 9); ++I)
        Total += Fields[I].toULongLong();
    // Waiting for input or output counts as idle where the kernel reports it.
    const std::uint64_t Idle = Fields[4].toULongLong() + (Fields.size() > 5 ? Fields[5].toULongLong() : 0);
    // The total must have grown, which also rules out a division by zero. If a counter went back,
    // the old load is kept, but the baseline below still moves to the new reading.
    if (FHasPrevious && Total > FPreviousTotal && Idle >= FPreviousIdle) {
        const std::uint64_t Busy = (Total - FPreviousTotal) - std::min(Total - FPreviousTotal, Idle - FPreviousIdle);
        // Rounded to the nearest hundredth of a per cent: 400 ticks passed, 300 of them idle,
        // leave Busy at 100, and (1000000 + 200) / 400 gives 2500, which is 25 per cent.
        FLoad = std::int32_t((Busy * 10000 + (Total - FPreviousTotal) / 2) / (Total - FPreviousTotal));
    }
    FHasPrevious = true;
    FPreviousTotal = Total;
    FPreviousIdle = Idle;
    return FLoad;
}

std::int32_t GetCPUUsage(std::int64_t MinInterval, const QString& Root)
{
    std::lock_guard Lock(LoadMutex);
    const std::int64_t Now = PerformanceCounter();
    // If the clock went back, the interval restarts from now; otherwise the negative difference
    // would hold back new readings until the clock had caught up.
    if (Now < PreviousClock)
        PreviousClock = Now;
    // PreviousClock 0 means that no reading was taken yet, so the first call measures whatever
    // MinInterval is. A MinInterval of 0 always measures.
    if (PreviousClock != 0 && Now - PreviousClock < MinInterval)
        return LastLoad;
    PreviousClock = Now;
    LastLoad = std::clamp(LoadMeter.Measure(ReadText(Root, QStringLiteral("proc/stat"))), 0, 10000);
    return LastLoad;
}

namespace {

std::vector<std::uint32_t>& SpeedBuffer()
{
    // Created on first use with 16384 words, which is 64 KiB.
    static std::vector<std::uint32_t> Buffer(std::size_t(1) << 14);
    return Buffer;
}

} // namespace

void SetSpeedBufferSize(int K)
{
    // The size is a power of two because MeasureCPUSpeed uses the size less one as an index mask.
    // The largest, 2^28 words, takes 1 GiB.
    const std::size_t Words = std::size_t(1) << std::clamp(K, 1, 28);
    if (SpeedBuffer().size() == Words)
        return;
    try {
        // The new buffer is complete before the swap, so a failed allocation leaves the old one in
        // place; after the swap the temporary frees the old one.
        std::vector<std::uint32_t>(Words).swap(SpeedBuffer());
    } catch (const std::bad_alloc&) {
        SpeedFailed = true;
    }
}

void MeasureCPUSpeed(TSysInfo& Info)
{
#ifdef CORVANE_HAS_CPUID
    if (SpeedFailed)
        return;
    std::vector<std::uint32_t>& Buffer = SpeedBuffer();
    const std::uint32_t N = std::uint32_t(Buffer.size() - 1);
    const std::int64_t T0 = PerformanceCounter();
    const std::uint64_t S0 = __rdtsc();
    // The mask wraps the index around the buffer, so the number of writes is the same for every
    // buffer size. C is unsigned and the loop ends at 1, before it could wrap below zero.
    for (std::uint32_t C = 4194303; C >= 1; --C)
        Buffer[N & C] = 4 * N + 3;
    const std::uint64_t S1 = __rdtsc();
    const std::int64_t T1 = PerformanceCounter();
    // Without measurable time there is nothing to divide by, so both figures are 0.
    if (T1 <= T0) {
        Info.CPUFrequency = Info.CPUPower = 0;
        return;
    }
    // Ticks times clock frequency can exceed 64 bits, hence the 128-bit arithmetic; adding half of
    // Span rounds to nearest.
    const __int128 Span = T1 - T0;
    Info.CPUFrequency = std::int64_t((__int128(S1 - S0) * PerformanceFrequency + Span / 2) / Span);
    // A fixed amount divided by the loop's time, so a faster loop gives a higher figure: a
    // hundredth of a second gives 1677721600.
    Info.CPUPower = std::int64_t((__int128(16777216) * PerformanceFrequency + Span / 2) / Span);
#else
    Info.CPUFrequency = Info.CPUPower = 0;
    SpeedFailed = true;
#endif
}

void InitSysInfo(TSysInfo& Info, const QString& Root)
{
    ReadOS(Info.OS, Root);
    IsWinNT = true;
    WindowRegions = true;
    // Must come before ReadCPUID, which looks at CPUBrand to decide whether the CPUID brand string
    // is needed.
    Info.CPUBrand = ParseCPUModelName(ReadText(Root, QStringLiteral("proc/cpuinfo")));
    ReadCPUID(Info);
    Info.PerformanceFrequency = std::uint32_t(PerformanceFrequency);
    Info.CPUUsage = 0;
    // The result is dropped: the call is made for the baseline it stores, from which the next
    // reading takes its differences.
    GetCPUUsage(0, Root);
}

void RefreshSysInfo(TSysInfo& Info, const QString& Root)
{
    Info.MS = ParseMemInfo(ReadText(Root, QStringLiteral("proc/meminfo")));
    // Read before the speed measurement, so the work of that loop falls into the next load
    // interval and not into this one.
    Info.CPUUsage = GetCPUUsage(0, Root);
    MeasureCPUSpeed(Info);
}

QString OSNameText(const TSysInfo& Info)
{
    // Trimmed because either part may be empty, which would leave a stray blank.
    const QString Kernel = (Info.OS.Kernel + QLatin1Char(' ') + Info.OS.Release).trimmed();
    return Info.OS.Name.isEmpty() ? Kernel : Info.OS.Name + QStringLiteral(", ") + Kernel;
}

QString CPUNameText(const TSysInfo& Info)
{
    // The signature packs one hex digit for each: 306A9 hex gives family 6, model 10 and stepping
    // 9.
    const int Family = int(Info.CPU >> 8 & 0xF), Model = int(Info.CPU >> 4 & 0xF), Stepping = int(Info.CPU & 0xF);
    const QString Separator = DisplayListSeparator + QLatin1Char(' ');
    QString Text = Info.CPUBrand.isEmpty() ? ModelName(Info.CPUStr, Family, Model) : Info.CPUBrand;
    if (!Text.isEmpty())
        Text += Separator;
    return Text + QStringLiteral("Family: ") + IntToText(Family, ofDisplay) + Separator +
           QStringLiteral("Model: ") + IntToText(Model, ofDisplay) + Separator +
           QStringLiteral("Stepping: ") + IntToText(Stepping, ofDisplay) + Separator +
           QStringLiteral("Cores: ") + IntToText(Info.LogicalProcessorCount, ofDisplay);
}
