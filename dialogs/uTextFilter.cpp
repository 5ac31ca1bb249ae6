// Pattern matching of the find dialog and the table that strips diacritic marks.
#include "uTextFilter.h"

#include "uStrings.h"

#include <QHash>

namespace {

// The upper half of the Central European code page (windows-1250), character by character,
// with what each becomes in plain ASCII. Working per character keeps multi-byte encodings out.
const QHash<QChar, QChar>& PlainTable()
{
    static const QHash<QChar, QChar> Table = [] {
        const QString From = QStringLiteral(
            "€‚„…†‡‰Š‹ŚŤŽŹ‘’“”•–—™š›śťžź\u00A0ˇ˘Ł¤Ą¦§¨©Ş«¬\u00AD®Ż°±˛ł´µ¶·¸ąş»Ľ"
            "˝ľżŔÁÂĂÄĹĆÇČÉĘËĚÍÎĎĐŃŇÓÔŐÖ×ŘŮÚŰÜÝŢßŕáâăäĺćçčéęëěíîďđńňóôőö÷řůúűüýţ˙");
        const QString To = QStringLiteral(
            "E'\".++%S<STZZ''\"\".--ts>stzz   LoA|\x15 cS<--RZ~+ l'u\x14. as>L "
            "lzRAAAALCCCEEEEIIDDNNOOOOxRUUUUYTbraaaalccceeeeiiddnnoooo/ruuuuyt ");
        QHash<QChar, QChar> Map;
        for (qsizetype I = 0; I < From.size() && I < To.size(); ++I)
            Map.insert(From[I], To[I]);
        return Map;
    }();
    return Table;
}

// Each word of Pattern starts the word of Text at the same place; words end at a blank.
bool WordsStart(const QString& Pattern, const QString& Text)
{
    int PatternPos = 1, TextPos = 1;
    while (PatternPos <= Pattern.size()) {
        const QString Word = ReadField(Pattern, PatternPos, u' ');
        if (!StartsWith(Word, ReadField(Text, TextPos, u' ')))
            return false;
    }
    return true;
}

} // namespace

QString StripDiacriticMarks(const QString& Text)
{
    const QHash<QChar, QChar>& Table = PlainTable();
    QString Result = Text;
    for (QChar& C : Result)
        if (C.unicode() >= 0x80)
            C = Table.value(C, C);
    return Result;
}

TTextFilter::TTextFilter()
{
    Clear();
}

void TTextFilter::Clear()
{
    FPattern.clear();
    FIgnoreCaseSensitive = true;
    FIgnoreDiacriticMarks = true;
    FWholeWords = false;
    FIntelligentMode = true;
    if (OnUpdate)
        OnUpdate();
}

QString TTextFilter::Normalize(const QString& Text) const
{
    QString Result = FIgnoreDiacriticMarks ? StripDiacriticMarks(Text) : Text;
    return FIgnoreCaseSensitive ? Result.toUpper() : Result;
}

bool TTextFilter::Accept(const QString& Text) const
{
    const QString T = Normalize(Text), P = Normalize(FPattern);
    if (!FIntelligentMode)
        return T.startsWith(P);
    if (P.size() == 1)
        return !T.isEmpty() && T[0] == P[0];
    return T.contains(P) || WordsStart(P, T);
}
