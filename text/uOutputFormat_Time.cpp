// Durations, dates and times as text.
#include "uOutputFormat.h"

#include "uStrings.h"
#include "uTranslateHook.h"

#include <algorithm>
#include <cmath>

namespace {

// Writes millisecond durations and date-time values either with the user's display settings or in
// a fixed, locale-independent form. DurationToText takes the calendar units off the magnitude
// first, splits the rest into clock parts and appends the fraction last. TimeToText reuses it for
// the fixed form, and DateTimeToText joins the results of DateToText and TimeToText. An empty text
// stands for a zero date, "unknown" for one that cannot be converted.
const QString Unknown = QStringLiteral("unknown");
constexpr uint64_t DurationCap = 4294967295000ull;

struct TClockSeparators {
    QString Time;
    QString Decimal;
    QString List;
};

TClockSeparators SeparatorsOf(TOutputFormat Format)
{
    if (Format == ofDisplay)
        return {DisplayTimeSeparator, DisplayDecimalSeparator, DisplayListSeparator};
    return {":", ".", "; "};
}

// Decimal digits with at least Width digits, whatever NumericBase says.
QString Padded(uint64_t Value, int Width)
{
    return QStringLiteral("%1").arg(Value, Width, 10, QLatin1Char('0'));
}

TDuration SplitMagnitude(uint64_t Ms)
{
    // From the cap upwards the real split is given up for the constant 999:59:59.999.
    if (Ms >= DurationCap)
        return {999, 59, 59, 999};
    return {int64_t(Ms / 3600000), int32_t(Ms / 60000 % 60), int32_t(Ms / 1000 % 60), int32_t(Ms % 1000)};
}

// "1 year; 2 weeks; " — whole years of 365 days, weeks and days, each only when present.
QString CalendarParts(uint64_t& Ms, const QString& ListSeparator)
{
    constexpr uint64_t Day = MsPerDay;
    const struct {
        uint64_t Length;
        const char* Word;
    } Units[] = {{365 * Day, "year"}, {7 * Day, "week"}, {Day, "day"}};
    QString Text;
    for (const auto& Unit : Units) {
        const uint64_t Count = Ms / Unit.Length;
        // The remainder goes back to the caller through the reference, so less than a day is left
        // for the clock part. 400 days give 1 year, then 35 days as 5 weeks, and no day entry.
        Ms %= Unit.Length;
        if (Count)
            Text += QString::number(Count) + u' ' +
                    TranslateText(QLatin1String(Unit.Word) + PluralS(int64_t(Count))) + ListSeparator;
    }
    return Text;
}

// Hours and minutes of the clock styles 1 to 4, each followed by the time separator.
QString HoursAndMinutes(int Style, bool PadBlanks, const TDuration& Parts, const QString& TimeSeparator)
{
    // Style 1 drops zero hours and then leaves the minutes without a leading zero: 5:07, but
    // 1:05:07.
    const bool WriteHours = Style != 1 || Parts.Hours != 0;
    QString Text;
    if (WriteHours) {
        if (Style == 3)
            Text = Padded(uint64_t(Parts.Hours), 2);
        else
            Text = (PadBlanks && Parts.Hours < 10 ? " " : "") + QString::number(Parts.Hours);
        Text += TimeSeparator;
    } else if (PadBlanks)
        Text = QStringLiteral("   ");
    if (WriteHours)
        Text += Padded(uint64_t(Parts.Minutes), 2);
    else
        Text += (PadBlanks && Parts.Minutes < 10 ? " " : "") + QString::number(Parts.Minutes);
    return Text + TimeSeparator;
}

// Tenths, hundredths or milliseconds after the decimal separator, by the rules of Precision.
QString FractionPart(int Precision, bool PadBlanks, int32_t Milliseconds, const QString& DecimalSeparator)
{
    const int Digits = std::abs(Precision);
    // A negative precision makes the fraction optional: whole seconds get none.
    if (Digits == 0 || (Precision < 0 && Milliseconds == 0))
        return QString();
    // The division truncates, so 987 ms with one digit is 9 and never carries into the seconds.
    const int Divisor = Digits == 1 ? 100 : Digits == 2 ? 10 : 1;
    QString Fraction = Padded(uint64_t(Milliseconds / Divisor), Digits);
    if (Precision < 0 && !PadBlanks)
        Fraction = DelTrailing(Fraction, u'0');
    // With precision -1, 50 ms leave the single digit 0, which is stripped; the separator must
    // then go too.
    return Fraction.isEmpty() ? QString() : DecimalSeparator + Fraction;
}

// The locale's long time format without the time zone, which a time of day does not have.
QString LongTimeFormat(const QLocale& Locale)
{
    const QString Format = Locale.timeFormat(QLocale::LongFormat);
    QString Result;
    bool Quoted = false;
    for (QChar C : Format) {
        // A t inside quotes is literal text and stays. The quotes are copied as well, because the
        // result is used as a format again.
        if (C == u'\'')
            Quoted = !Quoted;
        if (Quoted || C != u't')
            Result += C;
    }
    return Result.trimmed();
}

} // namespace

TDuration SplitDuration(int64_t Value)
{
    // Negating after the conversion to unsigned also works for the lowest int64_t, whose magnitude
    // int64_t cannot hold. The sign is lost here.
    return SplitMagnitude(Value < 0 ? 0 - uint64_t(Value) : uint64_t(Value));
}

QString DurationToText(int Style, int Precision, bool PadBlanks, int64_t Value, TOutputFormat Format)
{
    const TClockSeparators Separators = SeparatorsOf(Format);
    Style = std::clamp(Style, 0, 4);
    Precision = std::clamp(Precision, -3, 3);
    QString Text = Value < 0 ? QStringLiteral("-") : QString();
    uint64_t Ms = Value < 0 ? 0 - uint64_t(Value) : uint64_t(Value);
    // Seconds alone serve only below one minute: 59000 ms is "59", 60000 ms is "1:00".
    if (Style == 0 && Ms >= 60000)
        Style = 1;
    // Must run before SplitMagnitude, since it reduces Ms to the part within the day.
    if (Style == 4)
        Text += CalendarParts(Ms, Separators.List);
    const TDuration Parts = SplitMagnitude(Ms);
    if (Style == 0)
        Text += QString::number(Parts.Seconds);
    else
        Text += HoursAndMinutes(Style, PadBlanks, Parts, Separators.Time) + Padded(uint64_t(Parts.Seconds), 2);
    return Text + FractionPart(Precision, PadBlanks, Parts.Milliseconds, Separators.Decimal);
}

QString YMDToText(int Year, int Month, int Day)
{
    return MaskedIntToText("0000", Year) + u'-' + MaskedIntToText("00", Month) + u'-' + MaskedIntToText("00", Day);
}

QString DateToText(TOutputFormat Format, TDateTime Value)
{
    if (Value == 0)
        return QString();
    const QDate Date = DateTimeToQDate(Value);
    if (!Date.isValid())
        return Unknown;
    if (Format == ofDisplay)
        return DisplayLocale.toString(Date, QLocale::ShortFormat);
    return YMDToText(Date.year(), Date.month(), Date.day());
}

QString TimeToText(int Precision, TOutputFormat Format, TDateTime Value)
{
    const QTime Time = DateTimeToQTime(Value);
    if (!Time.isValid())
        return Unknown;
    // The locale's format decides how the time looks here; Precision has no effect.
    if (Format == ofDisplay)
        return DisplayLocale.toString(Time, LongTimeFormat(DisplayLocale));
    // Style 3 pads the hours to two digits, and counting from midnight makes it a 24-hour clock,
    // as in 09:05:07.
    return DurationToText(3, Precision, false, Time.msecsSinceStartOfDay(), Format);
}

QString DateTimeToText(int Precision, TOutputFormat Format, TDateTime Value)
{
    if (Value == 0)
        return QString();
    if (!DateTimeToQDate(Value).isValid())
        return Unknown;
    const TDayAndTime Split = SplitDateTime(Value);
    const QString Date = DateToText(Format, TDateTime(Split.Day));
    const QString Time = TimeToText(Precision, Format, Value);
    // A day part of 0 gives no date text, so the time stands alone without a leading blank.
    return Date.isEmpty() ? Time : Date + u' ' + Time;
}
