// C-style escaping and unescaping, and their round trip over every 16-bit code class.
#include "uEscape.h"

#include <gtest/gtest.h>

TEST(Escape, EscapeTextWritesControlsBackslashesAndNonAscii)
{
    struct TCase {
        QString Text;
        bool KeepNonAscii;
        QString Expected;
    };
    const TCase Cases[] = {
        {QStringLiteral("\t\u00E9"), false, QStringLiteral("\\t\\351")},
        {QStringLiteral("\t\u00E9"), true, QStringLiteral("\\t\u00E9")},
        {QStringLiteral("a\\b"), false, QStringLiteral("a\\\\b")},
        {QString(QChar(7)) + QChar(8) + QChar(10) + QChar(11) + QChar(12) + QChar(13) + QChar(27),
         false, QStringLiteral("\\a\\b\\n\\v\\f\\r\\e")},
        {QString(QChar(1)), false, QStringLiteral("\\001")},
        {QStringLiteral("\u20AC"), false, QStringLiteral("\\u20AC")},
        {QStringLiteral(" ~\x7F"), false, QStringLiteral(" ~\x7F")},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Expected.toStdString());
        EXPECT_EQ(EscapeText(Case.Text, Case.KeepNonAscii), Case.Expected);
    }
}

TEST(Escape, UnescapeTextReadsEverySequence)
{
    struct TCase {
        QString Text;
        QString Expected;
    };
    // Digit runs are limited: \1018 takes three octal digits, 101 being 'A', and leaves the 8 as
    // text, while \x4g stops at the g. \x without digits gives code 0, an unknown letter just
    // loses its backslash, and a lone backslash at the end disappears.
    const TCase Cases[] = {
        {QStringLiteral("\\t\\351"), QStringLiteral("\t\u00E9")},
        {QStringLiteral("\\\"\\'\\?\\\\"), QStringLiteral("\"'?\\")},
        {QStringLiteral("\\E\\e"), QString(QChar(27)) + QChar(27)},
        {QStringLiteral("\\x41\\x4g"), QStringLiteral("A\x04g")},
        {QStringLiteral("\\u20ac\\U0041"), QStringLiteral("\u20ACA")},
        {QStringLiteral("\\x"), QString(QChar(0))},
        {QStringLiteral("\\1018"), QStringLiteral("A8")},
        {QStringLiteral("\\q"), QStringLiteral("q")},
        {QStringLiteral("end\\"), QStringLiteral("end")},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Text.toStdString());
        EXPECT_EQ(UnescapeText(Case.Text), Case.Expected);
    }
}

TEST(Escape, EveryCodeSurvivesTheRoundTrip)
{
    QString All;
    // Code is an int because a 16-bit counter would wrap after 0xFFFF and never end the loop. With
    // all codes in one string, an escape that swallowed its neighbour would show up too.
    for (int Code = 1; Code <= 0xFFFF; ++Code)
        All += QChar(char16_t(Code));
    EXPECT_EQ(UnescapeText(EscapeText(All, false)), All);
    EXPECT_EQ(UnescapeText(EscapeText(All, true)), All);
}
