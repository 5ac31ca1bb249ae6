// The operating system, the processor, memory and processor load, read from the kernel's
// files (/proc), the processor identification instruction, uname and /etc/os-release.
#pragma once

#include <QString>
#include <cstdint>

// Memory figures in bytes (64-bit). The page file of the commit charge is the kernel's commit
// limit; what is available of it is the limit less what is committed.
struct TMemoryStatus {
    std::uint64_t TotalPhys = 0;
    std::uint64_t AvailPhys = 0;
    std::uint64_t TotalPageFile = 0;
    std::uint64_t AvailPageFile = 0;
};

struct TOSVersion {
    QString Name;     // the distribution's PRETTY_NAME, e.g. Debian GNU/Linux 12 (bookworm)
    QString Kernel;   // uname's system name, e.g. Linux
    QString Release;  // the kernel's version numbers, e.g. 6.1.0
    int Major = 0;
    int Minor = 0;
    int Build = 0;
};

struct TSysInfo {
    std::uint32_t CPU = 0;
    std::uint32_t CPU2 = 0;
    QString CPUStr = QString(12, QLatin1Char(' '));
    // The processor's own name: the kernel's "model name", else the identification's brand
    // string; empty when neither gives one.
    QString CPUBrand;
    std::int32_t LogicalProcessorCount = 1;
    std::int64_t CPUFrequency = 0;
    std::int64_t CPUPower = 0;
    std::uint32_t PerformanceFrequency = 0;
    std::int32_t CPUUsage = 0;
    TMemoryStatus MS;
    TOSVersion OS;
};

extern TSysInfo SysInfo;
// Found at start-up: the load comes from the kernel's counters, and windows can take shapes.
extern bool IsWinNT;
extern bool WindowRegions;

// Reads the system, the processor and the clock frequency, and takes the first load figure
// as the baseline. Root is the file-system root the kernel's files are read under.
void InitSysInfo(TSysInfo& Info, const QString& Root = QStringLiteral("/"));
// Memory, processor load and the speed measurement.
void RefreshSysInfo(TSysInfo& Info, const QString& Root = QStringLiteral("/"));

// "Debian GNU/Linux 12 (bookworm), Linux 6.1.0".
QString OSNameText(const TSysInfo& Info);
// The processor's name (its brand, else a name by vendor, family and model), then family, model,
// stepping and cores.
QString CPUNameText(const TSysInfo& Info);

// Parsers of the kernel's and the distribution's files, also used on fixture folders.
QString ReadOSReleaseName(const QString& OSReleaseText);
TMemoryStatus ParseMemInfo(const QString& MemInfoText);
// The first "model name" of /proc/cpuinfo, blanks simplified and without control characters;
// empty when there is none.
QString ParseCPUModelName(const QString& CPUInfoText);
// The numeric start of a kernel release: "6.1.0-18-amd64" gives 6, 1 and 0.
void ParseKernelRelease(const QString& Release, TOSVersion& OS);

// Processor load in hundredths of a per cent from the differences of /proc/stat's first line
// between two readings, in 64 bits. The first reading gives 0.
class TCPULoadMeter {
public:
    std::int32_t Measure(const QString& StatText);

private:
    bool FHasPrevious = false;
    std::uint64_t FPreviousTotal = 0;
    std::uint64_t FPreviousIdle = 0;
    std::int32_t FLoad = 0;
};

// The load now, when at least MinInterval program-clock counts passed since the last reading;
// else the last figure.
std::int32_t GetCPUUsage(std::int64_t MinInterval, const QString& Root = QStringLiteral("/"));
// Times a fixed loop against the time-stamp counter at normal priority; 0 where there is no
// counter or after a failure.
void MeasureCPUSpeed(TSysInfo& Info);
// The loop's buffer holds 2^K words (K 1 … 28; 14 at start). It is allocated here, once per
// size, not on every measurement; a size that cannot be allocated ends the measurements.
void SetSpeedBufferSize(int K);
