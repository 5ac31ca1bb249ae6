// Fuzzes the version numbers: any text parses without a crash; comparing is antisymmetric; a text
// accepted as a published version parses to exactly its decimal fields.
#include "fuzz_input.h"
#include "uReport.h"
#include "uWebUpdate.h"

namespace {

// The fields of an accepted text, read digit by digit.
TVersionNumber DecimalFields(const QString& Text)
{
    TVersionNumber Result;
    uint32_t* const Targets[] = {&Result.Major, &Result.Minor, &Result.Release, &Result.Build};
    const QStringList Fields = Text.section(u'+', 0, 0).split(u'.');
    for (int I = 0; I < Fields.size(); ++I)
        *Targets[I] = uint32_t(Fields[I].toULongLong());
    return Result;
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
    // The options byte splits the text into the two versions compared.
    const qsizetype Cut = Input.Text.isEmpty() ? 0 : Input.Options % (Input.Text.size() + 1);
    const QString A = Input.Text.left(Cut);
    const QString B = Input.Text.mid(Cut);
    const TVersionNumber Parsed = ParseVersion(Input.Text);
    FuzzCheck(Parsed.Major <= 2147483647u && Parsed.Minor <= 2147483647u && Parsed.Release <= 2147483647u &&
              Parsed.Build <= 2147483647u);
    FuzzCheck(CompareVersion(A, A) == 0);
    FuzzCheck(CompareVersion(A, B) == -CompareVersion(B, A));
    if (IsVersionText(Input.Text))
        FuzzCheck(Parsed == DecimalFields(Input.Text));
    return 0;
}
