// The find dialog's matching: prefixes, intelligent mode, letter case and diacritic marks.
#include "uTextFilter.h"

#include <gtest/gtest.h>

namespace {

// One row of the matching table: Intelligent selects the mode, and Expected is what Accept must
// return.
struct TCase {
    const char* Pattern;
    const char* Text;
    bool Intelligent;
    bool Expected;
};

TEST(TextFilter, AcceptsByPrefixOrWords)
{
    // In plain mode the text must begin with the pattern. In intelligent mode the parts of the
    // pattern must begin successive words, so "re ca" fits "Red Car" but not "Car Red". A single
    // "a" is not found inside "banana", while "nan" is. Repeated spaces in the pattern or the text
    // do not matter.
    const TCase Cases[] = {
        {"ab", "Abc", false, true},
        {"ab", "cab", false, false},
        {"", "anything", false, true},
        {"a", "Anna", true, true},
        {"a", "banana", true, false},
        {"a", "", true, false},
        {"re ca", "Red Car", true, true},
        {"re ca", "Car Red", true, false},
        {"t i m p", "this is my pen", true, true},
        {"t i m p", "this is my", true, false},
        {"nan", "banana", true, true},
        {"nan", "banana", false, false},
        {"is my", "this  is my", true, true},
        {"t  i", "this  is", true, true},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Pattern << " / " << C.Text << " / " << C.Intelligent);
        // Each row gets a new filter, so no option or pattern carries over from the row before.
        TTextFilter Filter;
        Filter.SetIntelligentMode(C.Intelligent);
        Filter.SetPattern(QString::fromUtf8(C.Pattern));
        EXPECT_EQ(Filter.Accept(QString::fromUtf8(C.Text)), C.Expected);
    }
}

TEST(TextFilter, CaseAndMarksAsTheOptionsSay)
{
    const struct {
        const char* Pattern;
        const char* Text;
        bool IgnoreCase, IgnoreMarks, Expected;
    } Cases[] = {
        {"zlutoucky", "Žluťoučký kůň", true, true, true},
        {"ŽLUŤ", "žluťoučký", true, false, true},
        {"zlut", "žluťoučký", true, false, false},
        {"Zlut", "Žluťoučký", false, true, true},
        {"zlut", "Žluťoučký", false, true, false},
        {"lodz", "Łódź", true, true, true},
        {"ab", "aB", false, false, false},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Pattern << " / " << C.Text);
        TTextFilter Filter;
        // Plain prefix matching keeps the word rules out of these results.
        Filter.SetIntelligentMode(false);
        Filter.SetIgnoreCaseSensitive(C.IgnoreCase);
        Filter.SetIgnoreDiacriticMarks(C.IgnoreMarks);
        Filter.SetPattern(QString::fromUtf8(C.Pattern));
        EXPECT_EQ(Filter.Accept(QString::fromUtf8(C.Text)), C.Expected);
    }
}

TEST(StripDiacriticMarks, MapsPerCharacterNotPerByte)
{
    const struct {
        const char* Text;
        const char* Expected;
    } Cases[] = {
        {"Čřů Ł Đ ß µ", "Cru L D b u"},
        {"€ „quoted“ … – ©®", "E \"quoted\" . - cR"},
        {"× ÷ « »", "x / < >"},
        // Characters outside the Central European page stay as they are.
        {"Привет ñ 日本", "Привет ñ 日本"},
        {"plain ASCII ~", "plain ASCII ~"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Text);
        EXPECT_EQ(StripDiacriticMarks(QString::fromUtf8(C.Text)), QString::fromUtf8(C.Expected));
    }
}

TEST(TextFilter, EveryRealChangeTellsTheOwnerOnce)
{
    TTextFilter Filter;
    int Updates = 0;
    Filter.OnUpdate = [&] { ++Updates; };
    Filter.SetPattern("x");
    // Setting the same pattern again is no change, and neither is the next call, since ignoring
    // case is already on by default. That leaves "x", case and whole words, which makes 3.
    Filter.SetPattern("x");
    Filter.SetIgnoreCaseSensitive(true);
    Filter.SetIgnoreCaseSensitive(false);
    Filter.SetWholeWords(true);
    EXPECT_EQ(Updates, 3);
    Filter.Clear();
    // Clear resets the pattern and two changed options, yet it reports them as a single update.
    EXPECT_EQ(Updates, 4);
    EXPECT_TRUE(Filter.IsEmpty());
    EXPECT_TRUE(Filter.IgnoreCaseSensitive());
    EXPECT_FALSE(Filter.WholeWords());
    EXPECT_TRUE(Filter.IntelligentMode());
}

} // namespace
