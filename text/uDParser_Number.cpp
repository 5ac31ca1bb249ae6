// The number reader: bases, decimal and thousands separators, colon groups, percent and
// exponent.
#include "uDParser.h"

#include <cmath>

namespace {

constexpr long double MaxMagnitude = 1.1e4932L;
constexpr long double MaxExponent = 4932;
constexpr char16_t NoBreakSpace = 0x00A0;
constexpr char16_t NarrowNoBreakSpace = 0x202F;

// The value of a digit character, or -1 when it is none in this base. "A" … "F" are digits in
// base 16 only; a digit's value is not compared with the base.
int DigitValue(QChar C, int Base)
{
    const char16_t U = C.unicode();
    if (U >= '0' && U <= '9')
        return U - '0';
    if (Base == 16 && U >= 'A' && U <= 'F')
        return U - 'A' + 10;
    if (Base == 16 && U >= 'a' && U <= 'f')
        return U - 'a' + 10;
    return -1;
}

bool IsNoBreakSpace(const QString& S)
{
    return S.size() == 1
        && (S[0].unicode() == NoBreakSpace || S[0].unicode() == NarrowNoBreakSpace);
}

} // namespace

void TDParser::ReadNumber()
{
    int Base = 10;
    bool Prefixed = true;
    const QChar C = Current(), Next = Following();
    if (C == QLatin1Char('#')) {
        Base = 2;
        ++BufRI;
    } else if (C == QLatin1Char('$')) {
        Base = 16;
        ++BufRI;
    } else if (C == QLatin1Char('0') && (Next == QLatin1Char('o') || Next == QLatin1Char('O'))) {
        Base = 8;
        BufRI += 2;
    } else if (C == QLatin1Char('0') && (Next == QLatin1Char('x') || Next == QLatin1Char('X'))) {
        Base = 16;
        BufRI += 2;
    } else {
        // Only a prefix may be followed by a sign: in 3*0+4 the "+" is an operator.
        Prefixed = false;
    }
    long double Value = ReadDigits(Base, Prefixed);
    if (Base != 16)
        Value = ApplyExponent(Value);
    InReal = Value;
    InInteger = RoundToInt32(Value);
}

long double TDParser::ReadDigits(int Base, bool SignAllowed)
{
    bool Negative = false;
    if (SignAllowed && (Current() == QLatin1Char('+') || Current() == QLatin1Char('-'))) {
        Negative = Current() == QLatin1Char('-');
        ++BufRI;
    }
    long double Total = 0, Part = 0, Scale = 1;
    bool PointSeen = false;
    while (BufRI < BufRC) {
        const QChar C = Current();
        if (AtDecimalPoint(PointSeen)) {
            const bool Dot = C == QLatin1Char('.') && !At(DecimalSep);
            BufRI += Dot ? 1 : static_cast<int>(DecimalSep.size());
            PointSeen = true;
        } else if (AtThousandSeparator()) {
            const int Size = At(ThousandSep) ? static_cast<int>(ThousandSep.size()) : 1;
            const QChar After = BufRI + Size < BufRC ? BufR[BufRI + Size] : QChar();
            if (CharTypeOf(CharTable, After) == ctBlank)
                break;
            BufRI += Size;
        } else if (C == QLatin1Char(':')) {
            // Each colon group is worth 60 of the next: 1:30 is 90.
            Total = (Total + Part) * 60;
            Part = 0;
            Scale = 1;
            PointSeen = false;
            ++BufRI;
        } else {
            const int Digit = DigitValue(C, Base);
            if (Digit < 0)
                break;
            if (PointSeen) {
                Scale *= Base;
                Part += Digit / Scale;
            } else {
                Part = Part * Base + Digit;
            }
            ++BufRI;
        }
    }
    long double Value = Total + Part;
    if (Current() == QLatin1Char('%')) {
        ++BufRI;
        Value /= 100;
    }
    return Negative ? -Value : Value;
}

// A number has at most one decimal point: DecimalSep, or "." while FloatNumber is set and "."
// is not the thousands separator.
bool TDParser::AtDecimalPoint(bool PointSeen) const
{
    if (PointSeen)
        return false;
    if (At(DecimalSep))
        return true;
    return FloatNumber && Current() == QLatin1Char('.') && ThousandSep != QStringLiteral(".");
}

// ThousandSep, or a blank where the thousands separator is a no-break space.
bool TDParser::AtThousandSeparator() const
{
    if (At(ThousandSep))
        return true;
    return IsNoBreakSpace(ThousandSep) && Current() == QLatin1Char(' ');
}

long double TDParser::ApplyExponent(long double Value)
{
    if (Current() != QLatin1Char('E') && Current() != QLatin1Char('e'))
        return Value;
    ++BufRI;
    long double Exponent = ReadDigits(10, true);
    if (std::fabs(Exponent) > MaxExponent) {
        Exponent = std::copysign(MaxExponent, Exponent);
        AddMes(15, {QStringLiteral("Exponent out of range.")});
    }
    if (Value == 0)
        return Value;
    const long double Factor = std::pow(10.0L, Exponent);
    // The product of an overflow would be infinite and compare false.
    if (Factor <= 1 || std::fabs(Value) * Factor < MaxMagnitude)
        return Value * Factor;
    AddMes(15, {QStringLiteral("Value out of range.")});
    return Value;
}
