// The tokenizer: one token per ReadInput, with strings, comments, identifiers and symbols.
#include "uDParser.h"

namespace {

// Cuts the text between BufRI and BufRC into tokens, leaving the kind in InputType, the text in Id
// and a number in InReal and InInteger. ReadToken picks a helper by character type and by FMarks,
// which tells whether the position is inside a string or a comment. A helper that returns true has
// completed the token; false lets the loop go on within the same read. FMarks outlives a single
// read, so a comment still open at the end of the text stays marked.
struct TSymbol {
    char16_t Char;
    TInput Single;
    char16_t Second;  // a following character that makes a two-character token
    TInput Double;
};

constexpr TSymbol Symbols[] = {
    {'!', itExclamation, 0, itUnknown},      {'"', itQuote, 0, itUnknown},
    {'$', itDollar, 0, itUnknown},           {'%', itPercent, 0, itUnknown},
    {'(', itLeftParenthesis, 0, itUnknown},  {')', itRightParenthesis, 0, itUnknown},
    {'*', itMul, '*', itPower2},             {'+', itPlus, 0, itUnknown},
    {',', itComma, 0, itUnknown},            {'-', itMinus, 0, itUnknown},
    {'.', itPeriod, 0, itUnknown},           {'/', itDiv, 0, itUnknown},
    {':', itColon, '=', itAssign},           {';', itSemicolon, 0, itUnknown},
    {'<', itLess, 0, itUnknown},             {'=', itEqual, 0, itUnknown},
    {'>', itGreater, 0, itUnknown},          {'[', itLeftSquareBracket, 0, itUnknown},
    {']', itRightSquareBracket, 0, itUnknown}, {'^', itPower, 0, itUnknown},
    {'{', itLeftCurlyBracket, 0, itUnknown}, {'}', itRightCurlyBracket, 0, itUnknown},
    {0xAC, itNotSign, 0, itUnknown},
};

} // namespace

void TDParser::ReadInput()
{
    Id.clear();
    InReal = 0;
    InInteger = 0;
    InputType = itEmpty;
    if (BufRI >= BufRC) {
        InputType = itEOI;
        return;
    }
    // Taken before blanks and comments are skipped, so it may lie before the token's first
    // character.
    StartBufRI = BufRI;
    ReadToken();
    // A string of one character, or a character code, becomes itChar; code that wants a string
    // must accept both kinds, as ReadConstS does.
    if (InputType == itString && Id.size() == 1)
        InputType = itChar;
}

QString TDParser::NextToken()
{
    ReadInput();
    return Id;
}

// Passes characters until a token is complete or the text ends; after only blanks and
// comments the token stays itEmpty.
void TDParser::ReadToken()
{
    while (BufRI < BufRC) {
        const QChar C = Current();
        const TCharType Type = CharTypeOf(CharTable, C);
        if (Type == ctBlank && FMarks == maNone) {
            if (ReadBlanks())
                return;
            continue;
        }
        if (Type == ctReturn) {
            if (ReadLineEnd())
                return;
            continue;
        }
        FLineBegin = false;
        // Inside a comment neither state matches, so a string separator there is passed like other
        // characters.
        if (EnableString && (FMarks == maNone || FMarks == maString) && At(StringSep)) {
            if (ReadStringSeparator())
                return;
            continue;
        }
        // Inside a string, comment marks are plain text.
        if (FMarks != maString && EnableMarks && ReadCommentMark())
            continue;
        if (FMarks == maNone) {
            if (ReadNormalText(C, Type))
                return;
            continue;
        }
        if (FMarks == maString)
            Id += C;
        ++BufRI;
    }
}

bool TDParser::ReadBlanks()
{
    if (EnableSpace == 0) {
        ++BufRI;
        return false;
    }
    InputType = itSpaceTab;
    // Id keeps the first blank only, however long the run.
    Id = Current();
    while (BufRI < BufRC && CharTypeOf(CharTable, Current()) == ctBlank)
        ++BufRI;
    return true;
}

bool TDParser::ReadLineEnd()
{
    if (FMarks == maString) {
        // The string ends here and is delivered; the line end is left for the next read.
        AddMes(16);
        FMarks = maNone;
        return true;
    }
    CountLineEnd();
    // Cleared before the test below, so the line end after a line comment can still give itReturn.
    if (FMarks == maLocal)
        FMarks = maNone;
    if (EnableReturn && FMarks == maNone) {
        InputType = itReturn;
        return true;
    }
    return false;
}

bool TDParser::ReadStringSeparator()
{
    const int Size = static_cast<int>(StringSep.size());
    BufRI += Size;
    if (FMarks == maNone) {
        // Set at the opening, so a string cut off by the end of the text is still an itString.
        InputType = itString;
        FMarks = maString;
        FMarkLine = LinesL;
        return false;
    }
    // The first separator is already passed, so this looks at the one after it: with ' as
    // separator, 'a''b' gives a'b.
    if (At(StringSep)) {
        // A doubled separator stands for one separator inside the string.
        Id += StringSep;
        BufRI += Size;
        return false;
    }
    FMarks = maNone;
    return true;
}

bool TDParser::ReadCommentMark()
{
    auto Pass = [this](const QString& Mark, TCommentMark NewMarks) {
        if (!At(Mark))
            return false;
        // Only an opening mark records the line; a closing one leaves it as it was.
        if (FMarks == maNone)
            FMarkLine = LinesL;
        FMarks = NewMarks;
        BufRI += static_cast<int>(Mark.size());
        return true;
    };
    switch (FMarks) {
    case maNone:
        // The first mark that matches wins, so where two marks begin alike their order here
        // decides.
        return Pass(GlobalMarkS0, maGlobalP) || Pass(GlobalMarkS1, maGlobalA)
            || Pass(LineMark, maLocal);
    case maGlobalP:
        // Only the matching closing mark is looked for, so comments do not nest.
        return Pass(GlobalMarkF0, maNone);
    case maGlobalA:
        return Pass(GlobalMarkF1, maNone);
    default:
        return false;
    }
}

bool TDParser::ReadNormalText(QChar C, TCharType Type)
{
    if (Type == ctNumber || Type == ctNumberPrefix) {
        const int Start = BufRI;
        // A number with a fraction has this type too: InReal keeps the fraction, InInteger the
        // rounded value.
        InputType = itInteger;
        ReadNumber();
        Id = QString(BufR + Start, BufRI - Start);
        return true;
    }
    if (Type == ctLetter || Type == ctLastLetter) {
        ReadIdentifier();
        return true;
    }
    // Reached only when the character table does not class "#" as a number prefix; otherwise
    // ReadNumber takes it as base 2.
    if (C == QLatin1Char('#')) {
        ReadCharCode();
        return true;
    }
    if (ReadSymbol(C))
        return true;
    AddIllegalCharacter(C);
    return false;
}

void TDParser::ReadIdentifier()
{
    const int Start = BufRI;
    // An identifier takes at least its first character, whatever MaxIdentSize says.
    while (BufRI < BufRC && (BufRI == Start || BufRI - Start < MaxIdentSize)) {
        const TCharType Type = CharTypeOf(CharTable, Current());
        // A last letter belongs to the identifier and closes it, whatever follows.
        if (Type == ctLastLetter) {
            ++BufRI;
            break;
        }
        if (Type != ctLetter && Type != ctNumber)
            break;
        ++BufRI;
    }
    InputType = itIdent;
    Id = QString(BufR + Start, BufRI - Start);
}

// "#" followed by a number: the character with that code (low 8 bits).
void TDParser::ReadCharCode()
{
    ++BufRI;
    // ReadNumber handles its own prefixes, so #65 and #$41 both give "A"; #321 does too, as 321 -
    // 256 is 65.
    ReadNumber();
    InputType = itString;
    Id = QChar(static_cast<char16_t>(InInteger & 0xFF));
}

bool TDParser::ReadSymbol(QChar C)
{
    for (const TSymbol& Symbol : Symbols) {
        if (Symbol.Char != C.unicode())
            continue;
        // Without the test for 0, a null character after the symbol would count as its second
        // half.
        const bool Double = Symbol.Second != 0 && Following().unicode() == Symbol.Second;
        const int Size = Double ? 2 : 1;
        InputType = Double ? Symbol.Double : Symbol.Single;
        Id = QString(BufR + BufRI, Size);
        BufRI += Size;
        return true;
    }
    return false;
}

void TDParser::AddIllegalCharacter(QChar C)
{
    ++BufRI;
    Id = C;
    AddMes(17, {QString(C)});
    // The same read goes on to the next token, and a string appends to Id, so the character must
    // not stay there.
    Id.clear();
}
