// Text to checked numbers, durations, dates and times, with a message list or a conversion
// error.
#include "uInputFormat.h"
#include "uOutputFormat.h"
#include "MessageTexts.h"

#include <QDate>
#include <gtest/gtest.h>

#include <limits>

namespace {

// Display settings of a locale with a decimal comma and no-break-space groups, restored after.
class DecimalCommaLocale : public ::testing::Test {
protected:
    // The separators are process-wide variables, so the old values are read before either one is
    // overwritten. In the other order TearDown would put the comma back, and later tests in the
    // same process would inherit it.
    void SetUp() override
    {
        FDecimal = DisplayDecimalSeparator;
        FThousand = DisplayThousandSeparator;
        DisplayDecimalSeparator = QStringLiteral(",");
        DisplayThousandSeparator = QStringLiteral("\u00A0");
    }
    // GoogleTest runs this even after a failed assertion in the test body, so the separators are
    // put back then too.
    void TearDown() override
    {
        DisplayDecimalSeparator = FDecimal;
        DisplayThousandSeparator = FThousand;
    }

private:
    QString FDecimal, FThousand;
};

} // namespace

TEST(InputFormat, TextToRealInTheFixedFormat)
{
    struct TCase {
        const char* Text;
        long double Expected;
    };
    // With the bounds and default passed below, an empty text gives the default 5, and "min" and
    // "MAX" give the bounds -10 and 100 whatever their case. The comma only groups digits in this
    // format, so "1,5" is 15. After a sign, "max" followed by "(" is a function call with ";"
    // between its arguments.
    const TCase Cases[] = {
        {"", 5}, {"1.5", 1.5L}, {"1,5", 15}, {"min", -10}, {"MAX", 100}, {"2*15", 30},
        {"2*pi", 6.283185307179586476925286766559L}, {"-max(3;4)", -4}, {"  8 ", 8},
        {"15.628", 15.628L}, {"3.19", 3.19L}, {"0.0017607981", 0.0017607981L}, {"-3.19", -3.19L},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        // The three numbers are the lower bound, the default and the upper bound, in that order.
        // The comparison is exact, so "3.19" has to give the very long double that the literal
        // 3.19L gives.
        EXPECT_EQ(TextToReal(QString::fromLatin1(Case.Text), ifIO, nullptr, -10, 5, 100), Case.Expected);
    }
}

TEST_F(DecimalCommaLocale, TextToRealInTheDisplayFormat)
{
    struct TCase {
        const char* Text;
        long double Expected;
    };
    // The comma is the decimal mark here, yet a point is still accepted as one: "2,5" and "2.5"
    // both give 2.5. "1 234,19" drops its group separator and gives 1234.19.
    for (const TCase& Case : {TCase{"2,5", 2.5L}, TCase{"2.5", 2.5L}, TCase{"1 000", 1000},
                              TCase{"+max(1; 2)", 2}, TCase{"15,628", 15.628L}, TCase{"1 234,19", 1234.19L}}) {
        SCOPED_TRACE(Case.Text);
        EXPECT_EQ(TextToReal(QString::fromUtf8(Case.Text), ifDisplay, nullptr, 0, 0, 10000), Case.Expected);
    }
}

TEST(InputFormat, OutOfRangeWithAListClampsAndReports)
{
    TParserMessages Messages;
    // With a list, a value outside the bounds is not an exception: 5000 comes back as the upper
    // bound 1000 and one message goes into the list.
    EXPECT_EQ(TextToReal("5000", ifIO, &Messages, 1, 10, 1000), 1000);
    EXPECT_EQ(MessageTexts(Messages), QStringList{"Value 5000 out of range 1..1000"});
}

TEST_F(DecimalCommaLocale, RangeMessageWritesNumbersInTheUsersFormat)
{
    TParserMessages Messages;
    // 0,5 lies under the lower bound, so the bound 1.5 is returned. The message writes both the
    // value and the bounds with the decimal comma, although the bounds came in as numbers and not
    // as text.
    EXPECT_EQ(TextToReal("0,5", ifDisplay, &Messages, 1.5L, 10, 1000), 1.5L);
    EXPECT_EQ(MessageTexts(Messages), QStringList{"Value 0,5 out of range 1,5..1000"});
}

TEST(InputFormat, WithoutAListEveryProblemRaisesWithTheListText)
{
    struct TCase {
        const char* Text;
        const char* Message;
    };
    // The pair in brackets is the line and a column span counted from one, with an exclusive end:
    // "foo" fills 1..4. The range error comes after the text has been read to its end, so its span
    // is the empty 5..5. Without a sign in front, "max" is taken as the upper bound, and the "("
    // behind it is left over at 4..5.
    const TCase Cases[] = {
        {"5000", "[Error] (1, 5..5): Value 5000 out of range 1..1000"},
        {"foo", "[Error] (1, 1..4): Undeclared identifier 'foo'"},
        {"2 3", "[Error] (1, 3..4): Line too long, unused chars"},
        {"max(3;4)", "[Error] (1, 4..5): Line too long, unused chars"},
        {"1)", "[Error] (1, 2..3): Line too long, unused chars"},
        {"?", "[Error] (1, 1..2): Illegal character in input file: '?' ($3F)"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        // The failure line is reached only when the call returns normally. An exception of another
        // type is not caught here and ends the test as failed.
        try {
            TextToReal(QString::fromLatin1(Case.Text), ifIO, nullptr, 1, 10, 1000);
            ADD_FAILURE() << "no error raised";
        } catch (const EConvertError& Error) {
            // The message is held in two forms, a QString and the C string of what(), and both
            // must carry the position as well as the text.
            EXPECT_EQ(Error.Message(), QString::fromLatin1(Case.Message));
            EXPECT_STREQ(Error.what(), Case.Message);
        }
    }
}

TEST(InputFormat, ScaledAndByteForms)
{
    TParserMessages Messages;
    // The factor is applied to the number read: 1.5 * 100 = 150. A half is not rounded up, since
    // 0.125 * 100 = 12.5 gives 12 and, further down, 4.5 gives 4.
    EXPECT_EQ(TextToScaledInt("1.5", ifIO, 0, 0, 1000, 100, nullptr), 150);
    EXPECT_EQ(TextToScaledInt("0.125", ifIO, 0, 0, 1000, 100, nullptr), 12);
    EXPECT_EQ(TextToScaledCardinal("4.5", ifIO, 1, 512, 2048, 1, nullptr), 4u);
    EXPECT_EQ(TextToScaledCardinal("", ifIO, 1, 512, 2048, 1, nullptr), 512u);
    // 4294967295 is the largest 32-bit unsigned value, so the upper bound itself must come through
    // without wrapping or clamping.
    EXPECT_EQ(TextToScaledCardinal("4294967295", ifIO, 0, 0, 4294967295u, 1, nullptr), 4294967295u);
    EXPECT_EQ(TextToScaledInt64("-9e18", ifIO, nullptr, -9223372036854775807LL, 0, 0, 1), -9000000000000000000LL);
    EXPECT_EQ(TextToScaledInt64("2^40", ifIO, nullptr, 0, 0, 1LL << 50, 1), 1LL << 40);
    EXPECT_EQ(TextToByte("300", ifIO, 7, &Messages), 255);
    EXPECT_EQ(MessageTexts(Messages), QStringList{"Value 300 out of range 0..255"});
    EXPECT_EQ(TextToByte("", ifIO, 7, nullptr), 7);
    // 0.4 is under the lower bound 1, and with no list to take the message the call raises instead
    // of returning the bound.
    EXPECT_THROW(TextToScaledCardinal("0.4", ifIO, 1, 512, 2048, 1, nullptr), EConvertError);
}

TEST(InputFormat, TextToMsNeverRaisesAndReportsUnreadTextOnce)
{
    TParserMessages Messages;
    // Three fields are hours, minutes and seconds: 3600000 + 120000 + 3000 = 3723000 ms. The
    // bounds and the default are in milliseconds too, so "99" means 99000 ms and is cut to 1000,
    // without an exception even though there is no list.
    EXPECT_EQ(TextToMs("1:02:03", 0, 0, 100000000, ifIO, nullptr), 3723000u);
    EXPECT_EQ(TextToMs("", 0, 250, 1000, ifIO, nullptr), 250u);
    EXPECT_EQ(TextToMs("99", 0, 250, 1000, ifIO, nullptr), 1000u);
    // The part that could be read counts: "2" gives 2000 ms, and the unread "x" leaves exactly one
    // message.
    EXPECT_EQ(TextToMs("2 x", 0, 0, 100000, ifIO, &Messages), 2000u);
    EXPECT_EQ(MessageTexts(Messages), QStringList{"Line too long, unused chars"});
}

TEST(InputFormat, TextToDateInTheFixedForms)
{
    const TDateTime Expected = QDateToDateTime(QDate(2011, 12, 31));
    // Digits without separators are taken as year, month, day, with either a two-digit or a
    // four-digit year.
    for (const char* Text : {"2011-12-31", "12/31/2011", "31.12.2011", "111231", "20111231",
                             "2011:12:31", "31.62.2011"})
        EXPECT_EQ(TextToDate(QString::fromLatin1(Text), ifIO), Expected) << Text;
    // A two-digit year is placed in a century by its value: 99 becomes 1999, while 11 in the loop
    // above becomes 2011.
    EXPECT_EQ(TextToDate("991231", ifIO), QDateToDateTime(QDate(1999, 12, 31)));
    EXPECT_EQ(TextToDate("", ifIO), 0);
    // Five digits match none of the forms, and the result is 0, the same value an empty text
    // gives.
    EXPECT_EQ(TextToDate("12345", ifIO), 0);
}

TEST(InputFormat, AnInvalidDateGoesToTheLoggerOrIsReported)
{
    QStringList Logged;
    const TReportHandler Logger = [&](TMessageLevel Level, const QString& Text) {
        Logged += MessageLevelToStr(Level) + ": " + Text;
    };
    // A logger passed with the call receives the problem as a warning. Without one, as in the
    // second half, it goes to the process-wide handler as an error. The result is 0 both ways.
    EXPECT_EQ(TextToDate("31.13.2011", ifIO, Logger), 0);
    EXPECT_EQ(Logged, QStringList{"Warning: Invalid date '31.13.2011'."});
    Logged.clear();
    SetReportHandler(Logger);
    EXPECT_EQ(TextToDate("0-1-1", ifIO), 0);
    // The handler holds a reference to the local Logged, so it has to be removed before this
    // function returns.
    SetReportHandler({});
    EXPECT_EQ(Logged, QStringList{"Error: Invalid date '0-1-1'."});
}

TEST(InputFormat, TimesInTheFixedForm)
{
    struct TCase {
        const char* Text;
        qint32 Ms;
    };
    // Two fields are minutes and seconds, so "1:30" is 90000 ms; a lone number is seconds. A comma
    // also starts a fraction, and digits beyond the millisecond are cut off: 1,2345 s gives 1234.
    // Text without a number gives 0.
    const TCase Cases[] = {
        {"1:30", 90000}, {"1:00:00", 3600000}, {"12.5", 12500}, {"0:00:01,2345", 1234},
        {"10:00:00", 36000000}, {"5.", 5000}, {"", 0}, {"x", 0},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        EXPECT_EQ(TextToTimeMs(QString::fromLatin1(Case.Text), ifIO), Case.Ms);
    }
    // The scan stops once the total passes 100000000.
    EXPECT_EQ(TextToTimeMs(QString(300, QLatin1Char('9')), ifIO), 999999000);
    // Hundreds of hours pass the 32-bit range: the time saturates instead of turning negative.
    EXPECT_EQ(TextToTimeMs("900:0:0", ifIO), std::numeric_limits<qint32>::max());
    // A time is a fraction of a day, so noon is 0.5 and can simply be added to a date.
    EXPECT_DOUBLE_EQ(TextToTime("12:00:00", ifIO), 0.5);
    // Reading ends at the line break, so "rest" does not disturb the result.
    EXPECT_DOUBLE_EQ(TextToDateTime("2011-12-31 12:00:00\r\nrest", ifIO),
                     QDateToDateTime(QDate(2011, 12, 31)) + 0.5);
    EXPECT_DOUBLE_EQ(TextToDateTime("2011-12-31", ifIO), QDateToDateTime(QDate(2011, 12, 31)));
}

TEST(InputFormat, DisplayFormsUseTheDisplayLocaleAndRaiseOnBadText)
{
    // DisplayLocale is shared by the whole process. The EXPECT macros carry on after a failure, so
    // the restoring line at the end is still reached.
    const QLocale Saved = DisplayLocale;
    DisplayLocale = QLocale(QLocale::German, QLocale::Germany);
    // The locale's short form puts the two-digit year in the 1900s, unlike the fixed form, where
    // 11 means 2011.
    EXPECT_EQ(TextToDate("31.12.11", ifDisplay), QDateToDateTime(QDate(1911, 12, 31)));
    // Two fields are hours and minutes in this format: 12 * 3600000 + 30 * 60000 = 45000000 ms. In
    // the fixed format the same text would be minutes and seconds.
    EXPECT_EQ(TextToTimeMs("12:30", ifDisplay), 45000000);
    // Unreadable text raises in the display format, where the fixed format returns 0.
    EXPECT_THROW(TextToDate("no date", ifDisplay), EConvertError);
    EXPECT_THROW(TextToTime("25:99", ifDisplay), EConvertError);
    DisplayLocale = Saved;
}
