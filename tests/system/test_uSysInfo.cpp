// System information from fixture folders: the system's name, memory in 64 bits, the load
// from counter differences (also past the 32-bit range), the processor names.
#include "uOutputFormat.h"
#include "uSysInfo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Text in the layout of Linux's /proc and /etc files goes through the parsing functions, and the
// names, byte counts and loads that come out are compared. Most tests pass the text as a string,
// while the fixture test writes files below a temporary root and hands that root first to
// InitSysInfo and then to RefreshSysInfo. Loads are hundredths of a percent, so 6500 is 65 %. A
// load needs two readings, which is why the order of the Measure calls and of the two fixture
// calls matters. The naming tests fill a TSysInfo by hand and read it back as display text.
void WriteFile(const QString& Path, const QByteArray& Text)
{
    // Opening a QFile for writing does not create missing folders, so "etc" and "proc" have to
    // exist first.
    QDir().mkpath(QFileInfo(Path).path());
    QFile File(Path);
    // A fatal assertion leaves only this function: the calling test is marked as failed but runs
    // on.
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Text);
}

TEST(SysInfo, NamesTheSystemFromOsReleaseAndTheKernel)
{
    const struct {
        const char* OSRelease;
        const char* Release;
        const char* Expected;
    } Cases[] = {
        {"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n", "6.1.0-18-amd64",
         "Debian GNU/Linux 12 (bookworm), Linux 6.1.0"},
        {"NAME='Other'\n", "5.15", "Other, Linux 5.15.0"},
        {"", "6.8.0", "Linux 6.8.0"},
    };
    for (const auto& Case : Cases) {
        TSysInfo Info;
        Info.OS.Name = ReadOSReleaseName(Case.OSRelease);
        Info.OS.Kernel = "Linux";
        // Only the three numbers are shown: "6.1.0-18-amd64" gives 6.1.0, and the missing third
        // number of "5.15" counts as 0. An empty system name also drops its comma.
        ParseKernelRelease(Case.Release, Info.OS);
        EXPECT_EQ(OSNameText(Info), Case.Expected);
    }
}

TEST(SysInfo, ReadsMemoryInSixtyFourBits)
{
    const TMemoryStatus MS = ParseMemInfo("MemTotal:       67108864 kB\nMemFree:  1000 kB\n"
                                          "MemAvailable:   33554432 kB\nCommitLimit:    100000000 kB\n"
                                          "Committed_AS:   40000000 kB\n");
    // 67108864 kB is 2^26 * 2^10 = 2^36 bytes, or 64 * 2^30. The ull suffix keeps the shift itself
    // from overflowing an int.
    EXPECT_EQ(MS.TotalPhys, 64ull << 30);
    EXPECT_EQ(MS.AvailPhys, 32ull << 30);
    EXPECT_EQ(MS.TotalPageFile, 100000000ull * 1024);
    // What is available is the limit less what is committed: 100000000 - 40000000 = 60000000 kB.
    EXPECT_EQ(MS.AvailPageFile, 60000000ull * 1024);
}

TEST(SysInfo, LoadComesFromCounterDifferences)
{
    TCPULoadMeter Meter;
    // The first reading has nothing to be compared with, so it gives 0 and not the 20 % its own
    // counters would yield.
    EXPECT_EQ(Meter.Measure("cpu  100 0 100 800 0 0 0 0 0 0\ncpu0 1 2 3 4\n"), 0);
    // 1000 more ticks, 350 of them idle.
    EXPECT_EQ(Meter.Measure("cpu  600 0 250 1150 0 0 0 0 0 0\n"), 6500);
    // Counters far past 32 bits, as after weeks of idle time on many processors.
    EXPECT_EQ(Meter.Measure("cpu  500 0 350 9000000000 0 0 0 0 0 0\n"), 0);
    // Busy and idle ticks both grow by 1000, so half of the 2000 new ticks are load.
    EXPECT_EQ(Meter.Measure("cpu  1500 0 350 9000001000 0 0 0 0 0 0\n"), 5000);
    // Garbage and counters that went backwards keep the last figure.
    EXPECT_EQ(Meter.Measure("nonsense"), 5000);
    EXPECT_EQ(Meter.Measure("cpu  1 0 0 1 0 0 0 0\n"), 5000);
}

TEST(SysInfo, InitAndRefreshReadTheFixtureFolder)
{
    QTemporaryDir Root;
    WriteFile(Root.filePath("etc/os-release"), "PRETTY_NAME=\"Test OS 1\"\n");
    WriteFile(Root.filePath("proc/stat"), "cpu  0 0 0 100 0 0 0 0\n");
    WriteFile(Root.filePath("proc/meminfo"), "MemTotal: 2048 kB\nMemAvailable: 1024 kB\n");
    WriteFile(Root.filePath("proc/cpuinfo"), "processor\t: 0\nmodel name\t: Fixture CPU 9000\n");
    TSysInfo Info;
    InitSysInfo(Info, Root.path());
    // The fixture holds no kernel release, so the text after the comma is not fixed and only the
    // start is compared.
    EXPECT_TRUE(OSNameText(Info).startsWith("Test OS 1, "));
    EXPECT_TRUE(CPUNameText(Info).startsWith("Fixture CPU 9000" + DisplayListSeparator))
        << CPUNameText(Info).toStdString();
    EXPECT_EQ(Info.PerformanceFrequency, 1000000000u);
    EXPECT_GE(Info.LogicalProcessorCount, 1);
    // Against the counters InitSysInfo read, the total grows from 100 to 300 and idle from 100 to
    // 200: 100 busy ticks of 200 make 5000.
    WriteFile(Root.filePath("proc/stat"), "cpu  100 0 0 200 0 0 0 0\n");
    RefreshSysInfo(Info, Root.path());
    EXPECT_EQ(Info.CPUUsage, 5000);
    EXPECT_EQ(Info.MS.TotalPhys, 2048u * 1024);
    EXPECT_GE(Info.CPUFrequency, 0);
}

TEST(SysInfo, NamesProcessorsByVendorFamilyAndModel)
{
    SetDefaultDisplayFormats();
    // Set after the defaults, so that the expected texts hold whatever separator the defaults
    // bring.
    DisplayListSeparator = ",";
    const struct {
        const char* Vendor;
        // The hexadecimal digits are family, model and stepping: 0x6F0 is family 6, model 15,
        // stepping 0.
        std::uint32_t CPU;
        const char* Start;
    } Cases[] = {
        {"GenuineIntel", 0x6F0, "Intel Dual Core, Family: 6, Model: 15, Stepping: 0, Cores: 1"},
        {"GenuineIntel", 0x6A1, "Intel Pentium 4, "},
        {"AuthenticAMD", 0x580, "AMD K6-II, "},
        {"AuthenticAMD", 0xF00, "AMD Unknown, "},
        {"CentaurHauls", 0x600, "Centaur , "},
        {"SomeoneElse!", 0x600, "Unknown, "},
    };
    for (const auto& Case : Cases) {
        TSysInfo Info;
        Info.CPUStr = Case.Vendor;
        Info.CPU = Case.CPU;
        EXPECT_TRUE(CPUNameText(Info).startsWith(Case.Start)) << CPUNameText(Info).toStdString();
    }
}

TEST(SysInfo, AProcessorWithABrandIsNamedByIt)
{
    SetDefaultDisplayFormats();
    DisplayListSeparator = ",";
    TSysInfo Info;
    Info.CPUStr = "AuthenticAMD";
    Info.CPU = 0xF10;
    // A brand replaces the name worked out from vendor and family, but the numbers after it still
    // come from CPU.
    Info.CPUBrand = "AMD EPYC 7763 64-Core Processor";
    EXPECT_EQ(CPUNameText(Info), "AMD EPYC 7763 64-Core Processor, Family: 15, Model: 1, Stepping: 0, Cores: 1");

    const struct {
        const char* CPUInfo;
        const char* Name;
    } Cases[] = {
        {"processor\t: 0\nvendor_id\t: AuthenticAMD\nmodel name\t: AMD EPYC 7763 64-Core Processor\n"
         "processor\t: 1\nmodel name\t: second\n",
         "AMD EPYC 7763 64-Core Processor"},
        {"model name\t:   Intel(R) Core(TM)  i7-8650U CPU @ 1.90GHz  \n", "Intel(R) Core(TM) i7-8650U CPU @ 1.90GHz"},
        {"model name:\x01odd\x7f name\n", "odd name"},
        {"model name extra: not this\nmodel name:\n", ""},
        {"processor : 0\nCPU part : 0xd08\n", ""},
        {"", ""},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.CPUInfo);
        // The first line whose whole key is "model name" wins, so "model name extra" does not
        // count. Runs of blanks shrink to one, control characters do not reach the name, and a
        // missing or empty entry gives an empty name.
        EXPECT_EQ(ParseCPUModelName(QString::fromLatin1(Case.CPUInfo)), QLatin1String(Case.Name));
    }
}

} // namespace
