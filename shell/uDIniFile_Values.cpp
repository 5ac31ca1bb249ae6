// Typed values of the settings file: how numbers, dates, points, enumerations and lists are
// written as text and read back.
#include "uDIniFile.h"

#include "uEscape.h"
#include "uLog.h"
#include "uInputFormat.h"
#include "uOutputFormat.h"
#include "uParserMsg.h"
#include "uStrings.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// TextToReal gets this as its bound on both sides. The literal lies beyond the range of a double,
// so it needs a wider long double.
constexpr long double FloatLimit = 1.1e4932L;

// The neutral decimal form: "." as decimal point, no grouping, no exponent, the shortest digits
// that read back as the same value.
template <typename T>
QString FloatText(T Value)
{
    // Fixed notation spells out every digit, and a value of 1.1e4932 alone takes 4933 of them,
    // hence the large buffer.
    char Buffer[6000];
    const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Value, std::chars_format::fixed);
    // If the text does not fit, an empty value results, which ReadNum answers with its default.
    if (Result.ec != std::errc())
        return QString();
    // The length is passed because to_chars writes no terminating zero.
    return QString::fromLatin1(Buffer, Result.ptr - Buffer);
}

// Hours of two digits or more, minutes and seconds, then milliseconds without trailing zeros.
QString TimeText(int64_t Ms)
{
    // Ms must not be negative; WriteTime sees to that for its own values. 3723450 gives
    // "01:02:03.45". Hours do not wrap at a day: 90000000 gives "25:00:00".
    QString Text = QStringLiteral("%1:%2:%3")
                       .arg(Ms / 3600000, 2, 10, QLatin1Char('0'))
                       .arg(Ms / 60000 % 60, 2, 10, QLatin1Char('0'))
                       .arg(Ms / 1000 % 60, 2, 10, QLatin1Char('0'));
    // The padding to three digits comes before the zeros are cut, so 50 ms turns into "050" and
    // then ".05" rather than ".5".
    if (Ms % 1000)
        Text += u'.' + DelTrailing(QStringLiteral("%1").arg(Ms % 1000, 3, 10, QLatin1Char('0')), u'0');
    return Text;
}

QString DateText(int64_t Day)
{
    // A day that QDate cannot express gives an empty text.
    const QDate Date = DateTimeToQDate(TDateTime(Day));
    return Date.isValid() ? YMDToText(Date.year(), Date.month(), Date.day()) : QString();
}

// The writers ask this before they split or round a value. It rejects NaN and infinity, and the
// size limit keeps the millisecond count in WriteTime well inside 64 bits.
bool Representable(TDateTime Value)
{
    return std::isfinite(Value) && std::fabs(Value) < 4.0e6;
}

QString DeleteCommas(const QString& S)
{
    return RemoveChar(S, u',');
}

} // namespace

// Any number other than zero counts as true, not only the "1" that WriteBool stores.
bool TDIniFile::ReadBool(const QString& Section, const QString& Ident, bool Default)
{
    return ReadNum(Section, Ident, int32_t(Default)) != 0;
}

void TDIniFile::WriteBool(const QString& Section, const QString& Ident, bool Value)
{
    WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

// An empty value is treated like a missing one and gives Default. Commas are removed before the
// conversion, so "1,234" is read as 1234.
int32_t TDIniFile::ReadNum(const QString& Section, const QString& Ident, int32_t Default)
{
    const QString Text = ReadString(Section, Ident, QString());
    return Text.isEmpty() ? Default : TextToIntLoose(DeleteCommas(Text));
}

int64_t TDIniFile::ReadNum(const QString& Section, const QString& Ident, int64_t Default)
{
    const QString Text = ReadString(Section, Ident, QString());
    return Text.isEmpty() ? Default : TextToInt64Loose(DeleteCommas(Text));
}

long double TDIniFile::ReadNum(const QString& Section, const QString& Ident, long double Default)
{
    const QString Text = ReadString(Section, Ident, QString());
    if (Text.isEmpty())
        return Default;
    // TextToReal puts its complaints into Messages, and a single one is enough to reject the
    // result. Unlike the integer readers, this one hands over the text with its commas.
    TParserMessages Messages;
    const long double Value = TextToReal(Text, ifIO, &Messages, -FloatLimit, Default, FloatLimit);
    if (Messages.Count() == 0)
        return Value;
    // A damaged value must not stop the program: the default stands.
    MainLogAdd(QStringLiteral("Settings value [%1] %2=%3 is no number: %4")
                          .arg(Section, Ident, Text.left(80), Messages.ToString()), mlWarning);
    return Default;
}

void TDIniFile::WriteNum(const QString& Section, const QString& Ident, int32_t Value)
{
    WriteString(Section, Ident, QString::number(Value));
}

void TDIniFile::WriteNum(const QString& Section, const QString& Ident, int64_t Value)
{
    WriteString(Section, Ident, QString::number(Value));
}

void TDIniFile::WriteNum(const QString& Section, const QString& Ident, long double Value)
{
    WriteString(Section, Ident, FloatText(Value));
}

// Default stands in only for an empty text. Anything else returns what TextToDate makes of it,
// with its messages sent to the log.
TDateTime TDIniFile::ReadDate(const QString& Section, const QString& Ident, TDateTime Default)
{
    const QString Text = ReadString(Section, Ident, QString());
    return Text.isEmpty() ? Default : TextToDate(Text, ifIO, [](TMessageLevel Level, const QString& M) {
        MainLogAdd(M, Level);
    });
}

void TDIniFile::WriteDate(const QString& Section, const QString& Ident, TDateTime Value)
{
    // Zero means no date here and is stored as an empty value, as are values that are not
    // Representable. ReadDate answers an empty value with its Default.
    WriteString(Section, Ident, Value == 0 || !Representable(Value) ? QString() : DateText(SplitDateTime(Value).Day));
}

TDateTime TDIniFile::ReadTime(const QString& Section, const QString& Ident, TDateTime Default)
{
    const QString Text = ReadString(Section, Ident, QString());
    return Text.isEmpty() ? Default : TextToTime(Text, ifIO);
}

void TDIniFile::WriteTime(const QString& Section, const QString& Ident, TDateTime Value)
{
    // The value is rounded to the nearest millisecond. One that is not Representable, or is
    // negative, is stored as "00:00:00". Whole days become hours, so 1.5 is written as "36:00:00".
    const int64_t Ms = Representable(Value) ? std::llround(Value * MsPerDay) : 0;
    WriteString(Section, Ident, TimeText(Ms < 0 ? 0 : Ms));
}

TDateTime TDIniFile::ReadDateTime(const QString& Section, const QString& Ident, TDateTime Default)
{
    if (!ValueExists(Section, Ident))
        return 0;
    const QString Text = ReadString(Section, Ident, QString());
    return Text.isEmpty() ? Default : TextToDateTime(Text, ifIO);
}

// As in WriteDate, zero and values that are not Representable are stored as an empty text.
void TDIniFile::WriteDateTime(const QString& Section, const QString& Ident, TDateTime Value)
{
    if (Value == 0 || !Representable(Value)) {
        WriteString(Section, Ident, QString());
        return;
    }
    // Date and time come from one split, so both parts belong to the same moment.
    const TDayAndTime Parts = SplitDateTime(Value);
    WriteString(Section, Ident, DateText(Parts.Day) + u' ' + TimeText(Parts.TimeMs));
}

// When reading, the current Value serves as the default, so a caller sets its default before the
// call. Most of the RW methods below follow the same pattern.
void TDIniFile::RWString(const QString& Section, const QString& Ident, QString& Value, bool Save)
{
    if (Save)
        WriteString(Section, Ident, Value);
    else
        Value = ReadString(Section, Ident, Value);
}

void TDIniFile::RWFileName(const QString& Section, const QString& Ident, QString& Value, bool Save)
{
    RWString(Section, Ident, Value, Save);
}

void TDIniFile::RWMultilineString(const QString& Section, const QString& Ident, QString& Value, bool Save)
{
    // The settings file holds one value per line, and a raw line break would end it early in
    // ParseIniText, so the text is escaped on the way out and unescaped on the way in.
    if (Save)
        WriteString(Section, Ident, EscapeText(Value, true));
    else
        Value = UnescapeText(ReadString(Section, Ident, QString()));
}

void TDIniFile::RWBool(const QString& Section, const QString& Ident, bool& Value, bool Save)
{
    if (Save)
        WriteBool(Section, Ident, Value);
    else
        Value = ReadBool(Section, Ident, Value);
}

void TDIniFile::RWBool(const QString& Section, const QString& Ident, uint8_t& Value, bool Save)
{
    // Any nonzero byte is saved as "1", and reading yields only 0 or 0xFF. A byte of 1 therefore
    // comes back as 0xFF, while saving leaves it untouched.
    bool B = Value != 0;
    RWBool(Section, Ident, B, Save);
    if (!Save)
        Value = B ? 0xFF : 0;
}

namespace {

// Narrow integers go through the 32-bit rule and keep its low bits.
template <typename T>
void RWNarrow(TDIniFile& Ini, const QString& Section, const QString& Ident, T& Value, bool Save)
{
    // The cast selects the 32-bit overloads. On reading, a stored 300 becomes 44 in a uint8_t,
    // because only the low eight bits are kept.
    if (Save)
        Ini.WriteNum(Section, Ident, int32_t(Value));
    else
        Value = T(Ini.ReadNum(Section, Ident, int32_t(Value)));
}

template <typename T>
void RWFloat(TDIniFile& Ini, const QString& Section, const QString& Ident, T& Value, bool Save)
{
    if (Save) {
        // The text is made from the type T itself and not through WriteNum, whose long double
        // would spell out the rounding error. A float of 0.1 is stored as "0.1" and not as
        // 0.10000000149 and so on.
        Ini.WriteString(Section, Ident, FloatText(Value));
        return;
    }
    // Reading goes through long double for all three types, so the range can be checked before
    // narrowing. A stored 1e39 does not fit a float and leaves Value as it was.
    const long double Read = Ini.ReadNum(Section, Ident, static_cast<long double>(Value));
    // A stored value beyond the type's range keeps the current value.
    if (std::isnan(Read) || std::fabs(Read) <= std::numeric_limits<T>::max())
        Value = T(Read);
}

} // namespace

void TDIniFile::RWNum(const QString& S, const QString& I, int8_t& V, bool Save) { RWNarrow(*this, S, I, V, Save); }
void TDIniFile::RWNum(const QString& S, const QString& I, uint8_t& V, bool Save) { RWNarrow(*this, S, I, V, Save); }
void TDIniFile::RWNum(const QString& S, const QString& I, int16_t& V, bool Save) { RWNarrow(*this, S, I, V, Save); }
void TDIniFile::RWNum(const QString& S, const QString& I, uint16_t& V, bool Save) { RWNarrow(*this, S, I, V, Save); }
void TDIniFile::RWNum(const QString& S, const QString& I, int& V, bool Save) { RWNarrow(*this, S, I, V, Save); }
void TDIniFile::RWNum(const QString& S, const QString& I, float& V, bool Save) { RWFloat(*this, S, I, V, Save); }
void TDIniFile::RWNum(const QString& S, const QString& I, double& V, bool Save) { RWFloat(*this, S, I, V, Save); }
void TDIniFile::RWNum(const QString& S, const QString& I, long double& V, bool Save) { RWFloat(*this, S, I, V, Save); }

// The 64-bit methods are used because the upper half of the range does not fit an int32_t:
// 4000000000 would turn negative.
void TDIniFile::RWNum(const QString& Section, const QString& Ident, uint32_t& Value, bool Save)
{
    if (Save)
        WriteNum(Section, Ident, int64_t(Value));
    else
        Value = uint32_t(ReadNum(Section, Ident, int64_t(Value)));
}

// qint64 and int64_t can be distinct types of the same size, long long and long on 64-bit Linux.
// Without the casts the overloaded calls would then be ambiguous.
void TDIniFile::RWNum(const QString& Section, const QString& Ident, qint64& Value, bool Save)
{
    if (Save)
        WriteNum(Section, Ident, int64_t(Value));
    else
        Value = ReadNum(Section, Ident, int64_t(Value));
}

// A point is stored as "x;y", for example "12;-5". An empty or missing value leaves Value alone,
// and a text without a semicolon gives y as 0.
void TDIniFile::RWPoint(const QString& Section, const QString& Ident, QPoint& Value, bool Save)
{
    if (Save) {
        WriteString(Section, Ident, QString::number(Value.x()) + u';' + QString::number(Value.y()));
        return;
    }
    const QString Text = ReadString(Section, Ident, QString());
    if (Text.isEmpty())
        return;
    const qsizetype Semicolon = Text.indexOf(u';');
    // For x the whole text is passed on, which relies on TextToIntLoose stopping at the semicolon.
    Value = QPoint(TextToIntLoose(DeleteCommas(Text)),
                   Semicolon < 0 ? 0 : TextToIntLoose(DeleteCommas(Text.mid(Semicolon + 1))));
}

void TDIniFile::RWDate(const QString& Section, const QString& Ident, TDateTime& Value, bool Save)
{
    if (Save)
        WriteDate(Section, Ident, Value);
    else
        Value = ReadDate(Section, Ident, Value);
}

void TDIniFile::RWTime(const QString& Section, const QString& Ident, TDateTime& Value, bool Save)
{
    if (Save)
        WriteTime(Section, Ident, Value);
    else
        Value = ReadTime(Section, Ident, Value);
}

void TDIniFile::RWDateTime(const QString& Section, const QString& Ident, TDateTime& Value, bool Save)
{
    if (Save)
        WriteDateTime(Section, Ident, Value);
    else
        Value = ReadDateTime(Section, Ident, Value);
}

void TDIniFile::RWEnum(const QString& Section, const QString& Ident, const QStringList& ValueNames, int& Value,
                       bool Save)
{
    if (Save) {
        // QStringList::value returns an empty string for an index outside the list, so an invalid
        // Value is stored as an empty text instead of failing.
        WriteString(Section, Ident, ValueNames.value(Value));
        return;
    }
    // Names are tried first, without regard to case, and a number only after that. With the names
    // Left and Right, "right" gives 1 and "0" gives 0, while "Middle", "-1" and "7" leave Value
    // unchanged.
    const QString Text = ReadString(Section, Ident, QString());
    for (int I = 0; I < ValueNames.size(); ++I)
        if (ValueNames[I].compare(Text, Qt::CaseInsensitive) == 0) {
            Value = I;
            return;
        }
    // An ordinal is taken only when it names a value of the type.
    if (!FirstChar(Text).isDigit())
        return;
    const int Ordinal = int(uint8_t(TextToInt64Loose(DeleteCommas(Text))));
    if (Ordinal < ValueNames.size())
        Value = Ordinal;
}

// One leading capital T is dropped, so "TSortMode" gives "SortMode"; other names stay whole.
// Renaming a type changes the key its setting is stored under.
QString EnumKey(const TEnumInfo& Type)
{
    return Type.TypeName.startsWith(u'T') ? Type.TypeName.mid(1) : Type.TypeName;
}

void TDIniFile::RWEnum(const QString& Section, const TEnumInfo& Type, int& Value, bool Save)
{
    RWEnum(Section, EnumKey(Type), Type.ValueNames, Value, Save);
}

namespace {

// A stored count is trusted only as far as the section has keys, so a damaged count cannot
// make a reader loop for ever.
int StoredCount(TDIniFile& Ini, const QString& Section, const QString& Ident, int Default)
{
    // A missing section counts as having no keys.
    const TIniSection* Sec = Ini.GetSection(Section);
    const int Keys = Sec ? Sec->KeyCount : 0;
    // The count key is itself one of the keys: a section with three entries and a count of 1000000
    // holds four keys, which limits the result to 4. Negative counts become 0. Default is part of
    // the upper bound, so it is returned uncut when no count is stored.
    return std::clamp(Ini.ReadNum(Section, Ident, int32_t(Default)), 0, std::max(Keys, Default));
}

} // namespace

// The identifier is ignored: the keys are "Count", "0", "1" and so on, so two lists in one section
// would overwrite each other.
void TDIniFile::RWFileNames(const QString& Section, const QString&, TFileNames& Values, bool Save)
{
    if (Save) {
        WriteNum(Section, QStringLiteral("Count"), int32_t(Values.size()));
        for (qsizetype I = 0; I < Values.size(); ++I)
            WriteString(Section, QString::number(I), Values[I]);
        return;
    }
    // The list is emptied first, so a missing section reads as an empty list.
    Values.clear();
    const int Count = StoredCount(*this, Section, QStringLiteral("Count"), 0);
    for (int I = 0; I < Count; ++I)
        Values.append(ReadString(Section, QString::number(I), QString()));
}

// Saving also deletes the lines after the new end, up to the first number that is missing. Two
// lines saved over five remove "Line2", "Line3" and "Line4".
void TDIniFile::RWStrings(const QString& Section, QStringList& Val, bool Save)
{
    if (Save) {
        WriteNum(Section, QStringLiteral("LineCount"), int32_t(Val.size()));
        for (qsizetype I = 0; I < Val.size(); ++I)
            WriteString(Section, QStringLiteral("Line%1").arg(I), Val[I]);
        // A shorter list leaves no stale lines behind.
        for (qsizetype I = Val.size(); ValueExists(Section, QStringLiteral("Line%1").arg(I)); ++I)
            DeleteValue(Section, QStringLiteral("Line%1").arg(I));
        return;
    }
    const int Count = StoredCount(*this, Section, QStringLiteral("LineCount"), int(Val.size()));
    for (int I = 0; I < Count; ++I)
        Val.append(ReadString(Section, QStringLiteral("Line%1").arg(I), QString()));
}

long double TDIniFile::RWFGF(const QString& Section, const QString& Ident, long double SaveVal, long double DefVal,
                             bool Save)
{
    // Value starts as whichever argument applies to the direction. Saving stores SaveVal and
    // returns it, while reading returns the stored number, or DefVal if there is none. This suits
    // properties that cannot be passed by reference, and it allows a default that differs from the
    // current value.
    long double Value = Save ? SaveVal : DefVal;
    RWNum(Section, Ident, Value, Save);
    return Value;
}
