// The process-wide display settings and how they are read from the user's locale.
#include "uOutputFormat.h"

// Constant-initialised where possible; the texts get their defaults during static
// initialisation through SetDefaultDisplayFormats below.
uint8_t NumericBase = 10;
bool UseThousandSeparator = true;
QString DisplayDecimalSeparator;
QString DisplayThousandSeparator;
int32_t DisplayGroupSize = 3;
int32_t DisplayFractionGroupSize = 0;
QString DisplayNegativeSign;
uint8_t DisplayNegativeFormat = 1;
uint8_t DisplayLeadingZero = 2;
QString DisplayListSeparator;
QString DisplayTimeSeparator;
QLocale DisplayLocale = QLocale::c();

namespace {

QString OrDefault(const QString& Value, const char* Default)
{
    return Value.isEmpty() ? QString::fromLatin1(Default) : Value;
}

// Qt offers no grouping string: the group size is read off a formatted number, whose last group
// is the one next to the decimal point.
int32_t GroupSizeOf(QLocale Locale)
{
    Locale.setNumberOptions(QLocale::DefaultNumberOptions);
    const QString Text = Locale.toString(qlonglong(1234567890));
    const QString Separator = Locale.groupSeparator();
    const qsizetype At = Separator.isEmpty() ? -1 : Text.lastIndexOf(Separator);
    return At < 0 ? 3 : int32_t(Text.size() - At - Separator.size());
}

// The sign placement of a formatted -1, as the numbers of DisplayNegativeFormat.
uint8_t NegativeFormatOf(const QLocale& Locale)
{
    const QString Text = Locale.toString(-1);
    const QString Sign = Locale.negativeSign();
    if (Text.startsWith(u'('))
        return 0;
    if (!Sign.isEmpty() && Text.startsWith(Sign))
        return Text.mid(Sign.size()).startsWith(u' ') ? 2 : 1;
    if (!Sign.isEmpty() && Text.endsWith(Sign))
        return Text.chopped(Sign.size()).endsWith(u' ') ? 4 : 3;
    return 1;
}

uint8_t LeadingZeroOf(const QLocale& Locale)
{
    return Locale.toString(0.5, 'f', 1).startsWith(Locale.zeroDigit()) ? 1 : 0;
}

// The characters between the hours and the minutes of the locale's short time format.
QString TimeSeparatorOf(const QLocale& Locale)
{
    const QString Format = Locale.timeFormat(QLocale::ShortFormat);
    qsizetype I = Format.indexOf(u'h', 0, Qt::CaseInsensitive);
    if (I < 0)
        return QString();
    while (I < Format.size() && Format[I].toLower() == u'h')
        ++I;
    const qsizetype Start = I;
    while (I < Format.size() && !Format[I].isLetter())
        ++I;
    return Format.mid(Start, I - Start);
}

} // namespace

void ReadDisplayFormats()
{
    ReadDisplayFormats(QLocale::system());
}

void ReadDisplayFormats(const QLocale& Locale)
{
    DisplayDecimalSeparator = OrDefault(Locale.decimalPoint(), ".");
    DisplayThousandSeparator = OrDefault(Locale.groupSeparator(), ",");
    DisplayGroupSize = GroupSizeOf(Locale);
    DisplayFractionGroupSize = 0; // locales do not group fraction digits
    DisplayNegativeSign = OrDefault(Locale.negativeSign(), "-");
    DisplayNegativeFormat = NegativeFormatOf(Locale);
    DisplayLeadingZero = LeadingZeroOf(Locale);
    DisplayListSeparator = QStringLiteral(";"); // not offered by the locale
    DisplayTimeSeparator = OrDefault(TimeSeparatorOf(Locale), ":");
    DisplayLocale = Locale;
}

void SetDefaultDisplayFormats()
{
    NumericBase = 10;
    UseThousandSeparator = true;
    DisplayDecimalSeparator = QStringLiteral(".");
    DisplayThousandSeparator = QStringLiteral(",");
    DisplayGroupSize = 3;
    DisplayFractionGroupSize = 0;
    DisplayNegativeSign = QStringLiteral("-");
    DisplayNegativeFormat = 1;
    DisplayLeadingZero = 2;
    DisplayListSeparator = QStringLiteral(";");
    DisplayTimeSeparator = QStringLiteral(":");
    DisplayLocale = QLocale::c();
}

namespace {
[[maybe_unused]] const bool DefaultsSet = (SetDefaultDisplayFormats(), true);
}
