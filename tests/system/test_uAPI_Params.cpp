// Message texts: placeholders filled in one pass, and the texts of system error codes.
#include "uAPI.h"

#include <gtest/gtest.h>

// Each parameter goes into the text in single quotes, and what was put in is not scanned again:
// with "50%2" for %1, the %2 inside it stays. A number without a matching parameter stays as
// written, so with one parameter %10 is not read as %1 followed by a zero.
TEST(MsgText, PlaceholdersAreReplacedInOnePassFromTheLeft)
{
    const QStringList Ten = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    struct TCase {
        QString Text;
        QStringList Params;
        QString Expected;
    } Cases[] = {
        {"File %1 not found.", {"x.ini"}, "File 'x.ini' not found."},
        {"%2 before %1, %1 again", {"one", "two"}, "'two' before 'one', 'one' again"},
        {"%10 and %1", Ten, "'j' and 'a'"},
        {"%10 and %1", {"a"}, "%10 and 'a'"},
        {"%1 holds %2", {"50%2", "B"}, "'50%2' holds 'B'"},
        {"%1", {"%1"}, "'%1'"},
        {"100% sure, %0, %3", {"a", "b"}, "100% sure, %0, %3"},
        {"%%1%", {"a"}, "%'a'%"},
        {"%99999999999999999999", {"a"}, "%99999999999999999999"},
        {"no params %1", {}, "no params %1"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Text.toStdString());
        EXPECT_EQ(ReplaceParam(C.Text, C.Params), C.Expected);
    }
}

TEST(MsgText, PartsNameTheirParameter)
{
    // The text splits into "Copy ", "src", " to ", "dest" and ".". Param counts from zero, so %2
    // gives 1, and -1 marks plain text. The parts carry their values without the quotes that
    // ReplaceParam adds.
    const std::vector<TMsgTextPart> Parts = SplitParams("Copy %2 to %1.", {"dest", "src"});
    ASSERT_EQ(Parts.size(), 5u);
    EXPECT_EQ(Parts[1].Text, "src");
    EXPECT_EQ(Parts[1].Param, 1);
    EXPECT_EQ(Parts[3].Param, 0);
    EXPECT_EQ(Parts[4].Text, ".");
    EXPECT_EQ(Parts[4].Param, -1);
}

TEST(MsgText, ErrorCodeTextNamesTheCodeAndTheSystemText)
{
    EXPECT_EQ(ErrorCodeToStr(2), "Error Code 2 - No such file or directory");
    EXPECT_TRUE(ErrorCodeToStr(123456).startsWith("Error Code 123456 - "));
}
