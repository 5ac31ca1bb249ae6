// General real-to-text conversion with 15 significant digits.
#include "uFloatToStr.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int Digits = 15;

// The value's 15 significant digits without trailing zeros, and its decimal exponent.
struct TDecimal {
    // The digits without a point, the first one belonging to 10^Exponent: 1234.5 is "12345" with
    // exponent 3.
    QString Mantissa;
    int Exponent = 0;
};

// Expects a finite magnitude above zero. Rounding happens here, so the exponent is that of the
// rounded value: 999999999999999.9 becomes 1 with exponent 15.
TDecimal ToDecimal(long double Magnitude)
{
    char Buffer[64];
    std::snprintf(Buffer, sizeof Buffer, "%.*Le", Digits - 1, Magnitude);
    // Buffer holds "d.dddddddddddddde±x".
    const QString Text = QString::fromLatin1(Buffer);
    const int E = Text.indexOf(QLatin1Char('e'));
    QString Mantissa = Text.left(E).remove(QLatin1Char('.'));
    // At least one digit is kept.
    while (Mantissa.size() > 1 && Mantissa.endsWith(QLatin1Char('0')))
        Mantissa.chop(1);
    return {Mantissa, Text.mid(E + 1).toInt()};
}

// Three cases: 0.00123 is "123" with exponent -3 and gets two zeros after the separator; 1200 is
// "12" with exponent 3 and is filled up to four digits; 12.5 is "125" with exponent 1 and is split
// after two.
QString Fixed(const TDecimal& D, QChar Separator)
{
    if (D.Exponent < 0)
        return QStringLiteral("0") + Separator + QString(-D.Exponent - 1, QLatin1Char('0')) + D.Mantissa;
    const int IntegerDigits = D.Exponent + 1;
    if (D.Mantissa.size() <= IntegerDigits)
        return D.Mantissa + QString(IntegerDigits - D.Mantissa.size(), QLatin1Char('0'));
    return D.Mantissa.left(IntegerDigits) + Separator + D.Mantissa.mid(IntegerDigits);
}

QString Scientific(const TDecimal& D, QChar Separator)
{
    QString Text = D.Mantissa.left(1);
    if (D.Mantissa.size() > 1)
        Text += Separator + D.Mantissa.mid(1);
    return Text + QLatin1Char('E') + QString::number(D.Exponent);
}

} // namespace

QString FloatToStr(long double Value, QChar DecimalSeparator)
{
    if (std::isnan(Value))
        return QStringLiteral("NAN");
    if (std::isinf(Value))
        return Value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Negative zero compares equal to 0 too, so it loses its sign.
    if (Value == 0)
        return QStringLiteral("0");
    const TDecimal D = ToDecimal(std::fabs(Value));
    // 0.0001 has exponent -4 and stays fixed; 1E15 has exponent 15 and goes scientific.
    const bool UseFixed = D.Exponent >= -4 && D.Exponent < Digits;
    const QString Text = UseFixed ? Fixed(D, DecimalSeparator) : Scientific(D, DecimalSeparator);
    return Value < 0 ? QLatin1Char('-') + Text : Text;
}
