// The program's identity and its run statistics.
#include "uProjectInfo.h"
#include "uProjectVersion.h"

#include "IniTestSupport.h"
#include "uDIniFile.h"
#include "uFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ProjectInfo, MissingEntriesAndVersionsFollowTheirRules)
{
    // With no entries at all, just two names have a fallback; the others must give an empty text.
    const TProjectInfo Empty({}, "/opt/corvane/bin/Corvane.bin");
    for (int I = 0; I < ProjectInfoNameCount; ++I) {
        const auto Name = TProjectInfoName(I);
        SCOPED_TRACE(ProjectInfoKey(Name).toStdString());
        EXPECT_EQ(Empty.GetProjectInfo(Name),
                  Name == piCompanyName ? "Velmor" : Name == piInternalName ? "Corvane" : "");
    }
    // The file version entry holds only its last number and is appended to the product version:
    // "1, 0" becomes 1.0, and with 47 it gives 1.0.47.
    const TProjectInfo Build({{"FileVersion", "47"}, {"ProductVersion", "1, 0"}}, "x");
    EXPECT_EQ(Build.GetProjectInfo(piFileVersion), "1.0.47");
    EXPECT_EQ(Build.GetProjectInfo(piProductVersion), "1.0");
}

TEST(ProjectInfo, TheProgramNamesItselfAsBuilt)
{
    EXPECT_EQ(GetProjectInfo(piCompanyName), "Corvane Project");
    EXPECT_EQ(GetProjectInfo(piProductName), "Corvane");
    EXPECT_EQ(GetProjectInfo(piInternalName), "Corvane");
    EXPECT_TRUE(GetProjectInfo(piWeb).startsWith("https://"));
    EXPECT_EQ(GetProjectInfo(piFileVersion).count('.'), 2);
    EXPECT_EQ(ProjectInfoKey(piEMail), "EMail");
}

namespace {

class Statistics : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    QString Path = Dir.filePath("Corvane.ini");
    int64_t Now = 0;
    // Reads Now through this at each call, so a test moves time by assigning Now, in milliseconds.
    TMsClock Clock = [this] { return Now; };
};

} // namespace

TEST_F(Statistics, TwoRunsAddTheirCountAndTime)
{
    // Each pass stands for one run of the program. Stats and Ini are new each time, so the totals
    // can reach the second pass only through the file.
    for (int Run = 1; Run <= 2; ++Run) {
        TRunStatistics Stats(Clock);
        TDIniFile Ini(Path);
        Stats.RWStatistics(&Ini, false);
        EXPECT_EQ(Stats.RunCount(), uint32_t(Run));
        // Right after loading, the time is that of the earlier runs alone: 0 in the first pass,
        // 600000 in the second, whose own clock starts at Now = 600000.
        EXPECT_EQ(Stats.RunTime(), (Run - 1) * 600000);
        Now += 600000;
        Stats.RWStatistics(&Ini, true);
    }
    TDIniFile Ini(Path);
    EXPECT_EQ(Ini.ReadNum("Statistics", "RunTime", int64_t(0)), 1200000);
    EXPECT_EQ(Ini.ReadString("Statistics", "Version", ""), GetProjectInfo(piProductVersion));
}

TEST_F(Statistics, TimeBeyondFortyNineDaysDoesNotWrap)
{
    TRunStatistics Stats(Clock);
    // 50 days are 4320000000 ms, above the 4294967296 values of 32 bits; a wrapped counter would
    // store 25032704.
    Now = 50LL * 24 * 3600 * 1000;
    TDIniFile Ini(Path);
    Stats.RWStatistics(&Ini, true);
    EXPECT_EQ(Ini.ReadNum("Statistics", "RunTime", int64_t(0)), 4320000000);
}

TEST_F(Statistics, AReloadDoesNotCountTheRunAgain)
{
    WriteFileBytes(Path, "[Statistics]\nRunCount=4\nRunTime=100\n");
    TRunStatistics Stats(Clock);
    TDIniFile Ini(Path);
    Stats.RWStatistics(&Ini, false);
    // The first load turns the stored 4 into 5. The second must neither count again nor add the
    // stored 100 ms twice.
    Stats.RWStatistics(&Ini, false);
    EXPECT_EQ(Stats.RunCount(), 5u);
    EXPECT_EQ(Stats.RunTime(), 100);
}

TEST_F(Statistics, FileCountersAddTheEarlierRunsTotals)
{
    WriteFileBytes(Path, "[Statistics]\nReadCount=10\nReadBytes=1000\nWriteCount=20\nWriteBytes=2000\n");
    TRunStatistics Stats(Clock);
    TDIniFile Ini(Path);
    ASSERT_TRUE(Ini.SectionExists("Statistics"));
    // The counters are global to the process and may already have moved, so the test compares
    // differences. The snapshot follows the first use of Ini, which keeps anything that use
    // counted out of the difference.
    const uint32_t Reads = ReadCount;
    const uint64_t Written = WriteBytes;
    Stats.RWStatistics(&Ini, false);
    EXPECT_EQ(ReadCount.load(), Reads + 10);
    EXPECT_EQ(WriteBytes.load(), Written + 2000);
    Stats.RWStatistics(&Ini, true);
    EXPECT_EQ(Ini.ReadNum("Statistics", "WriteCount", int64_t(0)), int64_t(WriteCount.load()));
}
