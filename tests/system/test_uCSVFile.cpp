// Delimited lines: separators, quoting, column counts and comments.
#include "FileTestSupport.h"
#include "uCSVFile.h"

namespace {

// ColumnCount 0 takes as many fields as the line has. A positive count fixes the number: "x;y;z"
// with 2 loses z, and "x" with 3 gets two empty fields.
struct TSplitCase {
    QString Line;
    int ColumnCount;
    QStringList Fields;
};

// A quote opens or closes quoting anywhere in a field, and a doubled one counts as a character
// only inside quotes. So a""b gives ab, while a"""b"c opens, takes one quote, closes after b and
// gives a"bc.
TEST(CSVLine, SeparatorsAndQuotes)
{
    std::vector<TSplitCase> Cases = {
        {"a,\"b,c\",d", 0, {"a", "b,c", "d"}},
        {"\"say \"\"hi\"\"\"", 0, {"say \"hi\""}},
        {"ab\"c,d\"e", 0, {"abc,de"}},
        {"x;y;z", 2, {"x", "y"}},
        {"x", 3, {"x", "", ""}},
        {"tab\tsep;semi,comma", 0, {"tab", "sep", "semi", "comma"}},
        {"a,", 0, {"a", ""}},
        {"\"open", 0, {"open"}},
        {"\"\"", 0, {""}},
        {"\"\"\"\"", 0, {"\""}},
        {"\"\"\"\"\"", 0, {"\"\""}},
        {"\"a\"\"\",\"b\"", 0, {"a\"", "b"}},
        {"\"a\"b,c", 0, {"ab", "c"}},
        {"a\"\"b", 0, {"ab"}},
        {"a\"\"\"b\"c", 0, {"a\"bc"}},
        {"\"x;y\"\t\"p,q\";r", 2, {"x;y", "p,q"}},
        {",\"\",", 0, {"", "", ""}},
        {"\"tail,", 0, {"tail,"}},
        {"\u00e4\"\u00f6;\"\u00fc", 0, {"\u00e4\u00f6;\u00fc"}},
    };
    QStringList Repeated(3000, QStringLiteral("a\"b"));
    // The comma after the last repeated field opens one more, empty field, so 3001 are expected.
    Repeated.append(QString());
    Cases.push_back({QStringLiteral("\"a\"\"b\",").repeated(3000), 0, Repeated});
    for (const TSplitCase& Case : Cases) {
        SCOPED_TRACE(Case.Line.left(40).toStdString());
        EXPECT_EQ(SplitCSVLine(Case.Line, Case.ColumnCount), Case.Fields);
    }
}

using CSVFile = ScratchFolder;

TEST_F(CSVFile, SkipsEmptyLinesAndCommentsUnlessAccepted)
{
    WriteRaw(Path("l.csv"), "\xEF\xBB\xBF# remark\r\n\r\nfirst,\xC4\x8D\r\n#second\r\n");
    TCSVFile File(0);
    ASSERT_TRUE(File.Open(Path("l.csv")));
    EXPECT_EQ(File.ReadLine(), (QStringList{"first", u8"\u010D"}));
    // Counts the lines handed out, not those in the file: "first" is the file's third line.
    EXPECT_EQ(File.LineIndex(), 1);
    File.AcceptRemark = true;
    EXPECT_EQ(File.ReadLine(), QStringList{"#second"});
    EXPECT_TRUE(File.Eof());
    EXPECT_TRUE(File.ReadLine().isEmpty());
    EXPECT_EQ(File.LineIndex(), 2);
    EXPECT_TRUE(File.Close());

    TCSVFile Two(2);
    ASSERT_TRUE(Two.Open(Path("l.csv")));
    Two.ReadLine();
    // The second read skips "#second" and meets the end, yet the fixed count still gives two empty
    // fields. With count 0 the list was empty.
    EXPECT_EQ(Two.ReadLine(), (QStringList{"", ""}));
}

TEST_F(CSVFile, AMissingFileGivesEmptyResults)
{
    TCSVFile File(3);
    EXPECT_FALSE(File.Open(Path("none.csv")));
    EXPECT_TRUE(File.Eof());
    // Without an open file the list is empty in spite of the fixed count of 3.
    EXPECT_TRUE(File.ReadLine().isEmpty());
    EXPECT_TRUE(File.Close());
}

} // namespace
