// Positioned parser messages: storage, the one-line texts and the report of the whole list.
#include "uParserMsg.h"

#include "uInputFormat.h"
#include "uOutputFormat.h"
#include "uTranslateHook.h"

#include <gtest/gtest.h>

namespace {

// Collects what ShowAndClear reports instead of writing it to standard error.
class ParserMessages : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Line numbers in the message texts are written with the display settings, so they start
        // from the defaults; the expected "1,234" depends on this.
        SetDefaultDisplayFormats();
        SetReportHandler([this](TMessageLevel Level, const QString& Text) { Reports.push_back({Level, Text}); });
    }
    void TearDown() override
    {
        // The handler captured this fixture by pointer and has to go before the fixture is
        // destroyed, or a later report would write into freed memory.
        SetReportHandler(nullptr);
        SetDefaultDisplayFormats();
    }

    // Level and text of each report, in the order they arrived.
    std::vector<std::pair<TMessageLevel, QString>> Reports;
};

} // namespace

TEST_F(ParserMessages, AnEmptyListSaysNothing)
{
    TParserMessages List;
    EXPECT_EQ(List.Count(), 0);
    EXPECT_EQ(List.ToString(), "");
    // An empty list produces no report, whether a file name is given or not.
    List.ShowAndClear("file.txt");
    List.ShowAndClear("");
    EXPECT_TRUE(Reports.empty());
    EXPECT_EQ(List.Message(0), nullptr);
}

TEST_F(ParserMessages, MessagesKeepTheirValuesAndOrder)
{
    TParserMessages List;
    for (uint32_t I = 0; I < 100; ++I)
        List.Add(I % 3, I, I + 1, I + 2, QString("message %1").arg(I), I % 2 ? mlError : mlFatalError);
    // The assertion ends the test here, since the loop below relies on there being 100 messages.
    ASSERT_EQ(List.Count(), 100);
    for (int32_t I = 0; I < 100; ++I) {
        SCOPED_TRACE(I);
        const TParserMessage* M = List.Message(I);
        ASSERT_NE(M, nullptr);
        EXPECT_EQ(M->FileNameIndex, uint32_t(I % 3));
        EXPECT_EQ(M->Line, uint32_t(I));
        EXPECT_EQ(M->X0, uint32_t(I + 1));
        EXPECT_EQ(M->X1, uint32_t(I + 2));
        EXPECT_EQ(M->Text, QString("message %1").arg(I));
        EXPECT_EQ(M->MsgType, I % 2 ? mlError : mlFatalError);
    }
    // Valid indices run from 0 to Count() - 1; the one just past the end gives null instead of
    // failing.
    EXPECT_EQ(List.Message(100), nullptr);
    List.Clear();
    EXPECT_EQ(List.Count(), 0);
    // A cleared list can be filled again, and its numbering restarts at 0.
    List.Add(0, 0, 0, 0, "again", mlError);
    EXPECT_EQ(List.Message(0)->Text, "again");
}

TEST_F(ParserMessages, EachMessageShowsItsPositionFromOne)
{
    const struct {
        TParserMessage Message;
        const char* Expected;
    } Cases[] = {
        {{0, 0, 4, 7, "Undeclared identifier", mlError}, "[Error] (1, 5..8): Undeclared identifier"},
        {{0, 0, 0, 0, "x", mlError}, "[Error] (1, 1..1): x"},
        {{0, 1233, 9, 10, "", mlFatalError}, "[Fatal Error] (1,234, 10..11): "},
        {{0, 4294967295u, 0, 1, "y", mlWarning}, "[Warning] (4,294,967,296, 1..2): y"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Expected);
        EXPECT_EQ(ParserMessageToText(Case.Message), Case.Expected);
    }
    UseThousandSeparator = false;
    EXPECT_EQ(ParserMessageToText(Cases[2].Message), "[Fatal Error] (1234, 10..11): ");
}

TEST_F(ParserMessages, ToStringJoinsWithOneLineBreakBetweenMessages)
{
    TParserMessages List;
    List.Add(0, 0, 0, 1, "first", mlError);
    List.Add(0, 2, 3, 4, "second", mlFatalError);
    // The line break stands between messages only, so none follows the last one.
    EXPECT_EQ(List.ToString(), "[Error] (1, 1..2): first\r\n[Fatal Error] (3, 4..5): second");
}

TEST_F(ParserMessages, ToStringsReplacesTheLines)
{
    TParserMessages List;
    List.Add(0, 0, 0, 1, "only", mlError);
    // The old lines must disappear, both when the list has messages and, further down, when it is
    // empty.
    QStringList Lines = {"old 1", "old 2"};
    List.ToStrings(Lines);
    EXPECT_EQ(Lines, QStringList({"[Error] (1, 1..2): only"}));
    List.Clear();
    List.ToStrings(Lines);
    EXPECT_TRUE(Lines.isEmpty());
}

TEST_F(ParserMessages, ShowAndClearReportsOneErrorAndEmptiesTheList)
{
    TParserMessages List;
    List.Add(0, 0, 0, 1, "a", mlError);
    List.Add(0, 1, 0, 1, "b", mlError);
    // Two messages become a single report, joined as ToString joins them, and the list is empty
    // afterwards. It can then be used again without a separate Clear.
    List.ShowAndClear("settings.ini");
    EXPECT_EQ(List.Count(), 0);
    List.Add(0, 0, 2, 3, "c", mlError);
    List.ShowAndClear("");
    EXPECT_EQ(List.Count(), 0);
    // Reports is indexed below, so a wrong number of reports has to end the test here.
    ASSERT_EQ(Reports.size(), 2u);
    EXPECT_EQ(Reports[0].first, mlError);
    EXPECT_EQ(Reports[0].second, "Parsing file 'settings.ini\n[Error] (1, 1..2): a\r\n[Error] (2, 1..2): b'");
    EXPECT_EQ(Reports[1].first, mlError);
    EXPECT_EQ(Reports[1].second, "Parsing\n'[Error] (1, 3..4): c'");
}

namespace {

// A dictionary of phrases for the messages' texts; what it does not know stays English.
QString German(const QString& Line)
{
    // The longer phrases still contain "%1" and "%2", so they match only a text whose arguments
    // have not been filled in yet. The short ones match anywhere in a line, even inside quoted
    // input, which is what makes the typed word "Value" a useful case below.
    static const std::pair<const char*, const char*> Phrases[] = {
        {"'%1' expected but '%2' found", "'%1' erwartet, aber '%2' gefunden"},
        {"Undeclared identifier '%1'", "Nicht deklarierter Bezeichner '%1'"},
        {"Expression nested too deeply.", "Ausdruck zu tief verschachtelt."},
        {"end of input", "Ende der Eingabe"},
        {"out of range", "außerhalb des Bereichs"},
        {"Value", "Wert"},
        {"Error", "Fehler"},
    };
    // The phrases are applied one after the other, each to the result of the one before, so a
    // single line can have several parts replaced: "Value" and "out of range" in the range
    // message.
    QString Result = Line;
    for (const auto& [En, De] : Phrases)
        Result.replace(QString::fromUtf8(En), QString::fromUtf8(De));
    return Result;
}

class TranslatedMessages : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDefaultDisplayFormats();
        SetTranslateHandler(German);
    }
    // An empty handler ends the translation; otherwise later tests in this process would get
    // German texts where they expect English ones.
    void TearDown() override { SetTranslateHandler({}); }
};

} // namespace

// The readers' texts come in the user's language; what the user typed is quoted as typed, even
// where it is a word the dictionary knows.
TEST_F(TranslatedMessages, ReadersSpeakTheUsersLanguageAndQuoteTheUserAsTyped)
{
    // "Value+1" shows the order of the steps: had the finished message been translated, the quoted
    // name would have become 'Wert'. For "(1" the input ends where ")" is due, so the text found
    // is empty.
    const struct {
        QString Typed;
        const char* Message;
    } Cases[] = {
        {"(1", "')' erwartet, aber '' gefunden"},
        {"2*foo", "Nicht deklarierter Bezeichner 'foo'"},
        {"Value+1", "Nicht deklarierter Bezeichner 'Value'"},
        {"5000", "Wert 5000 außerhalb des Bereichs 1..1000"},
        {QString(300, u'(') + "1", "Ausdruck zu tief verschachtelt."},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Typed.toStdString());
        TParserMessages Messages;
        TextToReal(C.Typed, ifIO, &Messages, 1, 2, 1000);
        // Message(0) is null for an empty list, so the test has to stop before it is dereferenced.
        ASSERT_GT(Messages.Count(), 0);
        // Only the first message is compared; a faulty text may leave further ones behind it.
        EXPECT_EQ(Messages.Message(0)->Text, QString::fromUtf8(C.Message));
        // The word for the level is translated as well, but only when the list is turned into
        // text.
        EXPECT_TRUE(Messages.ToString().startsWith("[Fehler] (1, ")) << Messages.ToString().toStdString();
    }
}
