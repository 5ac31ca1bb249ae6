// Character classes of the standard and the letter tables, and identifiers made from text.
#include "uCharTable.h"

#include <gtest/gtest.h>

TEST(CharTable, StandardTableClassesEveryCharacterTheTokenizerKnows)
{
    struct TCase {
        char16_t C;
        TCharType Type;
    };
    // '!' and 0xAC are illegal here although the tokenizer turns them into itExclamation and
    // itNotSign: it has to recognise them apart from this table. The last entries lie beyond the
    // 8-bit range, where CharTypeOf must still give an answer.
    const TCase Cases[] = {
        {'\t', ctBlank},       {' ', ctBlank},        {'\n', ctReturn},   {'\r', ctReturn},
        {'#', ctNumberPrefix}, {'$', ctNumberPrefix}, {'%', ctPercent},   {'(', ctOpen},
        {')', ctClose},        {'*', ctMul},          {'+', ctPlus},      {',', ctComma},
        {'-', ctMinus},        {'.', ctPoint},        {'/', ctDiv},       {'0', ctNumber},
        {'9', ctNumber},       {';', ctSemicolon},    {'A', ctLetter},    {'Z', ctLetter},
        {'_', ctLetter},       {'a', ctLetter},       {'z', ctLetter},    {'^', ctExp},
        {'?', ctIllegal},      {'!', ctIllegal},      {0, ctIllegal},     {0xAC, ctIllegal},
        {0xE9, ctIllegal},     {0x100, ctIllegal},    {0xFFFF, ctIllegal},
    };
    for (const TCase& Case : Cases) {
        // Names the character code in a failure, as the loop would otherwise hide which case it
        // was.
        SCOPED_TRACE(int(Case.C));
        EXPECT_EQ(CharTypeOf(StdCharTable(), QChar(Case.C)), Case.Type);
    }
}

TEST(CharTable, LetterTableMakesWordsOfEverythingButBlanksLineEndsAndDigits)
{
    const TCharTable Table = MakeLetterCharTable();
    EXPECT_EQ(CharTypeOf(Table, QChar(' ')), ctBlank);
    EXPECT_EQ(CharTypeOf(Table, QChar('\t')), ctBlank);
    EXPECT_EQ(CharTypeOf(Table, QChar('\n')), ctReturn);
    EXPECT_EQ(CharTypeOf(Table, QChar('5')), ctNumber);
    for (char16_t C : {u'#', u'(', u'?', u'\u00FF', u'a'})
        EXPECT_EQ(CharTypeOf(Table, QChar(C)), ctLetter) << int(C);
    // The letter class ends with 0xFF; from 0x100 on characters are illegal in this table too.
    EXPECT_EQ(CharTypeOf(Table, QChar(0x100)), ctIllegal);
}

TEST(CharTable, TextToIdentifierKeepsLettersAndDigitsAndStartsWithALetter)
{
    struct TCase {
        const char16_t* Text;
        const char* Expected;
    };
    // N is put in front when nothing is left or a digit would come first. Characters that the
    // standard table does not class as letters or digits are dropped, accented letters included,
    // so the last case keeps just "t1", which starts with a letter and needs no N.
    const TCase Cases[] = {
        {u"", "N"},
        {u"Save As...", "SaveAs"},
        {u"3D view", "N3Dview"},
        {u"_x", "_x"},
        {u"\u00E9t\u00E9 1", "t1"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(QString::fromUtf16(Case.Text).toStdString());
        EXPECT_EQ(TextToIdentifier(QString::fromUtf16(Case.Text)), QString(Case.Expected));
    }
}
