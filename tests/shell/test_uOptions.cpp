// Option tables and their values: the global table, defaults per kind, storage in the settings
// file with limits and legacy values, and tables that name an unknown kind.
#include "IniTestSupport.h"
#include "uDIniFile.h"
#include "uOptions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Must match the [Test] header that IniWith writes, or every load would find nothing and give
// defaults.
const QString Section = QStringLiteral("Test");

class OptionStorage : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Dir.isValid()); }
    // An ini file holding the given lines of the test section.
    std::unique_ptr<TDIniFile> IniWith(const QString& Lines)
    {
        // A new file name per call, so no case can read what an earlier one stored.
        const QString Name = Dir.filePath(QStringLiteral("t%1.ini").arg(++FCount));
        WriteFileBytes(Name, ("[Test]\n" + Lines + "\n").toUtf8());
        return std::make_unique<TDIniFile>(Name);
    }
    TParam Load(const TOption& Option, const QString& Lines)
    {
        auto Ini = IniWith(Lines);
        TParam Value;
        // The value starts at the option's default and the file is read over it, so a case shows
        // what the stored line changed.
        DefaultParam(Option, Value);
        // The flag is false for loading and true for saving. The spans treat the single option and
        // value as tables of one.
        RWOptionValues(std::span(&Option, 1), std::span(&Value, 1), false, Section, *Ini);
        return Value;
    }
    QTemporaryDir Dir;
    int FCount = 0;
};

TOption Opt(const char* Name, TVisualStyle Typ, int Default, int Min, int Max, const QString& DefaultStr = {})
{
    return {QLatin1String(Name), Typ, {}, Default, Min, Max, DefaultStr};
}

} // namespace

TEST(GlobalOptions, TableHasNamesKindsDefaultsAndLimits)
{
    struct Row {
        const char* Name;
        TVisualStyle Typ;
        int Default, Min, Max;
    };
    const Row Expected[] = {
        {"StartMenuIcon", vsCheck, 1, 0, 0},
        {"DesktopIcon", vsCheck, 1, 0, 0},
        {"QuickLaunchIcon", vsCheck, 1, 0, 0},
        {"RunAfterStartUp", vsCheck, 0, 0, 0},
        {"ShowSplashScreenWhenApplicationStarts", vsCheck, 1, 0, 0},
        {"WindowBackgroundTexture", vsCheck, 1, 0, 0},
        {"WindowBackgroundColor", vsColor, -16777201, INT32_MIN, INT32_MAX},
        {"AutomaticallyCheckForUpdate", vsCheck, 1, 0, 0},
        {"CheckForUpdateDaysPeriod", vsSpin, 14, 0, 365},
    };
    const TOptions& Options = GlobalOptions();
    // Fatal on purpose, as the loop below uses the same index for both tables.
    ASSERT_EQ(Options.size(), std::size(Expected));
    for (std::size_t I = 0; I < Options.size(); ++I) {
        SCOPED_TRACE(Expected[I].Name);
        EXPECT_EQ(Options[I].Name, QLatin1String(Expected[I].Name));
        EXPECT_EQ(Options[I].Typ, Expected[I].Typ);
        EXPECT_EQ(Options[I].Default, Expected[I].Default);
        EXPECT_EQ(Options[I].Minimum, Expected[I].Min);
        EXPECT_EQ(Options[I].Maximum, Expected[I].Max);
    }
    EXPECT_TRUE(GlobalBool(goDesktopIcon));
    EXPECT_FALSE(GlobalBool(goRunAfterStartUp));
    EXPECT_EQ(GlobalNum(goCheckForUpdateDaysPeriod), 14);
}

TEST(OptionDefaults, EachKindTakesAndRecognisesItsDefault)
{
    const TOption Options[] = {
        Opt("Check", vsCheck, 1, 0, 0),     Opt("Spin", vsSpin, 7, 0, 9),
        Opt("Float", vsFloat, 3, 0, 9),     Opt("Combo", vsCombo, 1, 0, 2, "a\tb\tc"),
        Opt("Text", vsString, 0, 0, 0, "x"), Opt("Lines", vsStrings, 0, 0, 0, "p\nq"),
        Opt("Time", vsTime, 1500, 0, 9000), Opt("Color", vsColor, 255, INT32_MIN, INT32_MAX),
    };
    for (const TOption& O : Options) {
        SCOPED_TRACE(O.Name.toStdString());
        TParam P;
        DefaultParam(O, P);
        EXPECT_TRUE(IsDefault(O, P));
        TParam Other = P;
        // Changes the member that holds the value for this kind. Touching another member might not
        // count as a difference.
        if (IsTextKind(O.Typ))
            Other.Str += u'!';
        else if (O.Typ == vsFloat)
            Other.Float += 0.5;
        else if (O.Typ == vsCheck)
            Other.Bool = 0;
        else
            Other.Num += 1;
        EXPECT_FALSE(IsDefault(O, Other));
    }
    TParam Check;
    DefaultParam(Opt("Check", vsCheck, 1, 0, 0), Check);
    EXPECT_EQ(Check.Bool, -1) << "a true check value has all bits set";
    // Compared by truth, not by number, so 4 equals a default of 1.
    Check.Bool = 4;
    EXPECT_TRUE(IsDefault(Opt("Check", vsCheck, 1, 0, 0), Check)) << "any non-zero value is true";
    TParam Button;
    // A button carries no value, so an untouched TParam counts as its default.
    EXPECT_TRUE(IsDefault(Opt("Button", vsButton, 0, 0, 0), Button));
}

TEST(OptionDefaults, UnknownKindRaisesWithItsMessage)
{
    const TOption Bad = Opt("Bad", TVisualStyle(11), 0, 0, 0);
    const TOption Worse = Opt("Worse", TVisualStyle(200), 0, 0, 0);
    // The casts make kinds the switch over known kinds can't handle. Both the filling and the
    // comparing of a default must raise instead of guessing.
    for (const TOption& O : {Bad, Worse}) {
        TParam P;
        try {
            DefaultParam(O, P);
            // Reached only if DefaultParam returned normally.
            ADD_FAILURE() << "no error";
        } catch (const EOptionError& E) {
            EXPECT_STREQ(E.what(), "Invalid option type.");
        }
        EXPECT_THROW(IsDefault(O, P), EOptionError);
    }
}

TEST_F(OptionStorage, LoadingHoldsValuesToTheKindAndLimits)
{
    struct Case {
        const char* Stored;
        TOption Option;
        int Expected;
    };
    const TOption Period = Opt("Period", vsSpin, 14, 0, 365);
    // The lowest bit of the stored number decides: 5 and -1 load as true, 2 as false. A missing
    // line gives the default.
    const TOption Check = Opt("Flag", vsCheck, 1, 0, 0);
    // Item numbers start at the minimum, so red is 10, green 11 and blue 12. Item names are
    // case-sensitive, so "Blue" falls back to the default 11. A stored number is accepted as well:
    // 13 is within the limits though no item has it, and 99 is held to 13.
    const TOption Combo = Opt("Combo", vsCombo, 11, 10, 13, "red\tgreen\tblue");
    // The limits apply at both ends: 1 becomes 50 and 99999 becomes 5000.
    const TOption Time = Opt("Time", vsTime, 100, 50, 5000);
    const Case Cases[] = {
        {"Period=400", Period, 365},     {"Period=-3", Period, 0},     {"Period=20", Period, 20},
        {"", Period, 14},                {"Flag=5", Check, 1},
        {"Flag=2", Check, 0},            {"Flag=-1", Check, 1},        {"", Check, 1},
        {"Combo=blue", Combo, 12},       {"Combo=red", Combo, 10},     {"Combo=Blue", Combo, 11},
        {"Combo=13", Combo, 13},         {"Combo=99", Combo, 13},      {"Combo=", Combo, 11},
        {"Time=1", Time, 50},            {"Time=99999", Time, 5000},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Stored);
        EXPECT_EQ(Load(C.Option, QLatin1String(C.Stored)).Num, C.Expected);
    }
}

TEST_F(OptionStorage, FloatThatDoesNotConvertKeepsTheDefaultAndOthersAreClamped)
{
    // 1e400 is too large for a double but still counts as a number, so it is held to the maximum
    // of 10. "nan" keeps the default 2, since comparing it with the limits could not bring it into
    // range.
    const TOption Float = Opt("Ratio", vsFloat, 2, -5, 10);
    const struct {
        const char* Stored;
        double Expected;
    } Cases[] = {
        {"Ratio=abc", 2}, {"Ratio=", 2}, {"Ratio=1e400", 10}, {"Ratio=nan", 2},
        {"Ratio=-7.5", -5}, {"Ratio=3.25", 3.25}, {"Ratio=11", 10},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Stored);
        TParam Value;
        // An exception is reported against this case, and the remaining ones still run.
        EXPECT_NO_THROW(Value = Load(Float, QLatin1String(C.Stored)));
        // Exact comparison is fine here, as all the expected values have an exact binary form.
        EXPECT_EQ(Value.Float, C.Expected);
    }
}

TEST_F(OptionStorage, TextKindsTakeTheirDefaultOrNothingWhenAbsent)
{
    EXPECT_EQ(Load(Opt("Name", vsString, 0, 0, 0, "dflt"), "").Str, "dflt");
    EXPECT_EQ(Load(Opt("Name", vsFilename, 0, 0, 0, "a.txt"), "Name=b.txt").Str, "b.txt");
    // Unlike the single-line kinds, this one ignores its default text when the key is absent.
    EXPECT_EQ(Load(Opt("Lines", vsStrings, 0, 0, 0, "not used"), "").Str, "")
        << "an absent multi-line text is empty";
}

TEST_F(OptionStorage, EveryKindSurvivesASaveAndALoad)
{
    // The assignments to Saved below go by position in this table, so an option inserted in the
    // middle shifts them. Position 4, the button, gets none because it has no value.
    const TOptions Options = {
        Opt("Check", vsCheck, 1, 0, 0),        Opt("Spin", vsSpin, 7, -9, 9),
        Opt("Float", vsFloat, 3, -100, 100),   Opt("Combo", vsCombo, 1, 1, 3, "a\tb\tc"),
        Opt("Button", vsButton, 0, 0, 0),      Opt("Text", vsString, 0, 0, 0, "x"),
        Opt("File", vsFilename, 0, 0, 0, "f"), Opt("Dir", vsDirectory, 0, 0, 0, "d"),
        Opt("Lines", vsStrings, 0, 0, 0, ""),  Opt("Time", vsTime, 10, 0, 100000),
        Opt("Color", vsColor, 0, INT32_MIN, INT32_MAX), Opt("Check2", vsCheck, 0, 0, 0),
    };
    TOptionParams Saved(Options.size());
    DefaultParams(Options, Saved);
    Saved[0].Bool = 0;
    Saved[1].Num = -4;
    Saved[2].Float = -12.375;
    // Has an exact binary form, so a difference after the round trip would come from storing it,
    // not from rounding.
    Saved[3].Num = 3;
    // The value contains the character that separates key and value in an ini line.
    Saved[5].Str = "with = sign";
    Saved[6].Str = "/tmp/a b";
    Saved[7].Str = "/tmp";
    // An ini value takes one line, so the line break must be encoded, and a backslash in the text
    // must not be mistaken for part of that encoding.
    Saved[8].Str = "first\nsecond\\third";
    Saved[9].Num = 65432;
    Saved[10].Num = -16777201;
    Saved[11].Bool = 2;  // true, though its lowest bit is clear
    auto Ini = IniWith("");
    // A true check has to be written in a form whose lowest bit is set. Storing the raw 2 would
    // load as false.
    RWOptionValues(Options, Saved, true, Section, *Ini);
    // Must come before Reread is opened, which takes its content from the file on disk and not
    // from Ini's memory.
    ASSERT_TRUE(Ini->Save());
    // Saved number 3 with a minimum of 1 is the third item, "c".
    EXPECT_EQ(Ini->ReadString(Section, "Combo", ""), "c") << "a combo is stored by its item";
    EXPECT_FALSE(Ini->ValueExists(Section, "Button"));
    TDIniFile Reread(Ini->FileName());
    TOptionParams Loaded(Options.size());
    // The defaults differ from what was saved, apart from the button, so a value that fails to
    // load shows as a difference.
    DefaultParams(Options, Loaded);
    RWOptionValues(Options, Loaded, false, Section, Reread);
    for (std::size_t I = 0; I < Options.size(); ++I) {
        SCOPED_TRACE(Options[I].Name.toStdString());
        // Compares by the option's kind, so a check saved as 2 matches any other true value.
        EXPECT_FALSE(ParamDiffers(Options[I], Saved[I], Loaded[I]));
    }
}

TEST_F(OptionStorage, UnknownKindRaisesWithItsMessage)
{
    const TOption Bad = Opt("Bad", vsUnknown, 0, 0, 0);
    TParam Value;
    auto Ini = IniWith("Bad=1");
    // DefaultParam is left out because it would raise its own, different message first. Loading
    // and saving must each refuse the kind by themselves.
    for (bool Save : {false, true}) {
        try {
            RWOptionValues(std::span(&Bad, 1), std::span(&Value, 1), Save, Section, *Ini);
            ADD_FAILURE() << "no error";
        } catch (const EOptionError& E) {
            EXPECT_STREQ(E.what(), "Invalid option visual style.");
        }
    }
}
