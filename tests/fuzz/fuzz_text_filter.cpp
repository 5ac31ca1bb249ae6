// Fuzzes the find dialog's text filter: the input splits at its first line feed into pattern and
// text, the options byte chooses the filter's switches. Checks what must hold for any input: a
// text always matches itself without intelligent mode, and an empty pattern accepts everything.
#include "fuzz_input.h"
#include "uTextFilter.h"

#include <cstdlib>

namespace {

void Check(bool Condition)
{
    if (!Condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const TFuzzInput Input = MakeFuzzInput(Data, Size);
    const qsizetype Split = Input.Text.indexOf(u'\n');
    const QString Pattern = Split < 0 ? Input.Text : Input.Text.left(Split);
    const QString Text = Split < 0 ? Input.Text : Input.Text.mid(Split + 1);
    TTextFilter Filter;
    Filter.SetIgnoreCaseSensitive(Input.Options & 1);
    Filter.SetIgnoreDiacriticMarks(Input.Options & 2);
    Filter.SetIntelligentMode(Input.Options & 4);
    Filter.SetPattern(Pattern);
    Filter.Accept(Text);
    Filter.Accept(Pattern);
    if (!Filter.IntelligentMode())
        Check(Filter.Accept(Pattern));
    Filter.SetPattern(QString());
    Check(Filter.Accept(Text));
    Check(StripDiacriticMarks(Text).size() == Text.size());
    return 0;
}
