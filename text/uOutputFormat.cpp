// Integer, fixed-point, masked and byte-size texts in the three output formats.
#include "uOutputFormat.h"

#include <cmath>

namespace {

// Turns whole numbers, scaled numbers and byte sizes into text under process-wide settings that
// are read anew at each call. The usual path takes the magnitude, writes its digits in the current
// base, cuts them at the decimal point, groups both parts and adds the sign last, since the
// display format may put it on either side. RealToText first scales its value to a whole number
// and then joins that path. Masks have their own layout, filled from right to left.
const QString OutOfRange = QStringLiteral("Out of 64-bit range");
const char Digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// No caller needs more; the cap keeps an absurd count from building a huge text.
constexpr int64_t MaxFractionDigits = 255;

struct TNumberLayout {
    QString DecimalSeparator;
    QString ThousandSeparator;
    int GroupSize;
    int FractionGroupSize;
};

TNumberLayout LayoutOf(TOutputFormat Format)
{
    TNumberLayout Layout;
    switch (Format) {
    case ofDisplay:
        Layout = {DisplayDecimalSeparator, DisplayThousandSeparator, DisplayGroupSize, DisplayFractionGroupSize};
        break;
    case ofFixed:
        Layout = {".", ",", 3, 3};
        break;
    default:
        Layout = {".", QString(), 3, 3};
    }
    // Grouped uses this one separator for integer and fraction digits alike, so clearing it
    // switches off both groupings.
    if (!UseThousandSeparator)
        Layout.ThousandSeparator.clear();
    return Layout;
}

unsigned EffectiveBase()
{
    // DigitText depends on this range: base 0 would divide by zero, base 1 would never end, and a
    // base above 36 would read past Digits.
    return NumericBase >= 2 && NumericBase <= 36 ? NumericBase : 10;
}

bool IsExtreme(int64_t Value)
{
    return Value == INT64_MIN || Value == INT64_MAX;
}

uint64_t Magnitude(int64_t Value)
{
    // Negating in unsigned arithmetic avoids signed overflow, so even -2^63 yields 2^63.
    return Value < 0 ? 0 - uint64_t(Value) : uint64_t(Value);
}

// The digits of Value in Base, most significant first; empty for 0.
QString DigitText(uint64_t Value, unsigned Base)
{
    // Division delivers the lowest digit first, hence the reversal at the end.
    QString Reversed;
    for (; Value; Value /= Base)
        Reversed += QLatin1Char(Digits[Value % Base]);
    std::reverse(Reversed.begin(), Reversed.end());
    return Reversed;
}

// Digits with Separator between groups of Size, counted from the right end (integer digits)
// or from the left end (fraction digits).
QString Grouped(const QString& Digits, int Size, const QString& Separator, bool FromRight)
{
    if (Size <= 0 || Separator.isEmpty() || Digits.size() <= Size)
        return Digits;
    QString Result;
    for (int I = 0; I < Digits.size(); ++I) {
        // With size 3, 1234567 becomes 1,234,567 when counted from the right and 123,456,7 when
        // counted from the left.
        const int Counted = FromRight ? int(Digits.size()) - I : I;
        if (I > 0 && Counted % Size == 0)
            Result += Separator;
        Result += Digits[I];
    }
    return Result;
}

// Int64ToText without the sign, for a magnitude that is not an extreme value.
QString UnsignedToText(uint64_t Value, int32_t FractionDigits, TOutputFormat Format)
{
    const TNumberLayout Layout = LayoutOf(Format);
    // The count is widened before abs because the smallest int32_t has no positive counterpart in
    // 32 bits.
    const int Fraction = int(std::min<int64_t>(std::abs(int64_t(FractionDigits)), MaxFractionDigits));
    QString All = DigitText(Value, EffectiveBase());
    // Zeros fill the fraction up to its full width: 5 with two fraction digits becomes 05, leaving
    // the integer part empty and giving 0.05.
    if (All.size() < Fraction)
        All.prepend(QString(Fraction - All.size(), u'0'));
    const QString Integer = All.left(All.size() - Fraction);
    QString FractionText = All.right(Fraction);
    // A negative count trims: 1250 with -3 splits into 1 and 250 and ends as 1.25.
    if (FractionDigits < 0)
        while (FractionText.endsWith(u'0'))
            FractionText.chop(1);
    const QString IntegerText = Grouped(Integer, Layout.GroupSize, Layout.ThousandSeparator, true);
    if (FractionText.isEmpty())
        return Integer.isEmpty() ? QStringLiteral("0") : IntegerText;
    const bool LeadingZero = Format != ofDisplay || DisplayLeadingZero == 1;
    return (Integer.isEmpty() ? QString(LeadingZero ? "0" : "") : IntegerText) + Layout.DecimalSeparator +
           Grouped(FractionText, Layout.FractionGroupSize, Layout.ThousandSeparator, false);
}

// The layout state of MaskedIntToText while the mask is read from the right.
struct TMaskState {
    QString Digits; // least significant first
    int Used = 0;
    // Set once a digit has been laid down; it decides whether a point is shown and whether a
    // fraction zero still counts as trailing.
    bool Written = false;
    bool RightOfPoint;
    bool DigitsLeft() const { return Used < Digits.size(); }
};

QChar MaskDigit(TMaskState& State, QChar MaskChar)
{
    if (MaskChar == u'0') {
        State.Written = true;
        return State.DigitsLeft() ? State.Digits[State.Used++] : QChar(u'0');
    }
    // Past the last digit, a fraction place still needs a zero if a digit already stands to its
    // right: 5 in the mask #.## gives a blank followed by .05.
    if (!State.DigitsLeft())
        return State.RightOfPoint && State.Written ? u'0' : u' ';
    const QChar Digit = State.Digits[State.Used++];
    // Trailing zeros of the fraction stay blank.
    if (State.RightOfPoint && !State.Written && Digit == u'0')
        return u' ';
    State.Written = true;
    return Digit;
}

} // namespace

QString AddNegativeSign(const QString& Text, TOutputFormat Format)
{
    if (Format != ofDisplay)
        return u'-' + Text;
    switch (DisplayNegativeFormat) {
    case 0:
        return u'(' + Text + u')';
    case 2:
        return DisplayNegativeSign + u' ' + Text;
    case 3:
        return Text + DisplayNegativeSign;
    case 4:
        return Text + u' ' + DisplayNegativeSign;
    default:
        return DisplayNegativeSign + Text;
    }
}

QString Int64ToText(int64_t Value, int32_t FractionDigits, TOutputFormat Format)
{
    if (IsExtreme(Value))
        return OutOfRange;
    // The general path would give the same text here, as this format has neither grouping nor a
    // movable sign.
    if (Format == ofIO && EffectiveBase() == 10 && FractionDigits == 0)
        return QString::number(Value);
    const QString Text = UnsignedToText(Magnitude(Value), FractionDigits, Format);
    return Value < 0 ? AddNegativeSign(Text, Format) : Text;
}

QString Int64ToText(int64_t Value, TOutputFormat Format)
{
    return Int64ToText(Value, 0, Format);
}

QString IntToText(int32_t Value, int32_t FractionDigits, TOutputFormat Format)
{
    // A 32-bit value can never equal a 64-bit extreme, so this never gives the out-of-range text.
    return Int64ToText(Value, FractionDigits, Format);
}

QString IntToText(int32_t Value, TOutputFormat Format)
{
    return Int64ToText(Value, 0, Format);
}

QString RealToText(long double Value, TOutputFormat Format)
{
    const unsigned Base = EffectiveBase();
    // Scaling stops at this bound so that one more multiplication by Base still stays below 2^63.
    const long double Limit = (long double)(INT64_MAX / Base);
    long double X = Value, Epsilon = 5.6e-18L;
    int32_t FractionDigits = 0;
    // Each round moves one digit before the point: 1.25 becomes 12.5, then 125, with two fraction
    // digits. Epsilon grows along with X, so the tolerance stays the same in terms of the original
    // value.
    while (std::fabs(X - std::trunc(X)) > Epsilon && std::fabs(X) < Limit) {
        X *= Base;
        Epsilon *= Base;
        ++FractionDigits;
    }
    // Written as a negated test because comparisons with not-a-number are false; this way it is
    // rejected together with infinities and values too large for llrint.
    if (!(std::fabs(X) < 9223372036854775808.0L))
        return OutOfRange;
    const int64_t Rounded = std::llrint(X); // halves to even in the default rounding mode
    if (IsExtreme(Rounded))
        return OutOfRange;
    // The zeros are trimmed before the sign is placed, which may stand after the number.
    QString Text = UnsignedToText(Magnitude(Rounded), FractionDigits, Format);
    const QString Separator = LayoutOf(Format).DecimalSeparator;
    // Without a separator the zeros belong to the integer, as in 100, and must stay. With one they
    // may come from rounding: a value scaled to just under 3 keeps its long fraction, runs on and
    // rounds up to 3 followed by zeros.
    if (!Separator.isEmpty() && Text.contains(Separator)) {
        while (Text.endsWith(u'0'))
            Text.chop(1);
        if (Text.endsWith(Separator))
            Text.chop(Separator.size());
        if (Text.isEmpty())
            Text = QStringLiteral("0");
    }
    return Rounded < 0 ? AddNegativeSign(Text, Format) : Text;
}

QString MaskedIntToText(const QString& Mask, int64_t Value)
{
    if (IsExtreme(Value))
        return OutOfRange;
    TMaskState State;
    State.Digits = DigitText(Magnitude(Value), EffectiveBase());
    std::reverse(State.Digits.begin(), State.Digits.end());
    State.RightOfPoint = Mask.contains(u'.');
    QString Reversed;
    // The last placeholder takes the lowest digit: 123456 in #,##0.00 gives 1,234.56. Digits
    // without a placeholder are dropped, so 2011 in 00 gives 11.
    for (qsizetype I = Mask.size() - 1; I >= 0; --I) {
        const QChar C = Mask[I];
        if (C == u'0' || C == u'#')
            Reversed += MaskDigit(State, C);
        else if (C == u'.') {
            // The point turns blank when the fraction showed no digit: 1200 in ##.## gives 12 and
            // three blanks.
            Reversed += State.Written ? u'.' : u' ';
            State.RightOfPoint = false;
        } else if (C == u',')
            Reversed += State.DigitsLeft() ? u',' : u' ';
        else if (C == u' ')
            Reversed += u' ';
        else if (C == u'+')
            Reversed += Value < 0 ? u'-' : u'+';
        else if (C == u'-')
            Reversed += Value < 0 ? u'-' : u' ';
    }
    std::reverse(Reversed.begin(), Reversed.end());
    return Reversed;
}

QString ByteSizeToText(int64_t Value, TOutputFormat Format)
{
    struct TRow {
        uint64_t Below;
        int Scale; // 100, 10 or 1: two, one or no fraction digits
        int Shift; // the unit is 2^Shift bytes
        const char* Unit;
    };
    // Rows must stay in ascending order of Below, since the first bound above the size wins; the
    // last row takes whatever remains. For 1536 bytes the second row applies: 153600 / 1024 is
    // 150, shown with two fraction digits as 1.5 KiB.
    static const TRow Rows[] = {
        {1ull << 10, 1, 0, "byte"},     {10ull << 10, 100, 10, "KiB"}, {100ull << 10, 10, 10, "KiB"},
        {1ull << 20, 1, 10, "KiB"},     {10ull << 20, 100, 20, "MiB"}, {100ull << 20, 10, 20, "MiB"},
        {1ull << 30, 1, 20, "MiB"},     {10ull << 30, 100, 30, "GiB"}, {100ull << 30, 10, 30, "GiB"},
        {1ull << 40, 1, 30, "GiB"},     {10ull << 40, 100, 40, "TiB"}, {100ull << 40, 10, 40, "TiB"},
        {1ull << 50, 1, 40, "TiB"},     {10ull << 50, 100, 50, "PiB"}, {100ull << 50, 10, 50, "PiB"},
        {1ull << 60, 1, 50, "PiB"},     {UINT64_MAX, 100, 60, "EiB"},
    };
    const uint64_t Size = Magnitude(Value);
    const TRow* Row = Rows;
    while (Size >= Row->Below && Row->Below != UINT64_MAX)
        ++Row;
    // Rounded half up; 128 bits because the size times 100 may pass 2^64.
    const unsigned __int128 Scaled = (unsigned __int128)Size * unsigned(Row->Scale);
    // Plain bytes have shift 0, and a shift by -1 would be undefined, so they get no rounding
    // term.
    const unsigned __int128 Half = Row->Shift ? (unsigned __int128)1 << (Row->Shift - 1) : 0;
    const int64_t Number = int64_t((Scaled + Half) >> Row->Shift);
    // Negative counts let Int64ToText trim zeros: 10239 bytes round to 1000 hundredths and read 10
    // KiB.
    const int32_t FractionDigits = Row->Scale == 100 ? -2 : Row->Scale == 10 ? -1 : 0;
    QString Unit = QString::fromLatin1(Row->Unit);
    if (Row->Shift == 0 && Size != 1)
        Unit += u's';
    // Number is never negative, so the minus is set here, in front, whatever the display format's
    // sign style.
    return (Value < 0 ? "-" : "") + Int64ToText(Number, FractionDigits, Format) + u' ' + Unit;
}
