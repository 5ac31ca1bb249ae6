// Escaping and unescaping of control and non-ASCII characters.
#include "uEscape.h"

namespace {

struct TEscape {
    char16_t Code;
    char Letter;
};

// Both directions use this table, so an entry added here is written by EscapeText and read by
// UnescapeText alike.
constexpr TEscape Escapes[] = {{7, 'a'},  {8, 'b'},  {9, 't'},  {10, 'n'},
                               {11, 'v'}, {12, 'f'}, {13, 'r'}, {27, 'e'}};

QString EscapedControl(char16_t Code)
{
    for (const TEscape& Escape : Escapes)
        if (Escape.Code == Code)
            return QStringLiteral("\\") + QLatin1Char(Escape.Letter);
    // An empty text tells EscapeText that the code has no letter escape.
    return QString();
}

int HexDigitValue(QChar C)
{
    const char16_t U = C.unicode();
    if (U >= '0' && U <= '9')
        return U - '0';
    if (U >= 'A' && U <= 'F')
        return U - 'A' + 10;
    if (U >= 'a' && U <= 'f')
        return U - 'a' + 10;
    return -1;
}

// Reads up to MaxDigits digits of Base from Pos on; Pos ends after them.
char16_t ReadCode(const QString& S, qsizetype& Pos, int Base, int MaxDigits)
{
    // The callers' digit limits keep the code within 16 bits: three octal digits reach 511, four
    // hexadecimal ones 65535. With no digit at Pos the result is 0 and Pos does not move.
    char16_t Code = 0;
    for (int Count = 0; Count < MaxDigits && Pos < S.size(); ++Count, ++Pos) {
        const int Digit = HexDigitValue(S[Pos]);
        if (Digit < 0 || Digit >= Base)
            break;
        Code = static_cast<char16_t>(Code * Base + Digit);
    }
    return Code;
}

// The character a backslash sequence stands for; Pos is on the character after the backslash
// and ends after the sequence.
QChar Unescape(const QString& S, qsizetype& Pos)
{
    const QChar C = S[Pos];
    // Characters outside Latin-1 become 0 here, which matches no escape letter or digit, so they
    // end up standing for themselves.
    const char Letter = C.toLatin1();
    for (const TEscape& Escape : Escapes) {
        if (Escape.Letter == Letter || (Letter == 'E' && Escape.Letter == 'e')) {
            ++Pos;
            return QChar(Escape.Code);
        }
    }
    // The first octal digit is part of the number, so Pos stays on it, while the x and u forms
    // step over their letter first. \101 gives code 65.
    if (Letter >= '0' && Letter <= '7')
        return QChar(ReadCode(S, Pos, 8, 3));
    if (Letter == 'x')
        return QChar(ReadCode(S, ++Pos, 16, 2));
    if (Letter == 'u' || Letter == 'U')
        return QChar(ReadCode(S, ++Pos, 16, 4));
    // A doubled backslash also ends here and yields one backslash.
    ++Pos;
    return C;
}

// Code in Base with at least Width digits.
QString Digits(char16_t Code, int Base, int Width)
{
    return QString::number(Code, Base).rightJustified(Width, QLatin1Char('0'));
}

} // namespace

QString EscapeText(const QString& S, bool KeepNonAscii)
{
    QString Result;
    for (QChar C : S) {
        const char16_t Code = C.unicode();
        // Letter escapes and the backslash are tested before KeepNonAscii, so a tab becomes \t
        // even when other characters are copied. Octal codes are padded to three digits so that a
        // digit after them is not absorbed: code 1 followed by 7 gives \0017, which reads back as
        // the same two characters.
        const QString Control = EscapedControl(Code);
        if (!Control.isEmpty())
            Result += Control;
        else if (C == QLatin1Char('\\'))
            Result += QStringLiteral("\\\\");
        else if ((Code >= 32 && Code <= 127) || KeepNonAscii)
            Result += C;
        else if (Code >= 256)
            Result += QStringLiteral("\\u") + Digits(Code, 16, 4).toUpper();
        else
            Result += QLatin1Char('\\') + Digits(Code, 8, 3);
    }
    return Result;
}

QString UnescapeText(const QString& S)
{
    QString Result;
    qsizetype Pos = 0;
    while (Pos < S.size()) {
        const QChar C = S[Pos++];
        if (C != QLatin1Char('\\'))
            Result += C;
        else if (Pos < S.size())
            Result += Unescape(S, Pos);
    }
    return Result;
}
