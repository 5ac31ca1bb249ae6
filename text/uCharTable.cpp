// The standard and the letter-only character tables.
#include "uCharTable.h"

namespace {

// Both ends belong to the range. C is the index into the table, so First must not be negative.
void SetRange(TCharTable& Table, char First, char Last, TCharType Type)
{
    for (int C = First; C <= Last; ++C)
        Table[C] = Type;
}

TCharTable MakeStdCharTable()
{
    TCharTable Table;
    // Filling comes first, so a code not named below, such as "[", stays illegal.
    Table.fill(ctIllegal);
    Table['\t'] = Table[' '] = ctBlank;
    Table['\n'] = Table['\r'] = ctReturn;
    Table['#'] = Table['$'] = ctNumberPrefix;
    Table['%'] = ctPercent;
    Table['('] = ctOpen;
    Table[')'] = ctClose;
    Table['*'] = ctMul;
    Table['+'] = ctPlus;
    Table[','] = ctComma;
    Table['-'] = ctMinus;
    Table['.'] = ctPoint;
    Table['/'] = ctDiv;
    SetRange(Table, '0', '9', ctNumber);
    Table[';'] = ctSemicolon;
    SetRange(Table, 'A', 'Z', ctLetter);
    Table['_'] = ctLetter;
    SetRange(Table, 'a', 'z', ctLetter);
    Table['^'] = ctExp;
    return Table;
}

} // namespace

const TCharTable& StdCharTable()
{
    // A local static is built once even when threads arrive together, and the reference stays
    // valid until the program ends.
    static const TCharTable Table = MakeStdCharTable();
    return Table;
}

TCharTable MakeLetterCharTable()
{
    TCharTable Table;
    Table.fill(ctLetter);
    Table['\t'] = Table[' '] = ctBlank;
    Table['\n'] = Table['\r'] = ctReturn;
    SetRange(Table, '0', '9', ctNumber);
    return Table;
}

QString TextToIdentifier(const QString& S)
{
    QString Result;
    for (QChar C : S) {
        const TCharType Type = CharTypeOf(StdCharTable(), C);
        if (Type == ctLetter || Type == ctNumber)
            Result += C;
    }
    // The empty test must come first, as Result[0] needs a character. "3 cm" becomes "3cm" and
    // then "N3cm".
    if (Result.isEmpty() || CharTypeOf(StdCharTable(), Result[0]) != ctLetter)
        Result.prepend(QLatin1Char('N'));
    return Result;
}
