// Code-page conversion between the Central European pages, UTF-8 and plain ASCII.
#include "uCharset.h"

#include <gtest/gtest.h>

namespace {

// One byte in and the one byte expected out, which for undefined codes is the same byte and not
// ASCII.
struct TAsciiCase {
    uchar Windows1250;
    char Ascii;
};

// The choice is made sequence by sequence, not once for the text: C5 BE E9 gives ž from the first
// two bytes and é from the last.
TEST(AnsiToText, UTF8WhereTheBytesFormItAndLatin1ForEveryOtherByte)
{
    // Malformed sequences fall apart into one character for each byte, so ED A0 80 gives three.
    // The literal for "Grüße" is split before its e, which would otherwise be read as a further
    // hex digit of \xDF.
    const struct {
        const char* Name;
        QByteArray Bytes;
        QString Expected;
    } Cases[] = {
        {"ASCII", "plain", "plain"},
        {"UTF-8", "\xC5\xBElu\xC5\xA5", QString::fromUtf8("žluť")},
        {"four-byte UTF-8", "\xF0\x9F\x98\x80", QString::fromUtf8("😀")},
        {"Latin-1", "Gr\xFC\xDF" "e", QString::fromUtf8("Grüße")},
        {"Latin-1 beside UTF-8", "\xC5\xBE\xE9", QString::fromUtf8("žé")},
        {"cut sequence at the end", "a\xC5", QString::fromUtf8("aÅ")},
        {"stray continuation byte", "\x80x", QString(QChar(0x80)) + "x"},
        {"overlong form", "\xC0\xAF", QString(QChar(0xC0)) + QChar(0xAF)},
        {"surrogate", "\xED\xA0\x80", QString(QChar(0xED)) + QChar(0xA0) + QChar(0x80)},
        {"above 10FFFF", "\xF4\x90\x80\x80", QString(QChar(0xF4)) + QChar(0x90) + QChar(0x80) + QChar(0x80)},
        {"empty", "", ""},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(AnsiToText(C.Bytes), C.Expected);
    }
}

TEST(AnsiToText, EveryByteSurvivesAndComesBackThroughUTF8)
{
    QByteArray All;
    // In rising order no lead byte is followed by a continuation byte, so nothing here forms a
    // UTF-8 sequence and 255 bytes must give 255 characters.
    for (int Byte = 1; Byte < 0x100; ++Byte)
        All += char(Byte);
    const QString Text = AnsiToText(All);
    ASSERT_EQ(Text.size(), All.size());
    EXPECT_EQ(Text.toLatin1(), All);
    EXPECT_EQ(AnsiToText(TextToAnsi(Text)), Text);
}

TEST(ConvertCodePage, Windows1250ToAsciiFollowsTheTable)
{
    // Signs without a near ASCII form become a blank, A7 and B6 become control codes, and the five
    // undefined bytes at the end pass unchanged.
    const TAsciiCase Cases[] = {
        {0xC8, 'C'}, {0xF8, 'r'}, {0xF9, 'u'}, {0xA3, 'L'}, {0xD0, 'D'}, {0xF0, 'd'}, {0xB3, 'l'},
        {0xDF, 'b'}, {0xB5, 'u'}, {0x80, 'E'}, {0x82, '\''}, {0x91, '\''}, {0x92, '\''}, {0xB4, '\''},
        {0x84, '"'}, {0x93, '"'}, {0x94, '"'}, {0x85, '.'}, {0x95, '.'}, {0xB7, '.'}, {0x86, '+'},
        {0x87, '+'}, {0xB1, '+'}, {0x89, '%'}, {0x99, 't'}, {0xA9, 'c'}, {0xAE, 'R'}, {0xA4, 'o'},
        {0xB0, '~'}, {0xA6, '|'}, {0xAC, '-'}, {0x96, '-'}, {0x97, '-'}, {0xAD, '-'}, {0x8B, '<'},
        {0xAB, '<'}, {0x9B, '>'}, {0xBB, '>'}, {0xD7, 'x'}, {0xF7, '/'}, {0xA0, ' '}, {0xA1, ' '},
        {0xA2, ' '}, {0xA8, ' '}, {0xB2, ' '}, {0xB8, ' '}, {0xBD, ' '}, {0xFF, ' '}, {0xA7, 0x15},
        {0xB6, 0x14}, {0x8A, 'S'}, {0x8E, 'Z'}, {0xBC, 'L'}, {0xD9, 'U'}, {0xE8, 'c'},
        {0x81, char(0x81)}, {0x83, char(0x83)}, {0x88, char(0x88)}, {0x90, char(0x90)}, {0x98, char(0x98)},
    };
    for (const TAsciiCase& Case : Cases) {
        // Converted to int so that the trace shows a number and not a raw character.
        SCOPED_TRACE(int(Case.Windows1250));
        EXPECT_EQ(ConvertCodePage(QByteArray(1, char(Case.Windows1250)), cpWindows1250, cpASCII),
                  QByteArray(1, Case.Ascii));
    }
}

TEST(ConvertCodePage, EveryDefinedWindows1250ByteBecomesAscii)
{
    for (int Byte = 0x80; Byte < 0x100; ++Byte) {
        // These five bytes keep their value, as the table above shows, and would fail the limit of
        // 80 hex.
        if (Byte == 0x81 || Byte == 0x83 || Byte == 0x88 || Byte == 0x90 || Byte == 0x98)
            continue;
        const QByteArray Ascii = ConvertCodePage(QByteArray(1, char(Byte)), cpWindows1250, cpASCII);
        // Without the cast a signed char such as 0x8A would be negative and pass the comparison.
        EXPECT_LT(uchar(Ascii[0]), 0x80) << Byte;
        // A question mark would mean that the character was replaced as unknown.
        EXPECT_NE(Ascii[0], '?') << Byte;
    }
}

TEST(ConvertCodePage, CentralEuropeanTextSurvivesEveryPage)
{
    // Each of these letters exists in all three single-byte pages; a letter missing in one would
    // break the way back.
    const QByteArray Text = QStringLiteral(u"Příliš žluťoučký kůň, Łódź").toUtf8();
    for (TCodePage Page : {cpWindows1250, cpIBM852, cpISO8859_2}) {
        SCOPED_TRACE(int(Page));
        const QByteArray Single = ConvertCodePage(Text, cpUTF8, Page);
        // One byte per character, whereas the accented letters take two bytes each in UTF-8.
        EXPECT_EQ(Single.size(), QString::fromUtf8(Text).size());
        EXPECT_EQ(ConvertCodePage(Single, Page, cpUTF8), Text);
    }
    EXPECT_EQ(ConvertCodePage(Text, cpUTF8, cpASCII), "Prilis zlutoucky kun, Lodz");
    // The same letter has another code in each page, so bytes from 80 hex up can't simply be
    // copied between single-byte pages.
    EXPECT_EQ(ConvertCodePage("\xA9", cpISO8859_2, cpWindows1250), "\x8A"); // S with caron
    EXPECT_EQ(ConvertCodePage("plain", cpIBM852, cpISO8859_2), "plain");
}

} // namespace
