// Text-to-number conversions through the expression reader, with limits, defaults and either
// a caller's message list or a conversion error.
#include "uInputFormat.h"

#include "uDParser.h"
#include "uOutputFormat.h"
#include "uParserMsg.h"

// The UTF-8 copy is kept in the object because what() returns a pointer into it; a temporary array
// would be gone before the handler could read the text.
EConvertError::EConvertError(const QString& Message)
    : FMessage(Message), FUtf8(Message.toUtf8())
{
}

namespace {

void SetSeparators(TDParser& Parser, TInputFormat Fmt)
{
    // The format and both separators must be set before the first read, since they decide how the
    // text is split into numbers.
    Parser.InputFormat = Fmt;
    if (Fmt == ifDisplay) {
        Parser.DecimalSep = DisplayDecimalSeparator;
        Parser.ThousandSep = DisplayThousandSeparator;
    } else {
        Parser.DecimalSep = QStringLiteral(".");
        Parser.ThousandSep = QStringLiteral(",");
    }
}

// The parser is gone before the caller looks at the list, so the end-of-text checks (text
// left after the expression) are in it too.
long double ReadReal(const QString& Line, TInputFormat Fmt, TParserMessages& Messages,
                     long double MinVal, long double DefVal, long double MaxVal)
{
    TDParser Parser(Line);
    Parser.Messages = &Messages;
    SetSeparators(Parser, Fmt);
    return Parser.ReadFA(MinVal, DefVal, MaxVal);
}

long double ScaledReal(const QString& Line, TInputFormat Fmt, TParserMessages* Messages,
                       long double MinVal, long double DefVal, long double MaxVal,
                       long double Multiplier)
{
    // The limits and the default are given in result units and are divided down to the text's
    // units before reading. With a multiplier of 1000 and a maximum of 5000, the text is limited
    // to 5, and 2.5 gives 2500. Multiplier must not be 0. The long double parameters keep a
    // default of 500 as 0.5 instead of cutting it to 0.
    return TextToReal(Line, Fmt, Messages, MinVal / Multiplier, DefVal / Multiplier,
                      MaxVal / Multiplier)
        * Multiplier;
}

} // namespace

long double TextToReal(const QString& Line, TInputFormat Fmt, TParserMessages* Messages,
                       long double MinVal, long double DefVal, long double MaxVal)
{
    if (Messages)
        return ReadReal(Line, Fmt, *Messages, MinVal, DefVal, MaxVal);
    // Without a caller's list, the problems are gathered here so that one exception can carry all
    // of them instead of stopping at the first.
    TParserMessages Problems;
    const long double Value = ReadReal(Line, Fmt, Problems, MinVal, DefVal, MaxVal);
    if (Problems.Count() > 0)
        throw EConvertError(Problems.ToString());
    return Value;
}

qint32 TextToScaledInt(const QString& Line, TInputFormat Fmt, qint32 MinVal, qint32 DefVal,
                       qint32 MaxVal, qint32 Multiplier, TParserMessages* Messages)
{
    // A product such as 0.29 * 100 can fall just below 29, and a bare cast would cut it to 28.
    return static_cast<qint32>(
        RoundToInt64(ScaledReal(Line, Fmt, Messages, MinVal, DefVal, MaxVal, Multiplier)));
}

quint32 TextToScaledCardinal(const QString& Line, TInputFormat Fmt, quint32 MinVal,
                             quint32 DefVal, quint32 MaxVal, quint32 Multiplier,
                             TParserMessages* Messages)
{
    // The detour through 64 bits lets values above 2147483647, such as 4000000000, reach the
    // unsigned result intact.
    return static_cast<quint32>(
        RoundToInt64(ScaledReal(Line, Fmt, Messages, MinVal, DefVal, MaxVal, Multiplier)));
}

qint64 TextToScaledInt64(const QString& Line, TInputFormat Fmt, TParserMessages* Messages,
                         qint64 MinVal, qint64 DefVal, qint64 MaxVal, qint64 Multiplier)
{
    return RoundToInt64(ScaledReal(Line, Fmt, Messages, MinVal, DefVal, MaxVal, Multiplier));
}

quint8 TextToByte(const QString& Line, TInputFormat Fmt, quint8 DefVal, TParserMessages* Messages)
{
    // The limits 0 and 255 bound the value before the cast, so 300 gives 255 with a message in the
    // list, or an exception without one.
    return static_cast<quint8>(TextToScaledCardinal(Line, Fmt, 0, DefVal, 255, 1, Messages));
}

quint32 TextToMs(const QString& Line, quint32 MinVal, quint32 DefVal, quint32 MaxVal,
                 TInputFormat Fmt, TParserMessages* Messages)
{
    // Text left after the duration is reported once, by the parser's end-of-text checks.
    TDParser Parser(Line);
    Parser.Messages = Messages;
    SetSeparators(Parser, Fmt);
    // The limits and the default are already in milliseconds, so no multiplier is applied.
    return Parser.ReadMs(MinVal, DefVal, MaxVal);
}
