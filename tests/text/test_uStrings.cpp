// Field scanning, trimming, replacing and name helpers of the string utilities.
#include "uStrings.h"

#include <gtest/gtest.h>

namespace {

// Checks Function on a table of {input, expected output}.
void CheckEach(QString (*Function)(const QString&), std::initializer_list<std::pair<const char*, const char*>> Cases)
{
    for (const auto& [Text, Expected] : Cases) {
        SCOPED_TRACE(Text);
        EXPECT_EQ(Function(Text), Expected);
    }
}

} // namespace

TEST(Strings, ReadFieldWalksEveryFieldIncludingAnEmptyLastOne)
{
    const QString S = "a;;bc;";
    int Pos = 1;
    QStringList Fields;
    // The limit is one past the end because a closing separator starts one more, empty field.
    // After "bc" Pos is 7 in a text of 6, so that field is still read and moves Pos to 8.
    while (Pos <= S.size() + 1)
        Fields += ReadField(S, Pos, u';');
    EXPECT_EQ(Fields, QStringList({"a", "", "bc", ""}));
    EXPECT_EQ(Pos, S.size() + 2);
    // Reading beyond the last field leaves Pos alone, so a loop like the one above ends.
    EXPECT_EQ(ReadField(S, Pos, u';'), "");
    EXPECT_EQ(Pos, S.size() + 2);
}

TEST(Strings, ReadFieldLeavesThePositionPastTheSeparator)
{
    int Pos = 1;
    EXPECT_EQ(ReadField("a;b", Pos, u';'), "a");
    EXPECT_EQ(Pos, 3);
    EXPECT_EQ(ReadField("a;b", Pos, u';'), "b");
    Pos = -4;
    EXPECT_EQ(ReadField("a;b", Pos, u';'), "a");
}

TEST(Strings, ReadLineAcceptsEveryLineEnd)
{
    const QString S = "one\r\ntwo\nthree\rfour";
    int Pos = 1;
    QStringList Lines;
    // Lines need no extra round: the last one leaves Pos at size() + 1, where no empty line
    // follows.
    while (Pos <= S.size())
        Lines += ReadLine(S, Pos);
    EXPECT_EQ(Lines, QStringList({"one", "two", "three", "four"}));
    EXPECT_EQ(Pos, S.size() + 1);
    int Blank = 1;
    EXPECT_EQ(ReadLine("\n\nx", Blank), "");
    EXPECT_EQ(Blank, 2);
}

TEST(Strings, ReadIntScansLeniently)
{
    struct TCase {
        const char* Text;
        int32_t Value;
        int EndPos;
    };
    // Each minus flips the sign, so " -+-12x" gives 12 and stops on the x at 7. Signs without
    // digits are still passed. Values wrap in 32 bits: 4294967297 is 2^32 + 1 and gives 1.
    const TCase Cases[] = {
        {" -+-12x", 12, 7},     {"\t 42", 42, 5},   {"--5", 5, 4},          {"-7", -7, 3},
        {"abc", 0, 1},          {"+-", 0, 3},       {"", 0, 1},             {"2147483648", INT32_MIN, 11},
        {"4294967297", 1, 11},  {"12 3", 12, 3},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        int Pos = 1;
        EXPECT_EQ(ReadInt(Case.Text, Pos), Case.Value);
        EXPECT_EQ(Pos, Case.EndPos);
        EXPECT_EQ(TextToIntLoose(Case.Text), Case.Value);
    }
    EXPECT_EQ(TextToInt64Loose("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(TextToInt64Loose("18446744073709551617"), 1);
    EXPECT_EQ(TextToInt64Loose(" 123456789012"), 123456789012);
}

TEST(Strings, PosFromSearchesBothWaysWithinLimits)
{
    struct TCase {
        const char* Sub;
        const char* S;
        int From, To, Expected;
    };
    // From above To searches backwards, so 3 down to 1 finds the match at 2. "ab" cannot fit at 5
    // in "xabab", yet a forward search from there gives 4, the last place where it fits. To limits
    // the match: "c" at 3 is not found with a limit of 2. An empty Sub gives 0.
    const TCase Cases[] = {
        {"ab", "xabab", 1, INT_MAX, 2}, {"ab", "xabab", 3, INT_MAX, 4}, {"ab", "xabab", 5, INT_MAX, 4},
        {"ab", "xabab", 99, 1, 4},      {"ab", "xabab", 3, 1, 2},        {"ab", "xabab", -5, 1, 0},
        {"ab", "xabab", 1, 1, 0},       {"", "abc", 1, INT_MAX, 0},      {"abcd", "abc", 1, INT_MAX, 0},
        {"c", "abc", 1, 2, 0},          {"c", "abc", 1, 3, 3},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(QString("%1 in %2 from %3 to %4").arg(Case.Sub, Case.S).arg(Case.From).arg(Case.To).toStdString());
        EXPECT_EQ(PosFrom(Case.Sub, Case.S, Case.From, Case.To), Case.Expected);
    }
    EXPECT_EQ(PosFrom("b", "abcb", 3), 4);
}

TEST(Strings, CharacterAccessGivesCodeZeroOutside)
{
    EXPECT_EQ(FirstChar("xy"), u'x');
    EXPECT_EQ(LastChar("xy"), u'y');
    EXPECT_EQ(CharAt("xy", 2), u'y');
    EXPECT_EQ(FirstChar(""), QChar(0));
    EXPECT_EQ(LastChar(""), QChar(0));
    EXPECT_EQ(CharAt("xy", 0), QChar(0));
    EXPECT_EQ(CharAt("xy", 3), QChar(0));
    EXPECT_TRUE(StartsWith("ab", "abc"));
    EXPECT_FALSE(StartsWith("AB", "abc"));
    EXPECT_FALSE(StartsWith("abcd", "abc"));
}

TEST(Strings, TrimmingUsesItsOwnBlankSet)
{
    // Code zero is a blank here and the form feed is not. Trimming from the right therefore takes
    // the return, space and zero and stops at the form feed.
    const QString Text = QString(QChar(0)) + "\t\n\v\r x \f" + QChar(0) + " \r";
    EXPECT_EQ(TrimLeftBlanks(Text), QString("x \f") + QChar(0) + " \r");
    EXPECT_EQ(TrimRightBlanks(Text), QString(QChar(0)) + "\t\n\v\r x \f");
    EXPECT_EQ(TrimBlanks(Text), "x \f");
    EXPECT_EQ(TrimBlanks(" \t "), "");
}

TEST(Strings, DeletingAtTheEnds)
{
    EXPECT_EQ(DelTrailing("a;;;", u';'), "a");
    EXPECT_EQ(DelTrailing(";;", u';'), "");
    EXPECT_EQ(DelTrailingSet("ab\r\n\r", u"\r\n"), "ab");
    EXPECT_EQ(DelFirst("abc", 2), "c");
    EXPECT_EQ(DelFirst("abc", 5), "");
    EXPECT_EQ(DelFirst("abc", 0), "abc");
    EXPECT_EQ(DelLast("abc", 1), "ab");
    EXPECT_EQ(DelLast("abc", 3), "");
    EXPECT_EQ(DelLast("abc", -1), "abc");
    EXPECT_EQ(RemoveChar("a-b-c", u'-'), "abc");
}

TEST(Strings, DelTrailingDigitsTakesAnUnderscoreOnlyBeforeDigits)
{
    // One run of digits goes, then one underscore before it: "1_2" keeps its 1. Without digits
    // "Item_" keeps the underscore.
    CheckEach(DelTrailingDigits,
              {{"Item_12", "Item"}, {"Item12", "Item"}, {"Item_", "Item_"}, {"1_2", "1"}, {"123", ""}, {"", ""}});
}

TEST(Strings, Quotes)
{
    EXPECT_EQ(AddQuotes("a b"), "\"a b\"");
    // Each end loses at most one quote and needs no partner at the other end.
    CheckEach(RemoveQuotes, {{"\"a b\"", "a b"}, {"\"a", "a"}, {"a\"", "a"}, {"\"", ""}, {"\"\"\"\"", "\"\""}});
}

TEST(Strings, ReplaceAllDoesNotSearchInsertedText)
{
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(ReplaceAll("xAx", "a", "b"), "xAx");
    EXPECT_EQ(ReplaceAll("abc", "", "z"), "abc");
    EXPECT_EQ(ReplaceAll("abab", "ab", ""), "");
}

TEST(Strings, ReplaceMultiFillsSeveralPatternsInOnePass)
{
    struct TCase {
        const char* Text;
        QStringList Finds, Repls;
        const char* Expected;
    };
    // Where two patterns overlap, the one listed first wins: with "c" before "bc" the c is taken
    // and "ab" stays. Inserted text is not searched, so the '%2' brought in by %1 remains. A
    // pattern without a replacement is deleted.
    const TCase Cases[] = {
        {"%1 and %2", {"%1", "%2"}, {"'%2'", "x"}, "'%2' and x"},
        {"%10", {"%1", "%10"}, {"A", "B"}, "A0"},
        {"abc", {"bc", "c"}, {"1", "2"}, "a1"},
        {"abc", {"c", "bc"}, {"1", "2"}, "ab1"},
        {"aaa", {"aa"}, {"b"}, "ba"},
        {"x%3y", {"%3"}, {}, "xy"},
        {"", {"a"}, {"b"}, ""},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        EXPECT_EQ(ReplaceMulti(Case.Text, Case.Finds, Case.Repls), Case.Expected);
    }
}

TEST(Strings, SmallWordHelpers)
{
    CheckEach(Capitalize, {{"hELLO", "Hello"}, {"1ABC", "1abc"}, {"a", "a"}, {"", ""}});
    // The character added is "/", and an empty path stays empty instead of turning into the root.
    CheckEach(IncludeTrailingBackslash, {{"dir", "dir/"}, {"dir/", "dir/"}, {"", ""}});
    EXPECT_EQ(PluralS(1), "");
    EXPECT_EQ(PluralS(-1), "");
    EXPECT_EQ(PluralS(0), "s");
    EXPECT_EQ(PluralS(2), "s");
}

TEST(Strings, RemoveAcceleratorsKeepsEscapedAmpersands)
{
    // A pair gives one ampersand and a lone one vanishes: "&&&x" is a pair and then "&x".
    CheckEach(RemoveAccelerators,
              {{"&File", "File"}, {"Save && Exit", "Save & Exit"}, {"&&&x", "&x"}, {"a&", "a"}, {"&&&&", "&&"}});
}

TEST(Strings, EnumNamesLoseTheirPrefix)
{
    // A space goes before a capital that follows a small letter, so the run ABC stays together.
    EXPECT_EQ(SplitCamelCase("FatalErrorABC"), "Fatal Error ABC");
    EXPECT_EQ(SplitCamelCase("aB1cD"), "a B1c D");
    EXPECT_EQ(EnumToText({"mlConfirmation", "mlFatalError"}), QStringList({"Confirmation", "Fatal Error"}));
    EXPECT_EQ(EnumToTextRaw({"mlFatalError", "x"}), QStringList({"FatalError", ""}));
}

TEST(Strings, ControlNameToKeyDropsTheKindPrefixOrTrailingDigits)
{
    // A name with a known kind in front loses just that, so "Edit2" gives "2"; "Options_12" has
    // none and loses its trailing digits instead.
    CheckEach(ControlNameToKey, {{"ComboBoxTau", "Tau"},
                                 {"EditFiA", "FiA"},
                                 {"DButtonOK", "OK"},
                                 {"ButtonExit", "Exit"},
                                 {"memoLog", "Log"},
                                 {"Options_12", "Options"},
                                 {"LabelTim", "LabelTim"},
                                 {"Edit2", "2"},
                                 {"ComboBox", ""}});
}

TEST(Strings, StringHashWrapsIn32Bits)
{
    EXPECT_EQ(StringHash(""), 0u);
    EXPECT_EQ(StringHash("A"), 65u);
    // The code of A times 31 plus the code of B: 65 * 31 + 66.
    EXPECT_EQ(StringHash("AB"), 2081u);
    EXPECT_EQ(StringHash("Corvane wedge field"), 2246843510u);
}
