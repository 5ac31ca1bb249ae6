// Dates and times from text: the fixed file forms read field by field, the user's forms by
// the display locale.
#include "uInputFormat.h"

#include "uOutputFormat.h"
#include "uStrings.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <limits>

namespace {


// A default of 0 is no valid year, month or day, and plain ints can hold impossible fields until
// IODate checks them.
struct TYmd {
    int Year = 0;
    int Month = 0;
    int Day = 0;
};

int FieldValue(const QString& Line, int Start, int Length)
{
    return TextToIntLoose(Line.mid(Start, Length));
}

// The fields of a date whose parts are separated by Sep, in the order the separator implies.
TYmd SeparatedDate(const QString& Line, QChar Sep)
{
    // The three reads share Pos, which starts at 1 and not 0, so they must run in this order; as
    // separate statements their order is fixed.
    int Pos = 1;
    const int First = TextToIntLoose(ReadField(Line, Pos, Sep));
    const int Second = TextToIntLoose(ReadField(Line, Pos, Sep));
    const int Third = TextToIntLoose(ReadField(Line, Pos, Sep));
    // A slash means month, day, year (12/31/2024) and a dot day, month, year (31.12.2024); a
    // hyphen or colon leaves year, month, day (2024-12-31).
    if (Sep == QLatin1Char('/'))
        return {Third, First, Second};
    if (Sep == QLatin1Char('.'))
        return {Third, Second, First};
    return {First, Second, Third};
}

// False when the text has none of the fixed forms.
bool SplitIODate(const QString& Line, TYmd& Date)
{
    // The order of this list decides when a text holds several separators: a slash anywhere wins
    // over a hyphen, even one that comes earlier.
    for (QChar Sep : {QLatin1Char('/'), QLatin1Char('-'), QLatin1Char(':'), QLatin1Char('.')}) {
        if (Line.contains(Sep)) {
            Date = SeparatedDate(Line, Sep);
            return true;
        }
    }
    // Six characters are read as year, month, day with a two-digit year: 00 to 29 become 2000 to
    // 2029, and 30 to 99 become 1930 to 1999. This applies only without separators; 1/2/24 keeps
    // the year 24.
    if (Line.size() == 6) {
        const int Year = FieldValue(Line, 0, 2);
        Date = {Year > 29 ? 1900 + Year : 2000 + Year, FieldValue(Line, 2, 2),
                FieldValue(Line, 4, 2)};
        return true;
    }
    if (Line.size() == 8) {
        Date = {FieldValue(Line, 0, 4), FieldValue(Line, 4, 2), FieldValue(Line, 6, 2)};
        return true;
    }
    return false;
}

void ReportInvalidDate(const QString& Line, const TReportHandler& Logger)
{
    const QString Text = ReplaceAll(QStringLiteral("Invalid date %1."), QStringLiteral("%1"),
                                    QLatin1Char('\'') + Line + QLatin1Char('\''));
    if (Logger)
        Logger(mlWarning, Text);
    else
        ReportMessage(mlError, Text);
}

TDateTime IODate(const QString& Line, const TReportHandler& Logger)
{
    TYmd Ymd;
    // A text in none of the known forms gives 0 without a report; only fields that form no real
    // date are reported below.
    if (!SplitIODate(Line, Ymd))
        return 0;
    // Months 51 to 62 are accepted as 1 to 12, so 995323 is read as 23 March 1999. Month 50 is not
    // shifted and fails the validity test.
    if (Ymd.Month > 50)
        Ymd.Month -= 50;
    QDate Date;
    // QDate itself accepts years outside this range, such as negative ones. Skipping the
    // assignment leaves Date invalid, so these years take the same reporting path.
    if (Ymd.Year >= 1 && Ymd.Year <= 9999)
        Date = QDate(Ymd.Year, Ymd.Month, Ymd.Day);
    if (!Date.isValid()) {
        ReportInvalidDate(Line, Logger);
        return 0;
    }
    return QDateToDateTime(Date);
}

// Digits after the fraction separator count 100, 10 and 1 ms; then the digits before it are
// read from the end with a weight that a colon sets to minutes, then to hours.
qint32 IOTimeMs(const QString& Line)
{
    const QString Text = Line.left(255);
    int Separator = -1;
    // The search runs backwards and takes the last point or comma, starting one before the end so
    // that a trailing one does not count as a fraction separator.
    for (int I = static_cast<int>(Text.size()) - 2; I >= 0 && Separator < 0; --I)
        if (Text[I] == QLatin1Char('.') || Text[I] == QLatin1Char(','))
            Separator = I;
    qint64 Total = 0;
    if (Separator >= 0) {
        // The weight runs 100, 10, 1 and then 0 by integer division, so digits after the third add
        // nothing: .1239 gives 123 ms.
        qint64 Weight = 100;
        for (int I = Separator + 1; I < Text.size(); ++I) {
            if (Text[I] >= QLatin1Char('0') && Text[I] <= QLatin1Char('9')) {
                Total += (Text[I].unicode() - '0') * Weight;
                Weight /= 10;
            }
        }
    }
    // For 1:02.5 the fraction has given 500; the 2 adds 2000, the 0 nothing, the colon sets the
    // weight to 60000 and the 1 adds 60000, in total 62500.
    qint64 Weight = 1000;
    int Colons = 0;
    for (int I = (Separator >= 0 ? Separator : static_cast<int>(Text.size())) - 1; I >= 0; --I) {
        const char16_t C = Text[I].unicode();
        if (C >= '0' && C <= '9') {
            Total += (C - '0') * Weight;
            // The weight stops growing here, so a long run of digits cannot overflow the 64-bit
            // total.
            if (Weight < 100000000)
                Weight *= 10;
            // Beyond 100000000 ms, a little over 27 hours, the remaining characters to the left
            // are ignored.
            if (Total > 100000000)
                break;
        } else if (C == ':') {
            ++Colons;
            // Colons are counted from the right, and each of the first three resets the weight, so
            // fields need no leading zeros: 1:5 is 65 seconds.
            if (Colons == 1)
                Weight = 60000;
            else if (Colons <= 3)
                Weight = 3600000;
        }
    }
    // Hours weigh up to 360000000 per digit, so the last digit read can pass the 32-bit range.
    return static_cast<qint32>(std::min<qint64>(Total, std::numeric_limits<qint32>::max()));
}

EConvertError NotADate(const QString& Line, const char* What)
{
    return EConvertError(QLatin1Char('\'') + Line + QStringLiteral("' is not a valid ")
                         + QLatin1String(What));
}

QTime DisplayTime(const QString& Line)
{
    QTime Time = DisplayLocale.toTime(Line, QLocale::ShortFormat);
    if (!Time.isValid())
        Time = DisplayLocale.toTime(Line, QLocale::LongFormat);
    if (!Time.isValid())
        throw NotADate(Line, "time");
    return Time;
}

// A date, a date and time, or a time alone, in the locale's short forms.
TDateTime DisplayDateTime(const QString& Line)
{
    // The fullest form is tried first and a time alone last, which gives a value below 1 because
    // its day is 0.
    const QDateTime DateTime = DisplayLocale.toDateTime(Line, QLocale::ShortFormat);
    if (DateTime.isValid())
        return QDateToDateTime(DateTime.date()) + QTimeToDateTime(DateTime.time());
    const QDate Date = DisplayLocale.toDate(Line, QLocale::ShortFormat);
    if (Date.isValid())
        return QDateToDateTime(Date);
    try {
        return QTimeToDateTime(DisplayTime(Line));
    } catch (const EConvertError&) {
        // The message from DisplayTime would speak only of a time, although a date would have been
        // accepted too, so it is replaced.
        throw NotADate(Line, "date and time");
    }
}

} // namespace

TDateTime TextToDate(const QString& Line, TInputFormat Fmt, const TReportHandler& Logger)
{
    // This must come before the locale forms, which would raise an error on an empty text.
    if (Line.isEmpty())
        return 0;
    // In the display format a text with a time is accepted too and keeps its fraction; Logger is
    // used only for the fixed forms.
    return Fmt == ifDisplay ? DisplayDateTime(Line) : IODate(Line, Logger);
}

qint32 TextToTimeMs(const QString& Line, TInputFormat Fmt)
{
    if (Fmt == ifDisplay)
        return DisplayTime(Line).msecsSinceStartOfDay();
    return IOTimeMs(Line);
}

TDateTime TextToTime(const QString& Line, TInputFormat Fmt)
{
    if (Fmt == ifDisplay)
        return QTimeToDateTime(DisplayTime(Line));
    // The cast comes before the division because both operands are integers: 21600000 ms gives
    // 0.25, where integer division would give 0.
    return static_cast<TDateTime>(IOTimeMs(Line)) / MsPerDay;
}

TDateTime TextToDateTime(const QString& Line, TInputFormat Fmt)
{
    if (Fmt == ifDisplay)
        return DisplayDateTime(Line);
    const qsizetype Blank = Line.indexOf(QLatin1Char(' '));
    if (Blank < 0)
        return TextToDate(Line, ifIO);
    // IOTimeMs reads from the end of its text, so anything after a carriage return must be cut off
    // or its digits would be counted as seconds.
    qsizetype TimeEnd = Line.indexOf(QLatin1Char('\r'), Blank + 1);
    if (TimeEnd < 0)
        TimeEnd = Line.size();
    const QString TimePart = Line.mid(Blank + 1, TimeEnd - Blank - 1);
    return TextToDate(Line.left(Blank), ifIO) + TextToTime(TimePart, ifIO);
}
