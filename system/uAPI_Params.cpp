// The placeholders of message texts, filled in one pass.
#include "uAPI.h"

namespace {

// Appends to the last plain part, or starts one.
void AppendPlain(std::vector<TMsgTextPart>& Parts, QStringView Text)
{
    if (Text.isEmpty())
        return;
    if (Parts.empty() || Parts.back().Param >= 0)
        Parts.push_back({QString(), -1});
    Parts.back().Text += Text;
}

// The parameter index (0-based) named by the digits, or -1 when they name none.
int ParamIndex(QStringView Digits, int Count)
{
    // More digits than any parameter count can have can only name a missing parameter.
    if (Digits.size() > 6)
        return -1;
    const int K = Digits.toInt();
    return K >= 1 && K <= Count ? K - 1 : -1;
}

} // namespace

std::vector<TMsgTextPart> SplitParams(const QString& Text, const QStringList& Params)
{
    std::vector<TMsgTextPart> Parts;
    const QStringView View(Text);
    qsizetype Plain = 0;  // start of the plain text not yet appended
    qsizetype I = 0;
    while (I < View.size()) {
        if (View[I] != u'%') {
            ++I;
            continue;
        }
        qsizetype End = I + 1;
        while (End < View.size() && View[End].isDigit() && View[End].unicode() < 128)
            ++End;
        const int Index = ParamIndex(View.sliced(I + 1, End - I - 1), int(Params.size()));
        if (Index >= 0) {
            AppendPlain(Parts, View.sliced(Plain, I - Plain));
            Parts.push_back({Params[Index], Index});
            Plain = End;
        }
        I = End;
    }
    AppendPlain(Parts, View.sliced(Plain));
    return Parts;
}

QString ReplaceParam(const QString& Text, const QStringList& Params)
{
    QString Result;
    for (const TMsgTextPart& Part : SplitParams(Text, Params))
        Result += Part.Param >= 0 ? u'\'' + Part.Text + u'\'' : Part.Text;
    return Result;
}
