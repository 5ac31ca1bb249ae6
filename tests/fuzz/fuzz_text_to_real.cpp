// Fuzzes the text-to-number conversions: the first byte chooses one conversion, the number
// format and whether a message list is given; every result must respect its limits and every
// message must be well formed.
#include "fuzz_input.h"
#include "uInputFormat.h"
#include "uOutputFormat.h"
#include "uParserMsg.h"

#include <cmath>
#include <cstdlib>

namespace {

void Check(bool Condition)
{
    if (!Condition)
        std::abort();
}

// The readers only add errors, each on a token that starts where it ends or before; the text
// of the list has one "[level] (line, from..to): text" entry per message.
void CheckMessages(const TParserMessages& Messages)
{
    const QString Text = Messages.ToString();
    Check(Text.isEmpty() == (Messages.Count() == 0));
    for (int32_t I = 0; I < Messages.Count(); ++I) {
        const TParserMessage* M = Messages.Message(I);
        Check(M != nullptr);
        Check(M->FileNameIndex == 0);
        Check(M->MsgType == mlError || M->MsgType == mlFatalError);
        Check(M->X0 <= M->X1);
        Check(!M->Text.isEmpty());
    }
    Check(Text.isEmpty() || Text.startsWith(QLatin1String("[Error] (")) ||
          Text.startsWith(QLatin1String("[Fatal Error] (")));
}

// Without a list a failed conversion raises, always with the list's text.
template <typename TConvert>
void CheckRaising(TConvert Convert)
{
    try {
        Convert();
    } catch (const EConvertError& Error) {
        Check(Error.Message().startsWith(QLatin1Char('[')));
    }
}

void Real(const QString& Text, TInputFormat Fmt, bool WithList)
{
    if (!WithList) {
        CheckRaising([&] {
            const long double Value = TextToReal(Text, Fmt, nullptr, -1000, 5, 1000);
            Check(Value >= -1000 && Value <= 1000);
        });
        return;
    }
    TParserMessages Messages;
    const long double Value = TextToReal(Text, Fmt, &Messages, -1000, 5, 1000);
    Check(Value >= -1000 && Value <= 1000);
    CheckMessages(Messages);
}

void ScaledCardinal(const QString& Text, TInputFormat Fmt, bool WithList)
{
    if (!WithList) {
        CheckRaising([&] {
            const quint32 Zoom = TextToScaledCardinal(Text, Fmt, 1, 512, 2048, 1, nullptr);
            Check(Zoom >= 1 && Zoom <= 2048);
        });
        return;
    }
    TParserMessages Messages;
    const quint32 Zoom = TextToScaledCardinal(Text, Fmt, 1, 512, 2048, 1, &Messages);
    Check(Zoom >= 1 && Zoom <= 2048);
    CheckMessages(Messages);
}

void Ms(const QString& Text, TInputFormat Fmt, bool WithList)
{
    TParserMessages Messages;
    const quint32 Value = TextToMs(Text, 10, 20, 100000, Fmt, WithList ? &Messages : nullptr);
    Check(Value >= 10 && Value <= 100000);
    CheckMessages(Messages);
    Check(WithList || Messages.Count() == 0);
}

// The fixed-format date and time readers never raise and never give a negative time.
void DateTime(const QString& Text)
{
    const qint32 TimeMs = TextToTimeMs(Text, ifIO);
    Check(TimeMs >= 0);
    Check(std::isfinite(TextToDateTime(Text, ifIO)));
}

} // namespace

// An invalid date is reported; the fuzzer must not wait on a message box.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetReportHandler([](TMessageLevel, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    // Options: bits 0-1 the conversion, bit 2 the decimal comma, bit 3 the display format,
    // bit 4 a message list; bit 7 is the text's encoding (fuzz_input.h).
    const TFuzzInput Input = MakeFuzzInput(Data, Size);
    const bool DecimalComma = Input.Options & 4;
    DisplayDecimalSeparator = DecimalComma ? QStringLiteral(",") : QStringLiteral(".");
    DisplayThousandSeparator = DecimalComma ? QStringLiteral("\u00A0") : QStringLiteral(",");
    const TInputFormat Fmt = Input.Options & 8 ? ifDisplay : ifIO;
    const bool WithList = Input.Options & 16;
    switch (Input.Options & 3) {
    case 0: Real(Input.Text, Fmt, WithList); break;
    case 1: ScaledCardinal(Input.Text, Fmt, WithList); break;
    case 2: Ms(Input.Text, Fmt, WithList); break;
    default: DateTime(Input.Text); break;
    }
    return 0;
}
