// The general real-to-text conversion with 15 significant digits, independent of the C
// library's locale.
#include "uOutputFormat.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

// Turns a long double into locale-independent text in two stages: ToDecimal reduces the magnitude
// to significant digits and a decimal exponent, then Fixed or Scientific lays them out around the
// separator. FloatToStr settles NaN, infinities and zero first and adds the sign last, so the
// helpers only see positive finite values.
constexpr int Digits = 15;

// The value's 15 significant digits without trailing zeros, and its decimal exponent.
struct TDecimal {
    // Digits only, with the point implied after the first one: 1234.5 is "12345" with Exponent 3.
    QString Mantissa;
    int Exponent = 0;
};

// std::to_chars rounds correctly and never consults the process locale, unlike printf, which
// writes a decimal comma under a German locale.
TDecimal ToDecimal(long double Magnitude)
{
    char Buffer[64];
    // The precision counts the digits after the point, hence one less than Digits.
    const auto End = std::to_chars(Buffer, Buffer + sizeof Buffer, Magnitude, std::chars_format::scientific,
                                   Digits - 1).ptr;
    // Buffer holds "d.dddddddddddddde+x" or "…e-x".
    const std::string_view Text(Buffer, End - Buffer);
    const size_t E = Text.find('e');
    QString Mantissa = QString::fromLatin1(Text.substr(0, E)).remove(QLatin1Char('.'));
    while (Mantissa.size() > 1 && Mantissa.endsWith(QLatin1Char('0')))
        Mantissa.chop(1);
    std::string_view Exponent = Text.substr(E + 1);
    // std::from_chars accepts a minus but no plus; with the plus left in, Value would stay 0.
    if (!Exponent.empty() && Exponent.front() == '+')
        Exponent.remove_prefix(1);
    int Value = 0;
    std::from_chars(Exponent.data(), Exponent.data() + Exponent.size(), Value);
    return {Mantissa, Value};
}

QString Fixed(const TDecimal& D, const QString& Separator)
{
    // 0.00123 has Mantissa "123" and Exponent -3, so two zeros follow the separator.
    if (D.Exponent < 0)
        return QStringLiteral("0") + Separator + QString(-D.Exponent - 1, QLatin1Char('0')) + D.Mantissa;
    const int IntegerDigits = D.Exponent + 1;
    // 1200 is "12" with Exponent 3: two zeros fill up the four integer digits and no separator is
    // written.
    if (D.Mantissa.size() <= IntegerDigits)
        return D.Mantissa + QString(IntegerDigits - D.Mantissa.size(), QLatin1Char('0'));
    return D.Mantissa.left(IntegerDigits) + Separator + D.Mantissa.mid(IntegerDigits);
}

QString Scientific(const TDecimal& D, const QString& Separator)
{
    QString Text = D.Mantissa.left(1);
    if (D.Mantissa.size() > 1)
        Text += Separator + D.Mantissa.mid(1);
    return Text + QLatin1Char('E') + QString::number(D.Exponent);
}

} // namespace

QChar DisplayDecimalChar()
{
    return DisplayDecimalSeparator.size() == 1 ? DisplayDecimalSeparator.at(0) : QLatin1Char('.');
}

QString FloatToStr(long double Value, TOutputFormat Format)
{
    if (std::isnan(Value))
        return QStringLiteral("NAN");
    if (std::isinf(Value))
        return Value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (Value == 0)
        return QStringLiteral("0");
    const QString Separator = Format == ofDisplay ? QString(DisplayDecimalChar()) : QStringLiteral(".");
    const TDecimal D = ToDecimal(std::fabs(Value));
    // The exponent is taken after rounding. 0.0001 stays fixed while 0.00001 becomes 1E-5, and
    // 1E15 is the first power of ten written scientifically.
    const bool UseFixed = D.Exponent >= -4 && D.Exponent < Digits;
    const QString Text = UseFixed ? Fixed(D, Separator) : Scientific(D, Separator);
    return Value < 0 ? QLatin1Char('-') + Text : Text;
}
