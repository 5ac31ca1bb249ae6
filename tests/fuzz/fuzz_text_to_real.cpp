// Fuzzes the text-to-number conversions in both formats, with and without a message list,
// and checks that every value returned respects its limits.
#include "fuzz_input.h"
#include "uInputFormat.h"
#include "uOutputFormat.h"
#include "uParserMsg.h"

#include <cstdlib>

namespace {

void Check(bool Condition)
{
    if (!Condition)
        std::abort();
}

void FuzzReal(const QString& Text, TInputFormat Fmt, bool WithList)
{
    TParserMessages Messages;
    try {
        const long double Value = TextToReal(Text, Fmt, WithList ? &Messages : nullptr, -1000, 5, 1000);
        Check(Value >= -1000 && Value <= 1000);
        const quint32 Zoom = TextToScaledCardinal(Text, Fmt, 1, 512, 2048, 1, WithList ? &Messages : nullptr);
        Check(Zoom >= 1 && Zoom <= 2048);
        Check(Messages.ToString().size() >= 0);
    } catch (const EConvertError& Error) {
        // Only the list-less form raises, and always with a text.
        Check(!WithList && !Error.Message().isEmpty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Quiet = [] {
        SetReportHandler([](TMessageLevel, const QString&) {});
        return true;
    }();
    (void)Quiet;
    const TFuzzInput Input = MakeFuzzInput(Data, Size);
    const bool DecimalComma = Input.Options & 1;
    DisplayDecimalSeparator = DecimalComma ? QStringLiteral(",") : QStringLiteral(".");
    DisplayThousandSeparator = DecimalComma ? QStringLiteral("\u00A0") : QStringLiteral(",");
    const TInputFormat Fmt = Input.Options & 2 ? ifDisplay : ifIO;
    FuzzReal(Input.Text, Fmt, Input.Options & 4);
    TParserMessages Messages;
    const quint32 Ms = TextToMs(Input.Text, 10, 20, 100000, Fmt, Input.Options & 8 ? &Messages : nullptr);
    Check(Ms >= 10 && Ms <= 100000);
    TextToDateTime(Input.Text, ifIO);
    TextToTimeMs(Input.Text, ifIO);
    return 0;
}
