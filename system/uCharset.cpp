// UTF-8 and system charset conversions, and the code-page tables built from Qt's codecs.
#include "uCharset.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>
#include <array>
#include <mutex>

// Converts between Unicode strings and byte texts, and between single-byte code pages. Between two
// single-byte pages each byte from 80 hex up is looked up in a 128-entry row, built on first use
// by decoding the byte to a character and encoding that character in the target page. UTF-8 goes
// through windows-1250 in both directions, so a character that page lacks is reduced to ASCII on
// the way. ToAscii is the common fallback when a target has no such character.
QString Utf8ToText(const QByteArray& S)
{
    return QString::fromUtf8(S);
}

QByteArray TextToUtf8(const QString& S)
{
    return S.toUtf8();
}

namespace {

// Length of the well-formed UTF-8 sequence at Pos, or 0 when the byte there starts none
// (a stray continuation byte, an overlong form, a surrogate, a code above 10FFFF, a cut end).
int Utf8SequenceLength(const QByteArray& S, qsizetype Pos)
{
    const auto Byte = [&S](qsizetype I) { return I < S.size() ? uchar(S[I]) : 0; };
    const auto Continues = [](uchar B, uchar Low = 0x80, uchar High = 0xBF) { return B >= Low && B <= High; };
    const uchar B0 = Byte(Pos);
    if (B0 < 0x80)
        return 1;
    if (B0 >= 0xC2 && B0 <= 0xDF)
        return Continues(Byte(Pos + 1)) ? 2 : 0;
    if (B0 >= 0xE0 && B0 <= 0xEF) {
        const uchar Low = B0 == 0xE0 ? 0xA0 : 0x80, High = B0 == 0xED ? 0x9F : 0xBF;
        return Continues(Byte(Pos + 1), Low, High) && Continues(Byte(Pos + 2)) ? 3 : 0;
    }
    if (B0 >= 0xF0 && B0 <= 0xF4) {
        const uchar Low = B0 == 0xF0 ? 0x90 : 0x80, High = B0 == 0xF4 ? 0x8F : 0xBF;
        return Continues(Byte(Pos + 1), Low, High) && Continues(Byte(Pos + 2)) && Continues(Byte(Pos + 3)) ? 4 : 0;
    }
    return 0;
}

// UTF-8 where the bytes form it, and every other byte as the Latin-1 character of that code.
QString MixedUtf8ToText(const QByteArray& S)
{
    QString Text;
    Text.reserve(S.size());
    for (qsizetype Pos = 0; Pos < S.size();) {
        const int Length = Utf8SequenceLength(S, Pos);
        if (Length == 0)
            Text += QChar(uchar(S[Pos++]));
        else {
            Text += QString::fromUtf8(S.constData() + Pos, Length);
            Pos += Length;
        }
    }
    return Text;
}

} // namespace

// The locale's character set is UTF-8, as Qt takes it on Linux. A text that is not UTF-8 comes
// from an older 8-bit system; reading its other bytes as Latin-1 keeps every one of them,
// where a replacement character would lose them at the next save.
QString AnsiToText(const QByteArray& S)
{
    QStringDecoder Decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString Text = Decoder.decode(S);
    return Decoder.hasError() ? MixedUtf8ToText(S) : Text;
}

QByteArray TextToAnsi(const QString& S)
{
    return S.toLocal8Bit();
}

namespace {

// Indexed by TCodePage, so the order must follow the enum; a name out of place would build rows
// for the wrong page without an error.
const char* const CodePageNames[] = {"US-ASCII", "windows-1250", "IBM852", "ISO-8859-2", "UTF-8"};

// Marks and letters whose plain form is not their canonical decomposition.
char SpecialAscii(char16_t C)
{
    switch (C) {
    case u'ß': return 'b';
    case u'µ': return 'u';
    case u'€': return 'E';
    case u'‚': case u'‘': case u'’': case u'´': return '\'';
    case u'„': case u'“': case u'”': return '"';
    case u'…': case u'•': case u'·': return '.';
    case u'†': case u'‡': case u'±': return '+';
    case u'‰': return '%';
    case u'™': return 't';
    case u'©': return 'c';
    case u'®': return 'R';
    case u'¤': return 'o';
    case u'°': return '~';
    case u'¦': return '|';
    case u'¬': case u'–': case u'—': case u'\u00AD': return '-';
    case u'‹': case u'«': return '<';
    case u'›': case u'»': return '>';
    case u'×': return 'x';
    case u'÷': return '/';
    case u'\u00A0': case u'ˇ': case u'˘': case u'¨': case u'˛': case u'¸': case u'˝': case u'˙': return ' ';
    case u'§': return 0x15;
    case u'¶': return 0x14;
    case u'Ł': return 'L';
    case u'ł': return 'l';
    case u'Đ': return 'D';
    case u'đ': return 'd';
    default: return 0;
    }
}

char ToAscii(QChar C)
{
    if (C.unicode() < 0x80)
        return char(C.unicode());
    // The special cases go first because decomposition would give something else: the acute accent
    // mark alone decomposes to a space plus a combining accent, and µ to a Greek letter outside
    // ASCII.
    if (const char Special = SpecialAscii(C.unicode()))
        return Special;
    // The base letter comes first in a decomposition: č gives c and a combining caron, so c is
    // returned.
    const QString Parts = C.decomposition();
    if (!Parts.isEmpty() && Parts[0].unicode() < 0x80)
        return char(Parts[0].unicode());
    return '?';
}

// The character of one byte of a single-byte page; none for an undefined position.
QString DecodeByte(TCodePage Page, uchar Byte)
{
    QStringDecoder Decoder(CodePageNames[Page]);
    const QString Text = Decoder.decode(QByteArray(1, char(Byte)));
    // Undefined positions decode to C1 control codes or the replacement character.
    if (Decoder.hasError() || Text.size() != 1 || Text[0] == QChar::ReplacementCharacter || Text[0].unicode() < 0xA0)
        return QString();
    return Text;
}

char EncodeChar(TCodePage Page, const QString& Char)
{
    if (Page == cpASCII)
        return ToAscii(Char[0]);
    QStringEncoder Encoder(CodePageNames[Page]);
    const QByteArray Bytes = Encoder.encode(Char);
    // An encoder may put ? for a character it cannot map instead of reporting an error, so a ?
    // that was not asked for also counts as missing.
    if (Encoder.hasError() || Bytes.size() != 1 || (Bytes[0] == '?' && Char != u"?"))
        return ToAscii(Char[0]);
    return Bytes[0];
}

using TRow = std::array<char, 128>;

// Rows indexed by (To, From - 1); From is one of the three single-byte pages.
const TRow& Row(TCodePage From, TCodePage To)
{
    static std::array<std::array<TRow, 3>, 4> Rows;
    static std::once_flag Built;
    // All 12 rows are filled in one go, and call_once makes other threads wait until they are
    // complete.
    std::call_once(Built, [] {
        for (int T = cpASCII; T <= cpISO8859_2; ++T)
            for (int F = cpWindows1250; F <= cpISO8859_2; ++F)
                for (int B = 0x80; B < 0x100; ++B) {
                    const QString Char = DecodeByte(TCodePage(F), uchar(B));
                    // Byte 8A hex of windows-1250 is Š: its entry 0A hex becomes A9 hex in the
                    // ISO-8859-2 row and S in the ASCII row.
                    Rows[T][F - 1][B - 0x80] = Char.isEmpty() ? char(B) : EncodeChar(TCodePage(T), Char);
                }
    });
    return Rows[To][From - 1];
}

QByteArray ThroughTable(QByteArray S, TCodePage From, TCodePage To)
{
    if (From == cpASCII)
        return S; // plain ASCII defines no byte above 7F hex
    const TRow& Table = Row(From, To);
    for (char& C : S)
        if (uchar(C) >= 0x80)
            C = Table[uchar(C) - 0x80];
    return S;
}

// The byte of each character that windows-1250 has.
const QHash<char16_t, char>& Windows1250Bytes()
{
    static const QHash<char16_t, char> Bytes = [] {
        QHash<char16_t, char> Map;
        for (int B = 0x80; B < 0x100; ++B) {
            const QString Char = DecodeByte(cpWindows1250, uchar(B));
            if (!Char.isEmpty())
                Map.insert(Char[0].unicode(), char(B));
        }
        return Map;
    }();
    return Bytes;
}

QByteArray Utf8To1250(const QByteArray& S)
{
    const QHash<char16_t, char>& Bytes = Windows1250Bytes();
    QByteArray Result;
    for (const QChar C : QString::fromUtf8(S)) {
        const auto Found = Bytes.constFind(C.unicode());
        // Works on UTF-16 units, so a character beyond U+FFFF arrives as two surrogates and gives
        // two question marks.
        Result += C.unicode() < 0x80 ? char(C.unicode()) : Found != Bytes.cend() ? *Found : ToAscii(C);
    }
    return Result;
}

} // namespace

QByteArray ConvertCodePage(const QByteArray& S, TCodePage From, TCodePage To)
{
    if (From == To)
        return S;
    if (From == cpUTF8) {
        const QByteArray Windows = Utf8To1250(S);
        return To == cpWindows1250 ? Windows : ThroughTable(Windows, cpWindows1250, To);
    }
    if (To == cpUTF8) {
        const QByteArray Windows = From == cpWindows1250 ? S : ThroughTable(S, From, cpWindows1250);
        return QStringDecoder(CodePageNames[cpWindows1250]).decode(Windows).operator QString().toUtf8();
    }
    return ThroughTable(S, From, To);
}
