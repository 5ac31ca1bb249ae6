// The tokenizer: token kinds, numbers in every base and form, strings, comments, positions,
// messages, and the value readers that do not evaluate expressions.
#include "uDParser.h"
#include "MessageTexts.h"
#include "uReport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <locale.h>
#include <random>
#include <string>

namespace {

// Short texts are run through TDParser, and the tests compare the tokens, number values, messages
// and positions that result. ReadInput moves to the next token and leaves it in InputType, Id,
// InReal and InInteger; Tokens repeats that to the end and collects kind and text as TToken.
// Options, separators and the message list are set after construction but before the first read,
// since they steer how the text is split. Destroying a parser can add messages about unread text,
// so the list is declared before the parser, and tests of those messages close an inner block
// first.
struct TToken {
    TInput Kind;
    QString Id;
    bool operator==(const TToken& Other) const { return Kind == Other.Kind && Id == Other.Id; }
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// TToken; failures then show the kind and text and not raw bytes.
void PrintTo(const TToken& Token, std::ostream* Out)
{
    *Out << int(Token.Kind) << " '" << Token.Id.toStdString() << "'";
}

// Every token up to the end of the text, itEOI not included.
std::vector<TToken> Tokens(TDParser& Parser)
{
    std::vector<TToken> Result;
    // The loop reads before it looks, so a token that is already current is not collected. itEmpty
    // does not end it; only itEOI does.
    for (Parser.ReadInput(); Parser.InputType != itEOI; Parser.ReadInput())
        Result.push_back({Parser.InputType, Parser.Id});
    return Result;
}

std::vector<TToken> Tokens(const QString& Text)
{
    TDParser Parser(Text);
    return Tokens(Parser);
}

// A parser with the separators of the fixed file format.
struct TIOParser : TDParser {
    explicit TIOParser(const QString& Text) : TDParser(Text)
    {
        // The base constructor has read no token yet, so these separators already apply to the
        // first number.
        DecimalSep = QStringLiteral(".");
        ThousandSep = QStringLiteral(",");
    }
};

} // namespace

TEST(DParser, EverySymbolBecomesItsToken)
{
    const std::vector<TToken> Expected = {
        {itExclamation, "!"}, {itQuote, "\""}, {itPercent, "%"}, {itLeftParenthesis, "("},
        {itRightParenthesis, ")"}, {itPower2, "**"}, {itMul, "*"}, {itPlus, "+"},
        {itComma, ","}, {itMinus, "-"}, {itPeriod, "."}, {itDiv, "/"}, {itAssign, ":="},
        {itColon, ":"}, {itSemicolon, ";"}, {itLess, "<"}, {itEqual, "="}, {itGreater, ">"},
        {itLeftSquareBracket, "["}, {itRightSquareBracket, "]"}, {itPower, "^"},
        {itLeftCurlyBracket, "{"}, {itRightCurlyBracket, "}"}, {itNotSign, "\u00AC"},
        {itIdent, "abc_9"}, {itIdent, "Z"}};
    // The longest symbol is taken from the left: "***" splits into "**" and "*", and ":=:" into
    // ":=" and ":". The curly brackets come out as tokens because EnableMarks is not set.
    EXPECT_EQ(Tokens(QStringLiteral("!\"%()***+,-./:=:;<=>[]^{}\u00AC abc_9 Z")), Expected);
}

TEST(DParser, EmptyTextGivesEndOfInputAndNoEndMessages)
{
    TParserMessages Messages;
    {
        // The braces matter: with QString() in their place this line would declare a function.
        TDParser Parser(QString{});
        Parser.Messages = &Messages;
        Parser.ReadInput();
        EXPECT_EQ(Parser.InputType, itEOI);
    }
    // Counted after the inner block, so that a message added by the destructor would be seen.
    EXPECT_EQ(Messages.Count(), 0);
}

TEST(DParser, NumbersInEveryBaseAndForm)
{
    struct TCase {
        const char* Text;
        long double Value;
        const char* Id;
    };
    // Colon groups count in sixties: "1:30" is 1 * 60 + 30 = 90 and "1:00:00" is 3600. A sign may
    // follow the base mark, as in "$-A", a base mark without digits reads as 0, and a second
    // decimal point ends the number.
    const TCase Cases[] = {
        {"12.5", 12.5L, "12.5"},
        {"1,234.5", 1234.5L, "1,234.5"},
        {"$FF", 255, "$FF"},
        {"$ff", 255, "$ff"},
        {"0x1f", 31, "0x1f"},
        {"0X1F", 31, "0X1F"},
        {"0o17", 15, "0o17"},
        {"#101", 5, "#101"},
        {"1:30", 90, "1:30"},
        {"1:00:00", 3600, "1:00:00"},
        {"1:30.5", 90.5L, "1:30.5"},
        {"50%", 0.5L, "50%"},
        {"2e3", 2000, "2e3"},
        {"2E-3", 0.002L, "2E-3"},
        {"2e+3", 2000, "2e+3"},
        {"0.5e1", 5, "0.5e1"},
        {"$-A", -10, "$-A"},
        {"#-11", -3, "#-11"},
        {"007", 7, "007"},
        {".5", 0.5L, ".5"},
        {"$", 0, "$"},
        {"0x", 0, "0x"},
        {"1.5.7", 1.5L, "1.5"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        TIOParser Parser(QString::fromLatin1(Case.Text));
        Parser.ReadInput();
        // A leading point starts no number: ".5" begins with itPeriod, so the value and Id of that
        // row are not compared.
        EXPECT_EQ(Parser.InputType, *Case.Text == '.' ? itPeriod : itInteger);
        if (*Case.Text == '.')
            continue;
        // The tolerance is relative, so for an expected 0 it is 0 as well and the value must match
        // exactly.
        EXPECT_NEAR(double(Parser.InReal), double(Case.Value), 1e-15 * std::fabs(double(Case.Value)));
        EXPECT_EQ(Parser.Id, QString::fromLatin1(Case.Id));
    }
}

namespace {

// The C library's reading of a "C"-locale number text, whatever the process locale is.
long double CReference(const std::string& Text)
{
    // Created on the first call and kept for the whole run, because the random test comes here for
    // every text.
    static const locale_t C = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtold_l(Text.c_str(), nullptr, C);
}

} // namespace

TEST(DParser, DecimalNumbersReadAsTheNearestExtendedValue)
{
    struct TCase {
        const char* Text;
        const char* Reference;  // the same number for the C library
    };
    const TCase Cases[] = {
        {"15.628", "15.628"},
        {"3.19", "3.19"},
        {"0.0017607981", "0.0017607981"},
        {"1,234.5678", "1234.5678"},
        {"2.5e-3", "2.5e-3"},
        {"0.1E+4000", "0.1e4000"},
        {"12.34%", "0.1234"},
        {"7.5%e2", "7.5"},
        {"123456789012345678901.5", "123456789012345678901.5"},
        {"0.1000000000000000000000000000000001", "0.1000000000000000000000000000000001"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        TIOParser Parser(QString::fromLatin1(Case.Text));
        Parser.ReadInput();
        // Compared without a tolerance, so a single wrong last bit fails. Rounding 12.34 first and
        // then dividing by 100 would round twice, which can miss the nearest value to 0.1234.
        EXPECT_EQ(Parser.InReal, CReference(Case.Reference));
    }
}

TEST(DParser, RandomDecimalTextsMatchTheCLibrary)
{
    // The fixed seed makes a failure repeatable with the same standard library.
    std::mt19937 Random(20270103);
    std::uniform_int_distribution<int> Length(0, 24), Digit(0, 9), Exponent(-60, 60), Form(0, 3);
    const auto Digits = [&](int N) {
        std::string S;
        for (; N > 0; --N)
            S += char('0' + Digit(Random));
        return S;
    };
    for (int I = 0; I < 100000; ++I) {
        // The whole part has 1 to 25 digits, never none, because a text starting with the point
        // would read as itPeriod. The fraction may be empty, and then the point is left out too.
        const std::string Whole = Digits(Length(Random) + 1), Fraction = Digits(Length(Random));
        std::string Text = Whole + (Fraction.empty() ? "" : "." + Fraction);
        // 0 is the plain form, 1 adds an exponent, 2 a percent sign, and 3 swaps the point for a
        // comma.
        const int F = Form(Random);
        if (F == 1)
            Text += "e" + std::to_string(Exponent(Random));
        // The C library knows no percent sign, so "12.5%" is checked against "12.5e-2".
        const std::string Reference = F == 2 ? Text + "e-2" : Text;
        if (F == 2)
            Text += "%";
        // The decimal-comma form of the same number.
        QString Typed = QString::fromStdString(Text);
        TDParser Parser(F == 3 ? Typed.replace('.', ',') : Typed);
        Parser.DecimalSep = F == 3 ? QStringLiteral(",") : QStringLiteral(".");
        // The group separator has to differ from the decimal one, or the comma in the fourth form
        // would be ambiguous.
        Parser.ThousandSep = F == 3 ? QStringLiteral("\u00A0") : QStringLiteral(",");
        Parser.ReadInput();
        // A plain comparison with a break reports the first mismatch only, instead of up to 100000
        // of them. The hexadecimal output shows differences in the last bits that decimal digits
        // could hide.
        if (Parser.InReal != CReference(Reference)) {
            ADD_FAILURE() << Text << std::hexfloat << ": " << Parser.InReal << " != " << CReference(Reference);
            break;
        }
    }
}

TEST(DParser, ASignAfterALoneLeadingZeroIsAnOperator)
{
    // 3*0+4 is 3 times 0, plus 4; the "+" is not a sign of the number 0.
    EXPECT_EQ(Tokens("0+4"), (std::vector<TToken>{{itInteger, "0"}, {itPlus, "+"}, {itInteger, "4"}}));
    EXPECT_EQ(Tokens("0-1"), (std::vector<TToken>{{itInteger, "0"}, {itMinus, "-"}, {itInteger, "1"}}));
}

TEST(DParser, InIntegerRoundsHalvesToEvenAndClamps)
{
    struct TCase {
        const char* Text;
        qint32 Expected;
    };
    // Both halves go to the even neighbour, 2.5 down to 2 and 3.5 up to 4. 1e12 does not fit and
    // stops at the largest 32-bit value, while 0x7FFFFFFF is that value itself.
    for (const TCase& Case : {TCase{"2.5", 2}, TCase{"3.5", 4}, TCase{"1e12", 2147483647},
                              TCase{"0x7FFFFFFF", 2147483647}}) {
        TIOParser Parser(QString::fromLatin1(Case.Text));
        Parser.ReadInput();
        EXPECT_EQ(Parser.InInteger, Case.Expected) << Case.Text;
    }
}

TEST(DParser, SeparatorsOfTheFixedFormat)
{
    // A comma followed by a blank does not belong to the number, so lists such as "1, 2" still
    // split into three tokens.
    TIOParser Parser(QStringLiteral("1, 2"));
    EXPECT_EQ(Tokens(Parser), (std::vector<TToken>{{itInteger, "1"}, {itComma, ","}, {itInteger, "2"}}));
    // Groups need not have three digits: the comma is dropped and "1,5" becomes 15.
    TIOParser Thousands(QStringLiteral("1,5"));
    Thousands.ReadInput();
    EXPECT_EQ(Thousands.InReal, 15);
}

TEST(DParser, SeparatorsOfADecimalCommaLocaleWithNoBreakSpaceGroups)
{
    struct TCase {
        const char* Text;
        long double Value;
    };
    // With a no-break space as group separator an ordinary blank groups digits too, and a point
    // still works as a decimal separator because it has no other role.
    for (const TCase& Case : {TCase{"1 234,5", 1234.5L}, TCase{"1\u00A0234,5", 1234.5L},
                              TCase{"1.5", 1.5L}, TCase{"2,5", 2.5L}, TCase{"1 000", 1000}}) {
        SCOPED_TRACE(Case.Text);
        // The no-break space is two bytes in the UTF-8 literal; read as Latin-1 it would become
        // two characters.
        TDParser Parser(QString::fromUtf8(Case.Text));
        Parser.DecimalSep = QStringLiteral(",");
        Parser.ThousandSep = QStringLiteral("\u00A0");
        Parser.ReadInput();
        EXPECT_DOUBLE_EQ(double(Parser.InReal), double(Case.Value));
        // The second read proves that the number took in the whole text and left no group behind.
        Parser.ReadInput();
        EXPECT_EQ(Parser.InputType, itEOI);
    }
    // Here the point is the group separator, so it no longer marks decimals: "1.234,5" is 1234.5.
    TDParser Grouped(QStringLiteral("1.234,5"));
    Grouped.DecimalSep = QStringLiteral(",");
    Grouped.ThousandSep = QStringLiteral(".");
    Grouped.ReadInput();
    EXPECT_DOUBLE_EQ(double(Grouped.InReal), 1234.5);
}

TEST(DParser, ExponentAndValueLimits)
{
    struct TCase {
        const char* Text;
        long double Value;
        const char* Message;
    };
    // An exponent beyond 4932 is reported and cut to that limit, so 1e5000 reads as 1e4932; this
    // happens even when the digits are 0. In "9e4932" the exponent is allowed but the product
    // exceeds the extended range, so the value stays at 9. The limits assume a long double with
    // the 80-bit format's range.
    const TCase Cases[] = {
        {"1e5000", 1e4932L, "Exponent out of range."},
        {"1e-5000", 1e-4932L, "Exponent out of range."},
        {"9e4932", 9, "Value out of range."},
        {"1e4932", 1e4932L, nullptr},
        {"0e99999", 0, "Exponent out of range."},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        TParserMessages Messages;
        TIOParser Parser(QString::fromLatin1(Case.Text));
        Parser.Messages = &Messages;
        Parser.ReadInput();
        EXPECT_EQ(Parser.InReal, Case.Value);
        EXPECT_EQ(MessageTexts(Messages), Case.Message ? QStringList{Case.Message} : QStringList{});
    }
}

TEST(DParser, HugeDigitRunsStayFiniteOrInfiniteWithoutFault)
{
    // 6000 nines exceed the largest long double, so InReal becomes infinite, and InInteger must
    // still clamp instead of converting infinity.
    TIOParser Parser(QString(6000, QLatin1Char('9')) + QStringLiteral(".") + QString(6000, QLatin1Char('1')));
    Parser.ReadInput();
    EXPECT_TRUE(std::isinf(Parser.InReal));
    EXPECT_EQ(Parser.InInteger, 2147483647);
}

TEST(DParser, IllegalCharacterIsReportedWithItsCodeAndSkipped)
{
    TParserMessages Messages;
    TDParser Parser(QStringLiteral("?a \u0100"));
    Parser.Messages = &Messages;
    // The text ends after a skipped character: the last read finds no token.
    EXPECT_EQ(Tokens(Parser), (std::vector<TToken>{{itIdent, "a"}, {itEmpty, ""}}));
    ASSERT_EQ(Messages.Count(), 2);
    EXPECT_EQ(Messages.Message(0)->Text, "Illegal character in input file: '?' ($3F)");
    // Columns count from 0 and X1 lies one past the end, so the single character at the start
    // covers 0 to 1.
    EXPECT_EQ(Messages.Message(0)->X0, 0u);
    EXPECT_EQ(Messages.Message(0)->X1, 1u);
    EXPECT_EQ(Messages.Message(1)->Text, "Illegal character in input file: '\u0100' ($100)");
}

TEST(DParser, StringsWithDoubledSeparatorsCharsAndUnterminatedStrings)
{
    TParserMessages Messages;
    // A doubled quote stands for one quote, a string of exactly one character becomes itChar, and
    // an empty one stays itString. The line end cuts the last string, which is still delivered,
    // and reading goes on with "next".
    TDParser Parser(QStringLiteral("'it''s' 'x' '' 'cut\nnext"));
    Parser.EnableString = true;
    Parser.Messages = &Messages;
    EXPECT_EQ(Tokens(Parser), (std::vector<TToken>{{itString, "it's"}, {itChar, "x"},
                                                   {itString, ""}, {itString, "cut"},
                                                   {itIdent, "next"}}));
    EXPECT_EQ(MessageTexts(Messages), QStringList{"Unterminated string"});
    // The line end that cut the string is still counted; LineIndex starts at 0.
    EXPECT_EQ(Parser.LineIndex(), 1);
}

TEST(DParser, WithoutEnableStringAQuoteIsIllegal)
{
    // The first quote is skipped on the way to "a"; after the second no text is left, which gives
    // itEmpty.
    EXPECT_EQ(Tokens("'a'"), (std::vector<TToken>{{itIdent, "a"}, {itEmpty, ""}}));
}

TEST(DParser, CommentsOfAllThreeStylesAreSkipped)
{
    // Inside the last comment the quotes are plain text, although strings are enabled; the "//"
    // comment ends with its line, so "g" is read.
    TDParser Parser(QStringLiteral("a { b } c (* d *) e // f\ng {'x'} h"));
    Parser.EnableMarks = true;
    Parser.EnableString = true;
    EXPECT_EQ(Tokens(Parser), (std::vector<TToken>{{itIdent, "a"}, {itIdent, "c"}, {itIdent, "e"},
                                                   {itIdent, "g"}, {itIdent, "h"}}));
}

TEST(DParser, MarkersInsideAStringAreText)
{
    TDParser Parser(QStringLiteral("'{ // }'"));
    Parser.EnableMarks = true;
    Parser.EnableString = true;
    EXPECT_EQ(Tokens(Parser), (std::vector<TToken>{{itString, "{ // }"}}));
}

TEST(DParser, AnOpenCommentAtTheEndIsReportedWithTheLineItOpenedOn)
{
    TParserMessages Messages;
    {
        TDParser Parser(QStringLiteral("a\n{ open\nstill"));
        Parser.EnableMarks = true;
        Parser.Messages = &Messages;
        Tokens(Parser);
    }
    // The message counts lines from 1 and names the line of the opening bracket, not the third
    // line, where the text ends.
    EXPECT_EQ(MessageTexts(Messages), QStringList{"Unexpected end of file in comment started on line 2"});
}

TEST(DParser, LineEndsAreCountedOnceAndCanBeTokens)
{
    // "\r\n" is one line end, a lone "\r" another, and "\n\n" two more, which makes 4.
    TDParser Parser(QStringLiteral("a\r\nb\rc\n\nd"));
    Parser.EnableReturn = true;
    EXPECT_EQ(Tokens(Parser), (std::vector<TToken>{{itIdent, "a"}, {itReturn, ""}, {itIdent, "b"},
                                                   {itReturn, ""}, {itIdent, "c"}, {itReturn, ""},
                                                   {itReturn, ""}, {itIdent, "d"}}));
    EXPECT_EQ(Parser.LineIndex(), 4);
}

TEST(DParser, BlanksCanBeTokens)
{
    TDParser Parser(QStringLiteral("a \t b"));
    Parser.EnableSpace = 2;
    // The whole run of blank, tab and blank becomes one token, and its Id is a single blank, not
    // the original run.
    EXPECT_EQ(Tokens(Parser), (std::vector<TToken>{{itIdent, "a"}, {itSpaceTab, " "}, {itIdent, "b"}}));
}

TEST(DParser, MessagesCarryLineAndColumnsOfTheToken)
{
    TParserMessages Messages;
    TDParser Parser(QStringLiteral("first\n  second"));
    Parser.Messages = &Messages;
    Parser.ReadInput();
    Parser.ReadInput();
    Parser.AddMes(26, {Parser.Id});
    const TParserMessage* Message = Messages.Message(0);
    EXPECT_EQ(Message->Text, "Undeclared identifier 'second'");
    EXPECT_EQ(Message->Line, 1u);
    EXPECT_EQ(Message->X0, 2u);
    EXPECT_EQ(Message->X1, 8u);
    EXPECT_EQ(Message->MsgType, mlError);
    Parser.AddMes(23, {"%2", "b"});  // one pass: the text put in for %1 is not searched again
    EXPECT_EQ(Messages.Message(1)->Text, "'%2' expected but 'b' found");
}

TEST(DParser, TheHundredthMessageIsFollowedByOneFatalMessage)
{
    TParserMessages Messages;
    TDParser Parser(QString(150, QLatin1Char('?')));
    Parser.Messages = &Messages;
    Parser.ReadInput();
    EXPECT_TRUE(Parser.Terminated());
    // One ReadInput passes over all 150 illegal characters. The hundredth error has index 99, the
    // fatal message follows at index 100, and the other 50 errors are still added: 150 + 1 = 151.
    ASSERT_EQ(Messages.Count(), 151);
    for (int I = 0; I < Messages.Count(); ++I) {
        const bool Fatal = I == 100;
        EXPECT_EQ(Messages.Message(I)->MsgType, Fatal ? mlFatalError : mlError) << I;
        if (Fatal) {
            EXPECT_EQ(Messages.Message(I)->Text, "Compilation terminated; too many errors");
        }
    }
}

TEST(DParser, EndMessagesTellWhatWasLeftUnread)
{
    struct TCase {
        const char* Text;
        // How many tokens are consumed before the further read that makes the next one current.
        int Reads;
        QStringList Expected;
    };
    const TCase Cases[] = {
        {"a", 1, {}},
        {"a   ", 1, {}},
        {"a b", 1, {"Line too long, unused chars"}},
        {"a", 0, {"Line too long, unused chars"}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        TParserMessages Messages;
        {
            TDParser Parser(QString::fromLatin1(Case.Text));
            Parser.Messages = &Messages;
            for (int I = 0; I < Case.Reads; ++I)
                Parser.ReadInput();
            // The end message depends on the token that is current at destruction. After one read
            // of "a" this call reaches itEOI and nothing is reported; with no reads before it, "a"
            // itself is current and counts as unused.
            Parser.ReadInput();
        }
        EXPECT_EQ(MessageTexts(Messages), Case.Expected);
    }
}

TEST(DParser, CompareLeavesThePositionOnTheLastCharacter)
{
    TDParser Parser(QStringLiteral("abc"));
    EXPECT_FALSE(Parser.Compare(QString()));
    // A failed comparison does not move the position, or "ab" could not match from the start
    // afterwards. An empty text never matches.
    EXPECT_FALSE(Parser.Compare(QStringLiteral("abcd")));
    EXPECT_TRUE(Parser.Compare(QStringLiteral("ab")));
    // The index stays on "b", the last matched character, not behind it.
    EXPECT_EQ(Parser.BufferIndex(), 1);
}

TEST(DParser, LetterTableReadsEverythingButBlanksAsWords)
{
    TDParser Parser(QStringLiteral("P6 #x? 12"));
    // With this table "#" and "?" are letters, so "#x?" is one word and not the start of a binary
    // number. A leading digit still starts a number.
    Parser.LetterCharTable();
    EXPECT_EQ(Tokens(Parser), (std::vector<TToken>{{itIdent, "P6"}, {itIdent, "#x?"}, {itInteger, "12"}}));
}

TEST(DParser, IdentifiersStopAtMaxIdentSizeButNeverAtNothing)
{
    TDParser Parser(QStringLiteral("abcde"));
    Parser.MaxIdentSize = 2;
    EXPECT_EQ(Tokens(Parser), (std::vector<TToken>{{itIdent, "ab"}, {itIdent, "cd"}, {itIdent, "e"}}));
    TDParser Zero(QStringLiteral("ab"));
    // A limit of 0 acts as 1; an identifier that took no character would leave the reader standing
    // still.
    Zero.MaxIdentSize = 0;
    EXPECT_EQ(Tokens(Zero), (std::vector<TToken>{{itIdent, "a"}, {itIdent, "b"}}));
}

TEST(DParser, ExpectingOperationsReadOnOrReport)
{
    TParserMessages Messages;
    TDParser Parser(QStringLiteral("; x"));
    Parser.Messages = &Messages;
    Parser.ReadInput();
    Parser.ReadSemicolon();
    EXPECT_EQ(Parser.Id, "x");
    // A mismatch adds a message and leaves "x" current, so the next two calls test the same token.
    Parser.ReadColon();
    EXPECT_EQ(Parser.Id, "x");
    EXPECT_FALSE(Parser.ReadInputType(itInteger));
    // A match reads on at once, which is why the end of the text is already reached here.
    EXPECT_TRUE(Parser.ReadInputType(itIdent));
    EXPECT_EQ(Parser.InputType, itEOI);
    EXPECT_EQ(MessageTexts(Messages), (QStringList{"':' expected but '' found", "'Integer' expected but 'x' found"}));
}

TEST(DParser, GetIntAndGetStrReadOn)
{
    TParserMessages Messages;
    TDParser Parser(QStringLiteral("P3 12 x"));
    Parser.Messages = &Messages;
    Parser.ReadInput();
    EXPECT_EQ(Parser.GetStr(), "P3");
    EXPECT_EQ(Parser.GetInt(), 12);
    // Unlike the failed ReadColon, a failed GetInt reads on: it reports "x", returns 0 and leaves
    // itEOI current.
    EXPECT_EQ(Parser.GetInt(), 0);
    EXPECT_EQ(Parser.InputType, itEOI);
    EXPECT_EQ(MessageTexts(Messages), QStringList{"'Integer' expected but 'x' found"});
}

TEST(DParser, ReadSGFastReadsSignsAndDigitsStraightFromTheText)
{
    TDParser Parser(QStringLiteral("  -+-12x \t-7 99999999999 300"));
    // Signs combine, so the two minus signs of "-+-12" cancel out. The arguments are the lower
    // bound, a default and the upper bound.
    EXPECT_EQ(Parser.ReadSGFast(-100, 0, 100), 12);
    EXPECT_EQ(Parser.BufferIndex(), 7);
    // Reading stopped on "x" at index 7; it has to be stepped over before the next number can be
    // read.
    Parser.Skip(1);
    EXPECT_EQ(Parser.ReadSGFast(-100, 0, 100), -7);
    // Digits wrap to 32 bits before the bounds apply: 99999999999 - 23 * 2^32 = 1215752191. The
    // lower bound is written as a difference because 2147483648 does not fit an int.
    EXPECT_EQ(Parser.ReadSGFast(-2147483647 - 1, 0, 2147483647), qint32(99999999999LL & 0xFFFFFFFF));
    EXPECT_EQ(Parser.ReadSGFast(0, 0, 255), 255);
    // The text is used up, and the result is the lower bound 5, since the default 0 lies below it.
    EXPECT_EQ(Parser.ReadSGFast(5, 0, 255), 5);
}

TEST(DParser, MovingThroughTheText)
{
    TDParser Parser(QStringLiteral("skip this\r\nab|cd end"));
    Parser.SkipLine();
    EXPECT_EQ(Parser.InputType, itReturn);
    // "skip this" takes 9 characters and "\r\n" two more, so the position is on the first
    // character of the next line.
    EXPECT_EQ(Parser.BufferIndex(), 11);
    Parser.ReadToChar(QLatin1Char('|'));
    EXPECT_EQ(Parser.Id, "ab");
    Parser.ReadToString(QStringLiteral(" e"));
    EXPECT_EQ(Parser.Id, "cd");
    // The search text is passed over as well: " e" covers 16 and 17, and reading resumes at 18.
    EXPECT_EQ(Parser.BufferIndex(), 18);
    Parser.Skip(1000);
    EXPECT_EQ(Parser.BufferIndex(), Parser.BufferSize());
    TDParser Lines(QStringLiteral("a rest\nb"));
    Lines.ReadInput();
    // The rest of the current line is dropped and the first token of the next one is already read.
    Lines.ReadToNewLine();
    EXPECT_EQ(Lines.Id, "b");
    EXPECT_EQ(Lines.LineIndex(), 1);
}

TEST(DParser, ReadMsReadsColonGroupsAsADuration)
{
    struct TCase {
        const char* Text;
        quint32 Expected;
        QStringList Messages;
    };
    // The groups from the right are seconds, minutes, hours and days: "2 : 0 : 0 : 1" is 2 * 86400
    // + 1 = 172801 s, and a fifth group is ignored. Values outside the bounds are reported and
    // clamped. Blank text gives the default 777 silently, but text without a number gives it with
    // a message.
    const TCase Cases[] = {
        {"1:02:03", 3723000, {}},
        {"90", 90000, {}},
        {"1.5", 1500, {}},
        {"1 : 2", 62000, {}},
        {"2 : 0 : 0 : 1", 172801000, {}},
        {"9 : 2 : 0 : 0 : 1", 172801000, {}},
        {"", 777, {}},
        {"  ", 777, {}},
        {"$-5", 0, {"Value -5000 out of range 0..4294967295"}},
        {"99999999", 4294967295u, {"Value 99999999000 out of range 0..4294967295"}},
        {"x", 777, {"Expression expected but '' found"}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        TParserMessages Messages;
        TDParser Parser(QString::fromLatin1(Case.Text));
        Parser.Messages = &Messages;
        // No ReadInput comes first: ReadMs fetches its own first token.
        EXPECT_EQ(Parser.ReadMs(0, 777, 4294967295u), Case.Expected);
        EXPECT_EQ(MessageTexts(Messages), Case.Messages);
    }
}

TEST(DParser, CreateFromFileReadsTheWholeFileInItsCharacterSet)
{
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    // "x := 'ä'" without a byte-order mark (the locale's UTF-8), with the UTF-8 one and as UTF-16.
    const struct { const char* Name; QByteArray Bytes; } Files[] = {
        {"plain.txt", QByteArray("x := '\xC3\xA4'")},
        {"utf8.txt", QByteArray("\xEF\xBB\xBFx := '\xC3\xA4'")},
        {"utf16.txt", QByteArray("\xFF\xFEx\0 \0:\0=\0 \0'\0\xE4\0'\0", 18)},
    };
    for (const auto& F : Files) {
        SCOPED_TRACE(F.Name);
        QFile File(Dir.filePath(F.Name));
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(F.Bytes);
        // Closing flushes the buffered bytes; the parser opens the file by name and might
        // otherwise find it empty.
        File.close();
        const auto Parser = TDParser::CreateFromFile(File.fileName());
        Parser->EnableString = true;
        // The size counts characters, not bytes, and leaves out the byte-order mark: the 18 bytes
        // of the UTF-16 file are 2 for the mark and 8 * 2 for the text.
        EXPECT_EQ(Parser->BufferSize(), 8);
        EXPECT_EQ(Tokens(*Parser), (std::vector<TToken>{{itIdent, "x"}, {itAssign, ":="}, {itChar, QString(QChar(0xE4))}}));
    }
}

TEST(DParser, CreateFromFileReportsAFileItCannotRead)
{
    std::vector<QString> Reports;
    SetReportHandler([&](TMessageLevel, const QString& Text) { Reports.push_back(Text); });
    const auto Parser = TDParser::CreateFromFile(QStringLiteral("/nonexistent/folder/none.txt"));
    // The handler refers to the local Reports, so it is removed before the assertion below can
    // leave the test.
    SetReportHandler({});
    ASSERT_EQ(Reports.size(), 1u);
    EXPECT_TRUE(Reports[0].contains("/nonexistent/folder/none.txt"));
    // After a failed read there is still a parser to use; it behaves as one with empty text.
    Parser->ReadInput();
    EXPECT_EQ(Parser->InputType, itEOI);
}
