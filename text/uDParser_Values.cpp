// Expecting tokens and reading values: integers, strings, dates, expressions, durations.
#include "uDParser.h"

#include "uInputFormat.h"
#include "uOutputFormat.h"
#include "uStrings.h"
#include "uTranslateHook.h"

#include <limits>

namespace {

// Turns tokens into checked values. The expectation helpers and value readers share the current
// token, held in InputType, Id, InReal and InInteger. GetInt, GetStr and GetDate take the current
// token and then read on, whereas ReadFA and ReadMs read a token first, so the token before the
// value must still be current when they are called. ReadFA passes its tokens through NodeE and
// Evaluate and then applies the limits; TokenFloat, TokenInt and ReadSG rest on it.
constexpr long double MaxExtended = 1.1e4932L;

} // namespace

bool TDParser::ReadInputType(TInput Expected)
{
    if (InputType == Expected) {
        ReadInput();
        return true;
    }
    AddMes(23, {InputToStr(Expected), Id});
    return false;
}

// On a mismatch the token stays current, so the caller's next expectation tests the same token
// again.
void TDParser::ExpectToken(bool Matches, int Message)
{
    if (Matches)
        ReadInput();
    else
        AddMes(Message, {QString()});
}

void TDParser::ReadConstS()
{
    ExpectToken(InputType == itChar || InputType == itString, 20);
}

void TDParser::ReadSemicolon()
{
    ExpectToken(InputType == itSemicolon, 28);
}

void TDParser::ReadCommaSemicolon()
{
    ExpectToken(InputType == itComma || InputType == itSemicolon, 21);
}

void TDParser::ReadPeriod()
{
    ExpectToken(InputType == itPeriod, 40);
}

void TDParser::ReadColon()
{
    ExpectToken(InputType == itColon, 31);
}

qint32 TDParser::GetInt()
{
    qint32 Value = 0;
    // A real token is refused and gives 0 with the message, although the number reader also fills
    // InInteger for it.
    if (InputType == itInteger)
        Value = InInteger;
    else
        AddMes(23, {InputToStr(itInteger), Id});
    // Reading on even after a mismatch keeps a loop of GetInt calls moving, unlike ReadInputType.
    ReadInput();
    return Value;
}

qint32 TDParser::GetIntE()
{
    if (InputType != itEmpty)
        return GetInt();
    ReadInput();
    return 0;
}

QString TDParser::GetStr()
{
    // Id must be copied first, because ReadInput replaces it.
    const QString Value = Id;
    ReadInput();
    return Value;
}

TDateTime TDParser::GetDate()
{
    // When this raises, ReadInput is not reached and the date text remains the current token.
    const TDateTime Value = TextToDate(Id, InputFormat);
    ReadInput();
    return Value;
}

long double TDParser::TokenFloat()
{
    return ReadFA(-MaxExtended, 0, MaxExtended);
}

qint32 TDParser::TokenInt()
{
    return ReadSG(std::numeric_limits<qint32>::min(), 0, std::numeric_limits<qint32>::max());
}

void TDParser::AddRangeMessage(long double Value, long double MinVal, long double MaxVal)
{
    // Written in full extended range and in the reader's own format: 1E400 stays 1E400.
    const TOutputFormat Format = InputFormat == ifDisplay ? ofDisplay : ofIO;
    AddMessageText(ReplaceMulti(TranslateText(QStringLiteral("Value %1 out of range %2..%3")),
                                {QStringLiteral("%1"), QStringLiteral("%2"), QStringLiteral("%3")},
                                {FloatToStr(Value, Format), FloatToStr(MinVal, Format), FloatToStr(MaxVal, Format)}));
}

long double TDParser::ReadFA(long double MinVal, long double DefVal, long double MaxVal)
{
    ReadInput();
    // The two words match in any letter case and stand alone: an operator after them is not
    // applied but left as the current token.
    const QString Word = Id.toUpper();
    if (Word == QStringLiteral("MIN") || Word == QStringLiteral("MAX")) {
        ReadInput();
        return Word == QStringLiteral("MIN") ? MinVal : MaxVal;
    }
    // DefVal stands when there is no tree or its vector is empty, and it passes through the same
    // range check as a read value.
    long double Result = DefVal;
    const PNode Tree = NodeE(nullptr);
    if (Tree) {
        const TVector Value = Evaluate(Tree.get());
        if (!Value.empty())
            Result = Value.front();
    }
    if (MinVal > Result) {
        AddRangeMessage(Result, MinVal, MaxVal);
        return MinVal;
    }
    // Not-a-number fails this test too.
    if (!(Result <= MaxVal)) {
        AddRangeMessage(Result, MinVal, MaxVal);
        return MaxVal;
    }
    return Result;
}

qint32 TDParser::ReadSG(qint32 MinVal, qint32 DefVal, qint32 MaxVal)
{
    // Limits apply before rounding: with a maximum of 3, 3.2 is reported and gives 3, while 2.6
    // rounds to 3 silently.
    return RoundToInt32(ReadFA(MinVal, DefVal, MaxVal));
}

// Only BufRI moves here; InputType and Id still describe the token read before.
qint32 TDParser::ReadSGFast(qint32 MinVal, qint32 /*DefVal*/, qint32 MaxVal)
{
    while (Current() == QLatin1Char(' ') || Current() == QLatin1Char('\t'))
        ++BufRI;
    bool Negative = false;
    while (Current() == QLatin1Char('+') || Current() == QLatin1Char('-')) {
        // Each minus flips the sign, so --5 gives 5.
        Negative ^= Current() == QLatin1Char('-');
        ++BufRI;
    }
    // Unsigned arithmetic wraps like the 32-bit value it stands for.
    quint32 Value = 0;
    while (Current() >= QLatin1Char('0') && Current() <= QLatin1Char('9')) {
        Value = Value * 10 + (Current().unicode() - '0');
        ++BufRI;
    }
    // Negating while unsigned lets -2147483648 be formed without signed overflow.
    const qint32 Signed = static_cast<qint32>(Negative ? 0u - Value : Value);
    // Unlike ReadSG, this limits the value without a message.
    if (Signed < MinVal)
        return MinVal;
    return Signed > MaxVal ? MaxVal : Signed;
}

quint32 TDParser::ReadMs(quint32 MinVal, quint32 DefVal, quint32 MaxVal)
{
    constexpr size_t MaxValues = 32;
    std::vector<long double> Values;
    ReadInput();
    // Trailing blanks leave itEmpty, which ends the list like the end of the text.
    while (InputType != itEOI && InputType != itEmpty) {
        if (InputType != itInteger && InputType != itReal) {
            AddMes(19, {QString()});
            break;
        }
        if (Values.size() < MaxValues)
            Values.push_back(InReal);
        ReadInput();
        if (InputType != itColon)
            break;
        ReadInput();
    }
    // DefVal is returned here without a range check.
    if (Values.empty())
        return DefVal;
    // Seconds, minutes, hours, days, counted from the last value backwards.
    constexpr long double Weights[] = {1000, 60000, 3600000, 86400000};
    long double Sum = 0;
    // Values 1 and 30 give 30 * 1000 + 1 * 60000 = 90000.
    for (size_t I = 0; I < std::size(Weights) && I < Values.size(); ++I)
        Sum += Values[Values.size() - 1 - I] * Weights[I];
    // Signed 64 bits hold both limits, so a negative or too large sum is compared before it is
    // narrowed.
    const qint64 Ms = RoundToInt64(Sum);
    if (Ms < qint64(MinVal) || Ms > qint64(MaxVal))
        AddRangeMessage(Ms, MinVal, MaxVal);
    if (Ms < qint64(MinVal))
        return MinVal;
    return Ms > qint64(MaxVal) ? MaxVal : quint32(Ms);
}
