// The number reader: bases, decimal and thousands separators, colon groups, percent and
// exponent.
#include "uDParser.h"

#include "uDecimal.h"

#include <cmath>
#include <string>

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

// One run of digits between colons. Decimal runs keep their digits, so that their value is the
// nearest extended real and not the sum of rounded fractions; other bases add digit by digit,
// which is exact for the lengths they are written in.
class TDigitRun {
public:
    explicit TDigitRun(int Base) : FBase(Base) {}

    void StartFraction() { FFraction = true; }
    void Add(int Digit)
    {
        if (FBase == 10) {
            FDigits += char('0' + Digit);
            FFractionDigits += FFraction;
        } else if (FFraction) {
            FScale *= FBase;
            FPart += Digit / FScale;
        } else {
            FPart = FPart * FBase + Digit;
        }
    }
    const std::string& Digits() const { return FDigits; }
    long long Exponent10() const { return -FFractionDigits; }
    long double Value() const { return FBase == 10 ? DecimalToExtended(FDigits, Exponent10()) : FPart; }

private:
    int FBase;
    bool FFraction = false;
    std::string FDigits;
    long long FFractionDigits = 0;
    long double FPart = 0;
    long double FScale = 1;
};

} // namespace

// What the digits of a number said. A plain decimal number (base 10, no colon groups) also
// keeps its digits and power of ten, so that its exponent can be applied without a second
// rounding.
struct TDParser::TNumberDigits {
    long double Value = 0;
    bool Negative = false;
    bool Decimal = false;
    std::string Digits;
    long long Exponent10 = 0;
};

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
    const TNumberDigits Number = ReadDigits(Base, Prefixed);
    const long double Value = Base != 16 ? ApplyExponent(Number) : Number.Value;
    InReal = Value;
    InInteger = RoundToInt32(Value);
}

TDParser::TNumberDigits TDParser::ReadDigits(int Base, bool SignAllowed)
{
    TNumberDigits Number;
    if (SignAllowed && (Current() == QLatin1Char('+') || Current() == QLatin1Char('-'))) {
        Number.Negative = Current() == QLatin1Char('-');
        ++BufRI;
    }
    long double Total = 0;
    bool Grouped = false, PointSeen = false;
    TDigitRun Run(Base);
    while (BufRI < BufRC) {
        const QChar C = Current();
        if (AtDecimalPoint(PointSeen)) {
            const bool Dot = C == QLatin1Char('.') && !At(DecimalSep);
            BufRI += Dot ? 1 : static_cast<int>(DecimalSep.size());
            PointSeen = true;
            Run.StartFraction();
        } else if (AtThousandSeparator()) {
            const int Size = At(ThousandSep) ? static_cast<int>(ThousandSep.size()) : 1;
            const QChar After = BufRI + Size < BufRC ? BufR[BufRI + Size] : QChar();
            if (CharTypeOf(CharTable, After) == ctBlank)
                break;
            BufRI += Size;
        } else if (C == QLatin1Char(':')) {
            // Each colon group is worth 60 of the next: 1:30 is 90.
            Total = (Total + Run.Value()) * 60;
            Run = TDigitRun(Base);
            Grouped = true;
            PointSeen = false;
            ++BufRI;
        } else {
            const int Digit = DigitValue(C, Base);
            if (Digit < 0)
                break;
            Run.Add(Digit);
            ++BufRI;
        }
    }
    const bool Percent = Current() == QLatin1Char('%');
    if (Percent)
        ++BufRI;
    Number.Decimal = Base == 10 && !Grouped;
    if (Number.Decimal) {
        Number.Digits = Run.Digits();
        Number.Exponent10 = Run.Exponent10() - (Percent ? 2 : 0);
        Number.Value = DecimalToExtended(Number.Digits, Number.Exponent10);
    } else {
        Number.Value = Total + Run.Value();
        if (Percent)
            Number.Value /= 100;
    }
    if (Number.Negative)
        Number.Value = -Number.Value;
    return Number;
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

long double TDParser::ApplyExponent(const TNumberDigits& Number)
{
    const long double Value = Number.Value;
    if (Current() != QLatin1Char('E') && Current() != QLatin1Char('e'))
        return Value;
    ++BufRI;
    long double Exponent = ReadDigits(10, true).Value;
    if (std::fabs(Exponent) > MaxExponent) {
        Exponent = std::copysign(MaxExponent, Exponent);
        AddMes(15, {QStringLiteral("Exponent out of range.")});
    }
    if (Value == 0)
        return Value;
    const long double Factor = std::pow(10.0L, Exponent);
    // The product of an overflow would be infinite and compare false.
    if (!(Factor <= 1 || std::fabs(Value) * Factor < MaxMagnitude)) {
        AddMes(15, {QStringLiteral("Value out of range.")});
        return Value;
    }
    // A whole exponent of a plain decimal number moves its decimal point: one rounding in all.
    if (Number.Decimal && Exponent == std::trunc(Exponent)) {
        const long long Shift = Number.Exponent10 + static_cast<long long>(Exponent);
        const long double Scaled = DecimalToExtended(Number.Digits, Shift);
        return Number.Negative ? -Scaled : Scaled;
    }
    return Value * Factor;
}
