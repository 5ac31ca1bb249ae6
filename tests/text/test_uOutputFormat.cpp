// Number, size, duration, date and time texts in the fixed and the display formats. Every test
// sets the display settings itself, so none depends on the machine's locale.
#include "uOutputFormat.h"

#include "uTranslateHook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Checks how integers, reals, byte sizes, durations, dates and times become text, mostly by
// running tables of inputs and expected texts through the conversion functions. In these tests
// ofIO writes plain figures, ofFixed adds comma groups, and ofDisplay follows the global Display
// settings. Because those settings are shared by the whole program, the fixture restores the
// defaults before and after each test, and a test changes only what it needs.
const QChar NoBreakSpace(0x00A0);

class OutputFormat : public ::testing::Test {
protected:
    void SetUp() override { SetDefaultDisplayFormats(); }
    // Restoring here as well keeps changed globals from reaching other suites that run later in
    // the same process.
    void TearDown() override { SetDefaultDisplayFormats(); }

    // Decimal comma, no-break space between thousands, leading zero.
    static void UseCommaLocale()
    {
        // Group sizes and the negative sign keep the defaults from SetUp.
        DisplayDecimalSeparator = ",";
        DisplayThousandSeparator = NoBreakSpace;
        DisplayLeadingZero = 1;
    }
};

struct TIntCase {
    int64_t Value;
    // Counts how many of the last digits of Value stand after the point. A negative count also
    // drops trailing zeros, and the point if nothing is left: 12340 with -2 gives 123.4, 12300
    // gives 123.
    int32_t FractionDigits;
    TOutputFormat Format;
    QString Expected;
};

void CheckInts(std::initializer_list<TIntCase> Cases)
{
    for (const TIntCase& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.Value << " / " << Case.FractionDigits << " in " << Case.Format);
        EXPECT_EQ(Int64ToText(Case.Value, Case.FractionDigits, Case.Format), Case.Expected);
    }
}

} // namespace

TEST_F(OutputFormat, IntegersInTheFixedFormats)
{
    // Fraction groups are counted from the point: 1234567891 with 7 digits splits into 123 and
    // 4567891, written 456,789,1. INT64_MIN and INT64_MAX give the range text, while their
    // neighbours INT64_MIN + 1 and INT64_MAX - 1 are still written. A digit count of INT32_MIN
    // ends at 255 places, here 254 zeros and the 7.
    CheckInts({
        {12345, 2, ofIO, "123.45"},
        {12340, -2, ofIO, "123.4"},
        {12300, -2, ofIO, "123"},
        {5, 3, ofIO, "0.005"},
        {0, 2, ofIO, "0.00"},
        {0, -2, ofIO, "0"},
        {0, 0, ofFixed, "0"},
        {-5, 3, ofIO, "-0.005"},
        {-1234567, 0, ofIO, "-1234567"},
        {1234567, 0, ofFixed, "1,234,567"},
        {123, 0, ofFixed, "123"},
        {1234567891, 7, ofFixed, "123.456,789,1"},
        {-1234567, -2, ofFixed, "-12,345.67"},
        {INT64_MIN, 0, ofIO, "Out of 64-bit range"},
        {INT64_MAX, 2, ofFixed, "Out of 64-bit range"},
        {INT64_MIN + 1, 0, ofFixed, "-9,223,372,036,854,775,807"},
        {INT64_MAX - 1, -18, ofIO, "9.223372036854775806"},
        {7, INT32_MIN, ofIO, "0." + QString(254, u'0') + "7"},
    });
    EXPECT_EQ(IntToText(-42, ofIO), "-42");
    // The lowest 32-bit value is an ordinary number here, as the range text belongs to the 64-bit
    // limits.
    EXPECT_EQ(IntToText(INT32_MIN, 0, ofFixed), "-2,147,483,648");
}

TEST_F(OutputFormat, IntegersInTheDisplayFormat)
{
    UseCommaLocale();
    CheckInts({
        {1234567, 2, ofDisplay, "12" + QString(NoBreakSpace) + "345,67"},
        {-1234, 0, ofDisplay, "-1" + QString(NoBreakSpace) + "234"},
        {5, 2, ofDisplay, "0,05"},
    });
    // Without the leading zero, 0 still shows as "0" when no fraction follows. With groups of four
    // before the separator and two after it, 12345678901 with 5 digits splits into 123456 and
    // 78901, written as 12 3456 and 78 90 1.
    DisplayLeadingZero = 0;
    DisplayFractionGroupSize = 2;
    DisplayGroupSize = 4;
    CheckInts({
        {5, 2, ofDisplay, ",05"},
        {0, 0, ofDisplay, "0"},
        {0, 2, ofDisplay, ",00"},
        {12345678901, 5, ofDisplay, "12" + QString(NoBreakSpace) + "3456,78" + QString(NoBreakSpace) + "90" +
                                        QString(NoBreakSpace) + "1"},
    });
}

TEST_F(OutputFormat, ThousandSeparatorsCanBeSwitchedOff)
{
    UseThousandSeparator = false;
    CheckInts({{1234567, 0, ofFixed, "1234567"}, {1234567, 3, ofFixed, "1234.567"}, {1234567, 0, ofDisplay, "1234567"}});
}

TEST_F(OutputFormat, NegativeSignPlacement)
{
    // A sign other than "-" shows which texts take it from the settings: ofFixed keeps "-"
    // whatever the sign and mode are.
    DisplayNegativeSign = "~";
    // Mode 0 uses parentheses and no sign at all. Mode 9 lies outside 0 to 4 and gives the same
    // text as mode 1.
    const std::pair<uint8_t, const char*> Modes[] = {{0, "(1.5)"}, {1, "~1.5"}, {2, "~ 1.5"}, {3, "1.5~"}, {4, "1.5 ~"}, {9, "~1.5"}};
    for (const auto& [Mode, Expected] : Modes) {
        SCOPED_TRACE(int(Mode));
        DisplayNegativeFormat = Mode;
        EXPECT_EQ(AddNegativeSign("1.5", ofDisplay), Expected);
        EXPECT_EQ(AddNegativeSign("1.5", ofFixed), "-1.5");
    }
    DisplayNegativeFormat = 0;
    EXPECT_EQ(Int64ToText(-1234, 0, ofDisplay), "(1,234)");
    EXPECT_EQ(RealToText(-2.5, ofDisplay), "(2.5)");
    EXPECT_EQ(RealToText(-2.5, ofIO), "-2.5");
}

TEST_F(OutputFormat, OtherBases)
{
    NumericBase = 16;
    EXPECT_EQ(IntToText(255, ofIO), "FF");
    // The sign is written before the digits of the magnitude, so -255 is -FF and not a two's
    // complement pattern.
    EXPECT_EQ(IntToText(-255, ofIO), "-FF");
    EXPECT_EQ(MaskedIntToText("00000000", 255), "000000FF");
    // Fraction digits are counted in the current base: the last two hexadecimal digits of 0x1234
    // go after the point.
    EXPECT_EQ(IntToText(0x1234, 2, ofIO), "12.34");
    NumericBase = 36;
    EXPECT_EQ(IntToText(35, ofIO), "Z");
    NumericBase = 2;
    EXPECT_EQ(IntToText(5, ofFixed), "101");
    // Groups of three apply to binary digits too: 64 is 1000000, written 1,000,000.
    EXPECT_EQ(IntToText(64, ofFixed), "1,000,000");
    NumericBase = 1; // outside 2 … 36: taken as 10
    EXPECT_EQ(IntToText(1234, ofFixed), "1,234");
}

TEST_F(OutputFormat, RealToTextWritesTheShortestFixedPointText)
{
    // The fraction ends at 17 places: 1/3 shows seventeen threes, 1e-17 just fits and 1e-30
    // becomes 0. Infinity, NaN and 1e19, which is above the 64-bit limit of about 9.22e18, give
    // the range text.
    const struct {
        long double Value;
        TOutputFormat Format;
        QString Expected;
    } Cases[] = {
        {0.1, ofIO, "0.1"},
        {2.5, ofIO, "2.5"},
        {1000, ofIO, "1000"},
        {1000, ofFixed, "1,000"},
        {1000, ofDisplay, "1,000"},
        {1.0L / 3, ofIO, "0." + QString(17, u'3')},
        {-0.5, ofIO, "-0.5"},
        {0, ofIO, "0"},
        {1e-30, ofIO, "0"},
        {1e-17, ofIO, "0.00000000000000001"},
        {123456789012345678.0L, ofIO, "123456789012345678"},
        {-1234.0625, ofFixed, "-1,234.062,5"},
        {1e19, ofIO, "Out of 64-bit range"},
        {-1e19, ofIO, "Out of 64-bit range"},
        {std::numeric_limits<long double>::quiet_NaN(), ofIO, "Out of 64-bit range"},
        {std::numeric_limits<long double>::infinity(), ofDisplay, "Out of 64-bit range"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Expected.toStdString());
        EXPECT_EQ(RealToText(Case.Value, Case.Format), Case.Expected);
    }
}

TEST_F(OutputFormat, RealToTextInACommaLocale)
{
    UseCommaLocale();
    EXPECT_EQ(RealToText(1234.5, ofDisplay), "1" + QString(NoBreakSpace) + "234,5");
    EXPECT_EQ(RealToText(1000, ofDisplay), "1" + QString(NoBreakSpace) + "000");
    EXPECT_EQ(RealToText(0.25, ofDisplay), "0,25");
    DisplayLeadingZero = 0;
    EXPECT_EQ(RealToText(0.25, ofDisplay), ",25");
    DisplayNegativeFormat = 3;
    // Both settings act together: the zero before the separator is dropped and mode 3 puts the
    // sign last.
    EXPECT_EQ(RealToText(-0.5, ofDisplay), ",5-");
}

TEST_F(OutputFormat, MaskedIntegers)
{
    const struct {
        // The mask fixes the number of digit places, and higher digits are cut off: "00" shows 123
        // as 23. A 0 place writes a zero where the number has no digit, a # place writes a blank,
        // and a comma before the first digit turns blank too, so 12 in "#,##0" has three blanks in
        // front. After the point, # also blanks trailing zeros: 150 in "#.##" is "1.5 ".
        const char* Mask;
        // The sign shows only if the mask has a place for it: "00" writes -5 as 05. A + place
        // shows either sign, a - place leaves a blank for positive values. The x in "0x0" writes
        // nothing.
        int64_t Value;
        const char* Expected;
    } Cases[] = {
        {"00", 5, "05"},        {"0000", 2011, "2011"},  {"00", 123, "23"},      {"00", -5, "05"},
        {"#,##0", 1234567, "4,567"}, {"#,##0", 12, "   12"}, {"##0.00", 5, "  0.05"}, {"#.##", 150, "1.5 "},
        {"#.##", 5, " .05"},    {"#.##", 0, "    "},    {"+0", -3, "-3"},       {"+0", 3, "+3"},
        {"-0", 3, " 3"},        {"0x0", 5, "05"},        {"#", 0, " "},          {"", 7, ""},
        {"00", INT64_MIN, "Out of 64-bit range"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.Mask << " with " << Case.Value);
        EXPECT_EQ(MaskedIntToText(Case.Mask, Case.Value), Case.Expected);
    }
}

TEST_F(OutputFormat, ByteSizes)
{
    // One place is kept, rounded, and a zero there is dropped: 15660 / 1024 is 15.29, shown as
    // 15.3. The unit is chosen before rounding, so 1048575 reads 1024 KiB and not 1 MiB. INT64_MIN
    // matters because its magnitude does not fit in int64_t.
    const std::pair<int64_t, const char*> Cases[] = {
        {0, "0 bytes"},
        {1, "1 byte"},
        {-1, "-1 byte"},
        {1023, "1023 bytes"},
        {1024, "1 KiB"},
        {1536, "1.5 KiB"},
        {10239, "10 KiB"},
        {10240, "10 KiB"},
        {15 * 1024 + 300, "15.3 KiB"},
        {1048575, "1024 KiB"},
        {1048576, "1 MiB"},
        {-2048, "-2 KiB"},
        {int64_t(5) << 30, "5 GiB"},
        {int64_t(3) << 40, "3 TiB"},
        {int64_t(5) << 50, "5 PiB"},
        {int64_t(500) << 50, "500 PiB"},
        {int64_t(1) << 60, "1 EiB"},
        {INT64_MAX, "8 EiB"},
        {INT64_MIN, "-8 EiB"},
    };
    for (const auto& [Size, Expected] : Cases) {
        SCOPED_TRACE(Size);
        EXPECT_EQ(ByteSizeToText(Size, ofIO), Expected);
    }
    UseCommaLocale();
    EXPECT_EQ(ByteSizeToText(1536, ofDisplay), "1,5 KiB");
    EXPECT_EQ(ByteSizeToText(1000, ofDisplay), "1" + QString(NoBreakSpace) + "000 bytes");
}

TEST_F(OutputFormat, SplitDurationCapsAt999Hours)
{
    const struct {
        // The sign is dropped, so -61000 gives 1 minute 1 second. Values up to 4294967294999 are
        // split exactly, even with more than 999 hours; one millisecond more gives the cap of
        // 999:59:59.999.
        int64_t Value;
        TDuration Expected;
    } Cases[] = {
        {3723004, {1, 2, 3, 4}},
        {-61000, {0, 1, 1, 0}},
        {4294967294999, {1193046, 28, 14, 999}},
        {4294967295000, {999, 59, 59, 999}},
        {INT64_MIN, {999, 59, 59, 999}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Value);
        const TDuration D = SplitDuration(Case.Value);
        EXPECT_EQ(D.Hours, Case.Expected.Hours);
        EXPECT_EQ(D.Minutes, Case.Expected.Minutes);
        EXPECT_EQ(D.Seconds, Case.Expected.Seconds);
        EXPECT_EQ(D.Milliseconds, Case.Expected.Milliseconds);
    }
}

TEST_F(OutputFormat, DurationsInTheFixedFormat)
{
    constexpr int64_t Day = MsPerDay;
    const struct {
        // Styles 0 and 1 leave out leading units until the value needs them: 59999 is 59 and 60000
        // is 1:00 in style 0. Style 4 puts years of 365 days, weeks and days in front and omits
        // those that are zero. Places are cut, not rounded, so 1005 with 2 places ends in .00. A
        // negative precision drops trailing zeros after that cut.
        int Style, Precision;
        // Padding fills styles 1 and 2 with blanks to eight characters. It also keeps the places
        // of a negative precision while the milliseconds are not zero: 1005 with -2 ends in .00,
        // but 1000 with -3 has no fraction.
        bool Padded;
        int64_t Value;
        const char* Expected;
    } Cases[] = {
        {3, 0, false, 3723000, "01:02:03"},
        {1, 1, false, 83500, "1:23.5"},
        {0, -3, false, 5250, "5.25"},
        {0, 0, false, 59999, "59"},
        {0, 0, false, 60000, "1:00"},
        {1, 0, true, 83000, "    1:23"},
        {1, 0, false, 3723000, "1:02:03"},
        {1, 0, true, 3723000, " 1:02:03"},
        {2, 0, false, 83000, "0:01:23"},
        {2, 0, true, 83000, " 0:01:23"},
        {3, 0, false, 360000000, "100:00:00"},
        {3, 3, false, 1005, "00:00:01.005"},
        {3, 2, false, 1005, "00:00:01.00"},
        {3, -2, false, 1005, "00:00:01"},
        {3, -2, true, 1005, "00:00:01.00"},
        {3, -3, true, 1000, "00:00:01"},
        {3, -3, false, 1500, "00:00:01.5"},
        {3, -1, false, 1050, "00:00:01"},
        {3, 0, false, -3723000, "-01:02:03"},
        {4, 0, false, 90061000, "1 day; 1:01:01"},
        {4, 0, false, 365 * Day + 8 * Day + 3600000, "1 year; 1 week; 1 day; 1:00:00"},
        {4, 0, false, 2 * 365 * Day + 14 * Day, "2 years; 2 weeks; 0:00:00"},
        {4, 0, false, 59000, "0:00:59"},
        {3, 3, false, 5000000000000, "999:59:59.999"},
        {7, 9, false, 1005, "0:00:01.005"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Expected);
        EXPECT_EQ(DurationToText(Case.Style, Case.Precision, Case.Padded, Case.Value, ofIO), Case.Expected);
    }
}

TEST_F(OutputFormat, DurationsInTheDisplayFormatAreTranslated)
{
    DisplayTimeSeparator = ".";
    DisplayDecimalSeparator = ",";
    DisplayListSeparator = ";";
    // The display list separator is written without the blank that follows it in the fixed format.
    EXPECT_EQ(DurationToText(4, 1, false, 90061500, ofDisplay), "1 day;1.01.01,5");
    // The handler receives the bare word "days", without the number, and it is asked for ofIO
    // texts too.
    SetTranslateHandler([](const QString& Line) { return Line == "days" ? QString("Tage") : Line; });
    EXPECT_EQ(DurationToText(4, 0, false, 2 * MsPerDay, ofIO), "2 Tage; 0:00:00");
    // The handler is global and SetTranslateHandler is the only way it is changed here, so it is
    // removed before the next test.
    SetTranslateHandler(nullptr);
}

TEST_F(OutputFormat, DatesAndTimesInTheFixedFormat)
{
    const TDateTime NewYearsEve = QDateToDateTime(QDate(2011, 12, 31));
    EXPECT_EQ(YMDToText(2011, 12, 31), "2011-12-31");
    EXPECT_EQ(YMDToText(5, 1, 2), "0005-01-02");
    // The value 0 stands for no date and gives an empty text, while 0.5 lies on day zero,
    // 1899-12-30, and shows only its time in the combined text. The fraction counts forward from
    // midnight even for negative values: -1.25 is 06:00 on the day before day zero. A value 8.64
    // microseconds short of midnight rounds up, and the carry must reach the date, here even the
    // year.
    const struct {
        TDateTime Value;
        const char* Date;
        const char* DateTime;
    } Cases[] = {
        {0, "", ""},
        {NewYearsEve, "2011-12-31", "2011-12-31 00:00:00"},
        {NewYearsEve + 0.75, "2011-12-31", "2011-12-31 18:00:00"},
        {NewYearsEve + 0.9999999999, "2012-01-01", "2012-01-01 00:00:00"},
        {0.5, "1899-12-30", "12:00:00"},
        {-1.25, "1899-12-29", "1899-12-29 06:00:00"},
        {std::nan(""), "unknown", "unknown"},
        {1e10, "unknown", "unknown"},
        {-1e10, "unknown", "unknown"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Date);
        EXPECT_EQ(DateToText(ofIO, Case.Value), Case.Date);
        EXPECT_EQ(DateTimeToText(0, ofIO, Case.Value), Case.DateTime);
    }
    EXPECT_EQ(TimeToText(3, ofIO, 0.5 + 1.5 / 86400), "12:00:01.500");
    EXPECT_EQ(TimeToText(-3, ofFixed, NewYearsEve + 0.5), "12:00:00");
    // Unlike the date text, the time text of 0 is not empty: it is midnight.
    EXPECT_EQ(TimeToText(0, ofIO, 0), "00:00:00");
}

TEST_F(OutputFormat, DatesAndTimesInTheDisplayFormatFollowTheLocale)
{
    const TDateTime Moment = QDateToDateTime(QDate(2011, 12, 31)) + QTimeToDateTime(QTime(13, 4, 5));
    // The expected texts rest on Qt's short formats for the locale, including the two-digit year
    // and the 12-hour clock with PM.
    DisplayLocale = QLocale(QLocale::German, QLocale::Germany);
    EXPECT_EQ(DateToText(ofDisplay, Moment), "31.12.11");
    EXPECT_EQ(TimeToText(0, ofDisplay, Moment), "13:04:05");
    EXPECT_EQ(DateTimeToText(0, ofDisplay, Moment), "31.12.11 13:04:05");
    DisplayLocale = QLocale(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(DateToText(ofDisplay, Moment), "12/31/11");
    EXPECT_EQ(TimeToText(0, ofDisplay, Moment), "1:04:05 PM");
    EXPECT_EQ(DateToText(ofDisplay, 0), "");
    EXPECT_EQ(DateTimeToText(0, ofDisplay, 1e10), "unknown");
}

TEST_F(OutputFormat, ReadDisplayFormatsTakesTheLocalesSettings)
{
    ReadDisplayFormats(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(DisplayDecimalSeparator, ",");
    EXPECT_EQ(DisplayThousandSeparator, ".");
    EXPECT_EQ(DisplayGroupSize, 3);
    // A size of 0 means that the digits after the separator are not grouped.
    EXPECT_EQ(DisplayFractionGroupSize, 0);
    EXPECT_EQ(DisplayNegativeSign, "-");
    EXPECT_EQ(DisplayNegativeFormat, 1);
    EXPECT_EQ(DisplayLeadingZero, 1);
    EXPECT_EQ(DisplayListSeparator, ";");
    EXPECT_EQ(DisplayTimeSeparator, ":");
    EXPECT_EQ(RealToText(-1234.5, ofDisplay), "-1.234,5");

    // The second call must replace what the German locale left behind. Finnish also brings U+2212
    // as its minus sign, which differs from the "-" of the keyboard.
    ReadDisplayFormats(QLocale(QLocale::Finnish, QLocale::Finland));
    EXPECT_EQ(DisplayTimeSeparator, ".");
    EXPECT_EQ(DisplayThousandSeparator, QString(NoBreakSpace));
    EXPECT_EQ(DisplayNegativeSign, QString(QChar(0x2212)));
}
