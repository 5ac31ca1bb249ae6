// Field scanning, trimming, search and replace, and name helpers over 16-bit strings.
#include "uStrings.h"

#include <algorithm>

namespace {

// Wider than IsScanBlank: line ends and code 0 are trimmed, but they stop a scan.
bool IsTrimBlank(QChar C)
{
    const char16_t Code = C.unicode();
    return Code == 0 || Code == 9 || Code == 10 || Code == 11 || Code == 13 || Code == 32;
}

bool IsScanBlank(QChar C)
{
    return C.unicode() == 9 || C.unicode() == 32;
}

// Restricted to ASCII because ReadWrapped gets the digit's value by subtracting the code of "0".
bool IsDecimalDigit(QChar C)
{
    return C.unicode() >= u'0' && C.unicode() <= u'9';
}

bool IsAsciiLower(QChar C)
{
    return C.unicode() >= u'a' && C.unicode() <= u'z';
}

bool IsAsciiUpper(QChar C)
{
    return C.unicode() >= u'A' && C.unicode() <= u'Z';
}

// Reads the signs and digits of ReadInt / ReadInt64 into an unsigned value, so that overflow
// wraps with defined behaviour; the caller narrows it.
template <typename TUnsigned>
TUnsigned ReadWrapped(const QString& S, int& Pos)
{
    // This also raises Pos to at least 1, which keeps the index Pos - 1 below valid. Blanks are
    // skipped only before the signs: "--5" gives 5, but "- 5" gives 0 and leaves Pos on the blank.
    SkipScanBlanks(S, Pos);
    bool Negative = false;
    while (Pos <= S.size() && (S[Pos - 1] == u'+' || S[Pos - 1] == u'-')) {
        if (S[Pos - 1] == u'-')
            Negative = !Negative;
        ++Pos;
    }
    TUnsigned Value = 0;
    while (Pos <= S.size() && IsDecimalDigit(S[Pos - 1])) {
        // Arithmetic is modulo the width of TUnsigned, so 4294967297 read in 32 bits becomes 1.
        Value = Value * 10 + TUnsigned(S[Pos - 1].unicode() - u'0');
        ++Pos;
    }
    return Negative ? TUnsigned(0) - Value : Value;
}

// Number of trailing characters of S that satisfy Belongs.
template <typename TPredicate>
int TrailingRun(const QString& S, TPredicate Belongs)
{
    int Run = 0;
    while (Run < S.size() && Belongs(S[S.size() - 1 - Run]))
        ++Run;
    return Run;
}

} // namespace

QString ReadField(const QString& S, int& Pos, QChar Sep)
{
    const int Start = std::max(Pos, 1);
    const int Found = Start <= S.size() ? int(S.indexOf(Sep, Start - 1)) : -1;
    // End is the 1-based position of the separator, or Length + 1 when none is left. In "a;b" with
    // ";" the first call returns "a" and sets Pos to 3; the second returns "b" and sets Pos to 5.
    const int End = Found >= 0 ? Found + 1 : int(S.size()) + 1;
    // When Pos is already beyond Length + 1 the maximum keeps it where it is, so repeated calls
    // return empty fields without moving it back.
    Pos = std::max(End, Start - 1) + 1;
    return End > Start ? S.mid(Start - 1, End - Start) : QString();
}

QString ReadLine(const QString& S, int& Pos)
{
    const int Start = std::max(Pos, 1);
    int End = Start;
    while (End <= S.size() && S[End - 1] != u'\r' && S[End - 1] != u'\n')
        ++End;
    const QString Line = End > Start ? S.mid(Start - 1, End - Start) : QString();
    if (End <= S.size()) {
        // End counts from 1, so S[End] is the character after the carriage return; the size test
        // before it keeps that access inside the text.
        const bool Pair = S[End - 1] == u'\r' && End < S.size() && S[End] == u'\n';
        End += Pair ? 2 : 1;
    }
    // After a last line without a line end Pos is Length + 1, not Length + 2 as in ReadField.
    Pos = End;
    return Line;
}

void SkipScanBlanks(const QString& S, int& Pos)
{
    Pos = std::max(Pos, 1);
    while (Pos <= S.size() && IsScanBlank(S[Pos - 1]))
        ++Pos;
}

int32_t ReadInt(const QString& S, int& Pos)
{
    return int32_t(ReadWrapped<uint32_t>(S, Pos));
}

int64_t ReadInt64(const QString& S, int& Pos)
{
    return int64_t(ReadWrapped<uint64_t>(S, Pos));
}

int32_t TextToIntLoose(const QString& S)
{
    int Pos = 1;
    return ReadInt(S, Pos);
}

int64_t TextToInt64Loose(const QString& S)
{
    int Pos = 1;
    return ReadInt64(S, Pos);
}

int PosFrom(const QString& Sub, const QString& S, int From, int To)
{
    if (Sub.isEmpty() || Sub.size() > S.size())
        return 0;
    // Last is the rightmost position where Sub still fits; the test above makes it at least 1, so
    // both clamps have a valid range.
    const int Last = int(S.size() - Sub.size()) + 1;
    From = std::clamp(From, 1, Last);
    To = std::clamp(To, 1, Last);
    const int Step = To >= From ? 1 : -1;
    for (int I = From;; I += Step) {
        if (QStringView(S).sliced(I - 1, Sub.size()) == Sub)
            return I;
        if (I == To)
            return 0;
    }
}

QChar FirstChar(const QString& S)
{
    return CharAt(S, 1);
}

QChar LastChar(const QString& S)
{
    // For an empty text this asks for position 0, which CharAt answers with code 0.
    return CharAt(S, int(S.size()));
}

QChar CharAt(const QString& S, int I)
{
    return I >= 1 && I <= S.size() ? S[I - 1] : QChar(0);
}

bool StartsWith(const QString& Prefix, const QString& S)
{
    return S.startsWith(Prefix, Qt::CaseSensitive);
}

QString TrimLeftBlanks(const QString& S)
{
    int Start = 0;
    while (Start < S.size() && IsTrimBlank(S[Start]))
        ++Start;
    return S.mid(Start);
}

QString TrimRightBlanks(const QString& S)
{
    return S.left(S.size() - TrailingRun(S, IsTrimBlank));
}

QString TrimBlanks(const QString& S)
{
    return TrimLeftBlanks(TrimRightBlanks(S));
}

QString DelTrailing(const QString& S, QChar C)
{
    return S.left(S.size() - TrailingRun(S, [C](QChar X) { return X == C; }));
}

QString DelTrailingSet(const QString& S, QStringView Set)
{
    return S.left(S.size() - TrailingRun(S, [Set](QChar X) { return Set.contains(X); }));
}

QString DelFirst(const QString& S, int N)
{
    return N < 1 ? S : S.mid(N);
}

QString DelLast(const QString& S, int N)
{
    if (N < 1)
        return S;
    // QString::left returns the whole text for a negative length, so a too large N has to be
    // handled separately.
    return N >= S.size() ? QString() : S.left(S.size() - N);
}

QString RemoveChar(const QString& S, QChar C)
{
    QString Result = S;
    return Result.remove(C);
}

QString DelTrailingDigits(const QString& S)
{
    const int Digits = TrailingRun(S, IsDecimalDigit);
    int Keep = int(S.size()) - Digits;
    // The underscore goes only together with digits: "Edit_12" becomes "Edit", while "Edit_" stays
    // as it is.
    if (Digits > 0 && Keep > 0 && S[Keep - 1] == u'_')
        --Keep;
    return S.left(Keep);
}

QString AddQuotes(const QString& S)
{
    return u'"' + S + u'"';
}

QString RemoveQuotes(const QString& S)
{
    QString Result = S;
    if (Result.startsWith(u'"'))
        Result.remove(0, 1);
    // Tests what the first step left over, so a text of one single quote becomes empty and is not
    // cut twice.
    if (Result.endsWith(u'"'))
        Result.chop(1);
    return Result;
}

QString ReplaceAll(const QString& S, const QString& Find, const QString& Repl)
{
    // QString::replace with an empty search text would insert Repl around every character.
    if (Find.isEmpty())
        return S;
    QString Result = S;
    return Result.replace(Find, Repl, Qt::CaseSensitive);
}

QString ReplaceMulti(const QString& S, const QStringList& Finds, const QStringList& Repls)
{
    QString Result;
    Result.reserve(S.size());
    int Copied = 0; // S[0, Copied) is already in Result or replaced
    // Matches are found by their end, so a shorter text that ends earlier beats the list order: in
    // "abc" the entry "ab" wins over "abc" even when "abc" is listed first.
    for (int End = 1; End <= S.size(); ++End) {
        for (int K = 0; K < Finds.size(); ++K) {
            const QString& Find = Finds[K];
            const int Start = End - int(Find.size());
            // Start < Copied rejects matches that overlap replaced text. It also catches a
            // negative Start, so it must be tested before sliced is called.
            if (Find.isEmpty() || Start < Copied || QStringView(S).sliced(Start, Find.size()) != Find)
                continue;
            // Copies the untouched text between the previous match and this one; the tail after
            // the last match follows behind the loop.
            Result += QStringView(S).sliced(Copied, Start - Copied);
            Result += Repls.value(K);
            Copied = End;
            break;
        }
    }
    Result += QStringView(S).sliced(Copied);
    return Result;
}

QString Capitalize(const QString& S)
{
    if (S.size() < 2)
        return S;
    QString Result = S.mid(1).toLower();
    const QChar First = S[0];
    // The first character is converted by its ASCII code, so an accented letter stays as it is
    // although toLower changes such letters in the rest.
    Result.prepend(IsAsciiLower(First) ? QChar(First.unicode() - u'a' + u'A') : First);
    return Result;
}

QString IncludeTrailingBackslash(const QString& S)
{
    // Only "/" counts as a separator; a text ending in a backslash gets a "/" as well.
    return S.isEmpty() || S.endsWith(u'/') ? S : S + u'/';
}

QString PluralS(int64_t N)
{
    return N == 1 || N == -1 ? QString() : QStringLiteral("s");
}

QString RemoveAccelerators(const QString& S)
{
    QString Result;
    Result.reserve(S.size());
    // True only directly after a dropped "&", which makes the next "&" literal. "&&&x" drops the
    // first, keeps the second and drops the third, giving "&x".
    bool Dropped = false;
    for (QChar C : S) {
        if (C == u'&' && !Dropped) {
            Dropped = true;
            continue;
        }
        Result += C;
        Dropped = false;
    }
    return Result;
}

QString SplitCamelCase(const QString& S)
{
    QString Result;
    Result.reserve(S.size() + S.size() / 4);
    for (int I = 0; I < S.size(); ++I) {
        // A run of capitals is not split, because the character before must be lower-case:
        // "HTTPServer" stays whole.
        if (I > 0 && IsAsciiUpper(S[I]) && IsAsciiLower(S[I - 1]))
            Result += u' ';
        Result += S[I];
    }
    return Result;
}

QStringList EnumToText(const QStringList& Names)
{
    // The prefix must go before the split; otherwise "mlFatalError" would become "ml Fatal Error"
    // and keep a leading blank after the cut.
    QStringList Result = EnumToTextRaw(Names);
    for (QString& Name : Result)
        Name = SplitCamelCase(Name);
    return Result;
}

QStringList EnumToTextRaw(const QStringList& Names)
{
    QStringList Result;
    Result.reserve(Names.size());
    for (const QString& Name : Names)
        Result += Name.mid(2);
    return Result;
}

QString ControlNameToKey(const QString& S)
{
    static const char* const KindPrefixes[] = {"DBUTTON", "BUTTON", "COMBOBOX", "EDIT", "MEMO"};
    for (const char* Prefix : KindPrefixes) {
        const qsizetype Length = qsizetype(qstrlen(Prefix));
        // Upper case serves only the comparison; the returned rest keeps its case. Digits after a
        // matched prefix stay, so "Edit1" gives "1", while "Panel12" reaches the fallback and
        // gives "Panel".
        if (S.left(Length).toUpper() == QLatin1String(Prefix))
            return S.mid(Length);
    }
    return DelTrailingDigits(S);
}

uint32_t StringHash(const QString& S)
{
    uint32_t Hash = 0;
    // The order of characters matters: "ab" gives 97 * 31 + 98 = 3105. An empty text gives 0.
    for (QChar C : S)
        Hash = Hash * 31 + C.unicode();
    return Hash;
}
