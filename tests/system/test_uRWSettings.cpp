// Read-or-write round trips through the in-memory settings.
#include "uMemorySettings.h"

#include <gtest/gtest.h>

// The last argument chooses the direction: false reads and true writes. A missing key leaves the
// variable alone, so callers set their default before reading.
TEST(MemorySettings, ReadingAMissingKeyKeepsTheCurrentValue)
{
    TMemorySettings Settings;
    int Number = 7;
    QString Text = "keep";
    Settings.RWNum("S", "N", Number, false);
    Settings.RWString("S", "T", Text, false);
    EXPECT_EQ(Number, 7);
    EXPECT_EQ(Text, "keep");
}

TEST(MemorySettings, FunctionFormsSaveTheSaveValueAndReadWithTheDefault)
{
    TMemorySettings Settings;
    EXPECT_EQ(Settings.RWStringF("Options", "Alpha", "45", "30", false), "30");
    EXPECT_EQ(Settings.RWStringF("Options", "Alpha", "45", "30", true), "45");
    // When reading, the save value "x" is ignored and the stored "45" wins over the default.
    EXPECT_EQ(Settings.RWStringF("Options", "Alpha", "x", "30", false), "45");
    EXPECT_EQ(Settings.RWSGF("Options", "View", 2, 0, true), 2);
    EXPECT_EQ(Settings.RWSGF("Options", "View", 9, 0, false), 2);
    EXPECT_FALSE(Settings.RWBGF("Options", "Results", false, true, true));
    // A stored false has to be told apart from a missing key, which would give the default true.
    EXPECT_FALSE(Settings.RWBGF("Options", "Results", true, true, false));
}

// The number is an index into Names, and the name is what gets stored: 1 is written as
// "dmFitWidth".
TEST(MemorySettings, EnumerationsAreStoredByNameAndUnknownNamesLeaveTheValue)
{
    TMemorySettings Settings;
    const QStringList Names = {"dmNormal", "dmFitWidth", "dmCustom"};
    int Mode = 1;
    Settings.RWEnum("V", "DisplayMode", Names, Mode, true);
    EXPECT_EQ(Settings.ReadRaw("V", "DisplayMode"), "dmFitWidth");
    // Changing the value first shows that the 1 afterwards comes from the settings.
    Mode = 0;
    Settings.RWEnum("V", "DisplayMode", Names, Mode, false);
    EXPECT_EQ(Mode, 1);

    // The enumeration form writes names from its list, so an unknown one has to be planted as
    // plain text.
    QString Bad = "dmNothing";
    Settings.RWString("V", "DisplayMode", Bad, true);
    Settings.RWEnum("V", "DisplayMode", Names, Mode, false);
    EXPECT_EQ(Mode, 1);
}

TEST(MemorySettings, ExtendedValuesRoundTrip)
{
    TMemorySettings Settings;
    // 4.25 is exact in binary, so the comparison can demand equality.
    long double Zoom = 4.25L;
    Settings.RWNum("V", "Zoom", Zoom, true);
    Zoom = 1;
    Settings.RWNum("V", "Zoom", Zoom, false);
    EXPECT_EQ(Zoom, 4.25L);
}

TEST(MemorySettings, EraseSectionRemovesOnlyThatSection)
{
    TMemorySettings Settings;
    int Value = 1;
    Settings.RWNum("Grid", "A", Value, true);
    Settings.RWNum("Grid", "B", Value, true);
    // "GridX" starts with the erased name, so erasing by a bare prefix would remove it too.
    Settings.RWNum("GridX", "A", Value, true);
    Settings.EraseSection("Grid");
    EXPECT_FALSE(Settings.ValueExists("Grid", "A"));
    EXPECT_FALSE(Settings.ValueExists("Grid", "B"));
    EXPECT_TRUE(Settings.ValueExists("GridX", "A"));
}
