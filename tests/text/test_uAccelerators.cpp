// Accelerator letters for the items of one menu.
#include "uAccelerators.h"

#include <gtest/gtest.h>

namespace {

// The captions of one menu go through AddAccelerators as a list and come back in the same order,
// with "&" put before the chosen letters. Marks already present claim their letters first, and
// word starts are preferred to inner letters. An item can be moved to another of its letters so
// that a later one gets one too, and an item for which no letter can be freed stays unmarked.
TEST(AddAccelerators, EveryItemGetsALetterNoOtherItemUses)
{
    const struct {
        const char* Name;
        QStringList Captions, Expected;
    } Cases[] = {
        {"word starts first", {"Save Picture...", "Save Results...", "Exit"}, {"&Save Picture...", "Save &Results...", "&Exit"}},
        {"then any letter", {"Fit", "Fine", "File"}, {"&Fit", "F&ine", "Fi&le"}},
        {"own marks kept", {"E&xit", "Exact"}, {"E&xit", "&Exact"}},
        {"an own mark taken earlier moves", {"&Open", "&Options"}, {"&Open", "O&ptions"}},
        {"marks win over earlier plain items", {"Print", "&Preview"}, {"P&rint", "&Preview"}},
        {"letters compare without case", {"alpha", "Apple"}, {"&alpha", "A&pple"}},
        {"escaped ampersands are text", {"Fish && Chips", "&&Co"}, {"&Fish && Chips", "&&&Co"}},
        {"digits count", {"1:1", "1:2", "2:1"}, {"&1:1", "1:&2", "2:1"}},
        {"empty captions stay", {"", " ", "Zoom"}, {"", " ", "&Zoom"}},
        {"accented letters", {"Ölfeld", "Obraz", "Šablona"}, {"&Ölfeld", "&Obraz", "&Šablona"}},
        {"an earlier item moves over for a later one", {"Lines", "Language", "Log", "Go"},
         {"&Lines", "L&anguage", "L&og", "&Go"}},
        {"moves run through several items", {"ab", "bc", "a", "c"}, {"a&b", "b&c", "&a", "c"}},
        {"a move when no letter is free", {"Log", "Go", "L", "O"}, {"L&og", "&Go", "&L", "O"}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        // In the chain case "a" needs the letter of "ab", which moves to b and pushes "bc" on to
        // c; the last item "c" then finds nothing left.
        EXPECT_EQ(AddAccelerators(C.Captions), C.Expected);
    }
}

TEST(AddAccelerators, AMenuWithAllItsLettersMarkedIsLeftAsItIs)
{
    const QStringList Marked = {"&File", "&Options", "&Help"};
    EXPECT_EQ(AddAccelerators(Marked), Marked);
    EXPECT_EQ(AddAccelerators(AddAccelerators({"View", "Vie"})), AddAccelerators({"View", "Vie"}));
}

} // namespace
