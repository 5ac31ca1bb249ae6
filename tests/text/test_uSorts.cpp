// Index sorts by unsigned keys, by a comparison and by locale-compared strings, checked against
// the standard library's stable sort.
#include "uSorts.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <stdexcept>

namespace {

// Runs the sorts on index arrays, with parallel unsigned keys, a comparison callback or a string
// list deciding the order. TEntries pairs each index with its key; RandomEntries fills it, Sort
// passes it to SortCardinals, and Reference builds the expected result for the stable sorts.
// Unstable sorts have no single right order among equal keys, so they are checked by their
// properties instead.
struct TEntries {
    std::vector<int32_t> Indexes;
    std::vector<uint32_t> Keys;
};

// Count entries with keys from 0 to Range - 1, so that many keys repeat.
TEntries RandomEntries(size_t Count, uint32_t Range, unsigned Seed)
{
    // A fixed seed gives the same entries in every run, so a failure can be repeated.
    std::mt19937 Random(Seed);
    TEntries Entries;
    for (size_t I = 0; I < Count; ++I) {
        // Indexes start as 0, 1, 2 and so on, so after a sort each one tells where its key came
        // from.
        Entries.Indexes.push_back(int32_t(I));
        Entries.Keys.push_back(uint32_t(Random() % Range));
    }
    return Entries;
}

// The stable ascending order, reversed end to end for descending.
TEntries Reference(const TEntries& Entries, TSortOrder Order)
{
    std::vector<size_t> Positions(Entries.Keys.size());
    std::iota(Positions.begin(), Positions.end(), 0);
    std::stable_sort(Positions.begin(), Positions.end(),
                     [&](size_t A, size_t B) { return Entries.Keys[A] < Entries.Keys[B]; });
    // Reversing the finished order also turns round equal keys: two entries with key 5 come out as
    // 1, 0 when descending.
    if (Order == soDescending)
        std::reverse(Positions.begin(), Positions.end());
    TEntries Sorted;
    for (size_t P : Positions) {
        Sorted.Indexes.push_back(Entries.Indexes[P]);
        Sorted.Keys.push_back(Entries.Keys[P]);
    }
    return Sorted;
}

void Sort(TSortStability Stability, TSortOrder Order, TEntries& Entries)
{
    SortCardinals(Stability, Order, Entries.Indexes.data(), Entries.Keys.data(), uint32_t(Entries.Keys.size()));
}

} // namespace

TEST(Sorts, UnstableDescendingOnThreeKeys)
{
    TEntries Entries{{0, 1, 2}, {5, 9, 1}};
    Sort(ssUnstable, soDescending, Entries);
    EXPECT_EQ(Entries.Indexes, std::vector<int32_t>({1, 0, 2}));
    EXPECT_EQ(Entries.Keys, std::vector<uint32_t>({9, 5, 1}));
}

TEST(Sorts, KeysCompareAsUnsigned)
{
    for (TSortStability Stability : {ssUnstable, ssStable}) {
        // Read as signed, 4294967295 would be -1 and 2147483648 the lowest value, which would give
        // 2, 0, 1.
        TEntries Entries{{0, 1, 2}, {4294967295u, 1, 2147483648u}};
        Sort(Stability, soAscending, Entries);
        EXPECT_EQ(Entries.Indexes, std::vector<int32_t>({1, 2, 0}));
    }
}

TEST(Sorts, StableSortsKeepEqualKeysInOrder)
{
    // 71 entries take the insertion sort, 72 and more the merge sort.
    for (size_t Count : {0, 1, 2, 3, 70, 71, 72, 73, 1000}) {
        for (TSortOrder Order : {soAscending, soDescending}) {
            SCOPED_TRACE(testing::Message() << Count << " entries, order " << Order);
            TEntries Entries = RandomEntries(Count, 5, unsigned(Count));
            const TEntries Expected = Reference(Entries, Order);
            Sort(ssStable, Order, Entries);
            EXPECT_EQ(Entries.Indexes, Expected.Indexes);
            EXPECT_EQ(Entries.Keys, Expected.Keys);
        }
    }
}

TEST(Sorts, UnstableSortsOrderKeysAndKeepPairsTogether)
{
    std::vector<std::pair<const char*, TEntries>> Cases;
    // The key range is Count / 2 + 1, so it is at least 1 even for no entries, and RandomEntries
    // never divides by zero.
    for (size_t Count : {0, 1, 2, 3, 4, 5, 17, 100, 5000})
        Cases.push_back({"random", RandomEntries(Count, uint32_t(Count / 2 + 1), unsigned(Count))});
    // A range of 1 makes all keys 0. The loop below then overwrites the keys of three of the four
    // sets, while their indexes stay in order.
    TEntries Equal = RandomEntries(3000, 1, 1), Ascending = RandomEntries(3000, 1, 1);
    TEntries Descending = Ascending, OrganPipe = Ascending;
    for (size_t I = 0; I < 3000; ++I) {
        Ascending.Keys[I] = uint32_t(I);
        Descending.Keys[I] = uint32_t(3000 - I);
        // The keys rise to 1500 in the middle and fall again, so nearly every value occurs twice.
        OrganPipe.Keys[I] = uint32_t(std::min(I, 3000 - I));
    }
    Cases.push_back({"equal", Equal});
    Cases.push_back({"ascending", Ascending});
    Cases.push_back({"descending", Descending});
    Cases.push_back({"organ pipe", OrganPipe});
    for (auto& [Name, Entries] : Cases) {
        SCOPED_TRACE(testing::Message() << Name << ", " << Entries.Keys.size() << " entries");
        // The sort works in place, so the original keys are copied first.
        const TEntries Original = Entries;
        Sort(ssUnstable, soAscending, Entries);
        EXPECT_TRUE(std::is_sorted(Entries.Keys.begin(), Entries.Keys.end()));
        // No index may occur twice, which together with the entry count means that none was lost.
        // Looking up the original key through the index then proves that key and index moved
        // together.
        std::vector<bool> Seen(Entries.Keys.size());
        for (size_t I = 0; I < Entries.Keys.size(); ++I) {
            const int32_t Index = Entries.Indexes[I];
            ASSERT_FALSE(Seen[size_t(Index)]);
            Seen[size_t(Index)] = true;
            EXPECT_EQ(Entries.Keys[I], Original.Keys[size_t(Index)]);
        }
    }
}

TEST(Sorts, SortIndexesIsStableAndReversible)
{
    const std::vector<int> Values = {3, 1, 3, 2, 1, 3, 0, 2};
    // The difference gives the sign the sort needs; values this small cannot overflow.
    auto ByValue = [&](int32_t A, int32_t B) { return Values[size_t(A)] - Values[size_t(B)]; };
    std::vector<int32_t> Indexes = {0, 1, 2, 3, 4, 5, 6, 7};
    SortIndexes(Indexes.data(), 8, ByValue, soAscending);
    // Value 0 is at 6, the ones at 1 and 4, the twos at 3 and 7, the threes at 0, 2 and 5, each
    // group in its old order. Descending gives exactly the reverse.
    EXPECT_EQ(Indexes, std::vector<int32_t>({6, 1, 4, 3, 7, 0, 2, 5}));
    Indexes = {0, 1, 2, 3, 4, 5, 6, 7};
    SortIndexes(Indexes.data(), 8, ByValue, soDescending);
    EXPECT_EQ(Indexes, std::vector<int32_t>({5, 2, 0, 7, 3, 4, 1, 6}));
}

TEST(Sorts, SortIndexesOfOneEntryCallsNoComparison)
{
    int Calls = 0;
    int32_t Index = 42;
    // The callback counts its calls, and with fewer than two entries there is nothing to compare.
    SortIndexes(&Index, 1, [&](int32_t, int32_t) { return ++Calls; }, soDescending);
    SortIndexes(&Index, 0, [&](int32_t, int32_t) { return ++Calls; }, soAscending);
    EXPECT_EQ(Index, 42);
    EXPECT_EQ(Calls, 0);
}

TEST(Sorts, LargeSortsAndFailingComparisonsLeaveTheWorkBufferUsable)
{
    std::vector<int32_t> Large(300000);
    // Filling from the back gives 299999 down to 0, the reverse of the wanted order.
    std::iota(Large.rbegin(), Large.rend(), 0);
    SortIndexes(Large.data(), int32_t(Large.size()), [](int32_t A, int32_t B) { return A - B; }, soAscending);
    EXPECT_TRUE(std::is_sorted(Large.begin(), Large.end()));

    std::vector<int32_t> Indexes = {2, 1, 0};
    EXPECT_THROW(SortIndexes(Indexes.data(), 3, [](int32_t, int32_t) -> int32_t { throw std::runtime_error("x"); },
                             soAscending),
                 std::runtime_error);
    // The order after an exception is not relied on, so the indexes are set anew before the next
    // sort shows that sorting still works.
    Indexes = {2, 1, 0};
    SortIndexes(Indexes.data(), 3, [](int32_t A, int32_t B) { return A - B; }, soAscending);
    EXPECT_EQ(Indexes, std::vector<int32_t>({0, 1, 2}));
}

TEST(Sorts, ASortInsideAComparisonDoesNotDisturbTheOuterOne)
{
    std::vector<int32_t> Outer = {4, 3, 2, 1, 0};
    SortIndexes(
        Outer.data(), 5,
        [](int32_t A, int32_t B) {
            std::vector<int32_t> Inner = {1, 0};
            SortIndexes(Inner.data(), 2, [](int32_t X, int32_t Y) { return X - Y; }, soAscending);
            // The inner sort leaves 0 in front, so adding it changes nothing. A wrong inner result
            // would add 1 and distort the outer comparison.
            return A - B + Inner[0];
        },
        soAscending);
    EXPECT_EQ(Outer, std::vector<int32_t>({0, 1, 2, 3, 4}));
}

TEST(Sorts, SortStringsComparesInTheDefaultLocale)
{
    // A default-constructed QLocale is the current default. That setting is valid for the whole
    // process, so it is kept here and put back at the end.
    const QLocale Saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct {
        QStringList Strings;
        // Only the indexes are rearranged; the strings stay where they are. For b, a, c in
        // descending order the result 2, 0, 1 reads c, b, a.
        std::vector<int32_t> Indexes;
        TSortOrder Order;
        std::vector<int32_t> Expected;
    } Cases[] = {
        {{"b", "a", "c"}, {0, 1, 2}, soDescending, {2, 0, 1}},
        {{"b", "a", "c"}, {0, 1, 2}, soAscending, {1, 0, 2}},
        // Punctuation counts: "-" sorts before letters instead of being skipped.
        {{"ab", "a-c"}, {0, 1}, soAscending, {1, 0}},
        // Case-sensitive, yet letters of both cases sort together; equal strings keep their order.
        {{"B", "a", "b", "A", "a"}, {0, 1, 2, 3, 4}, soAscending, {1, 4, 3, 2, 0}},
        // An index outside the strings selects the empty text.
        {{"x", "y"}, {1, 7, 0}, soAscending, {7, 0, 1}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Strings.join(',').toStdString());
        std::vector<int32_t> Indexes = Case.Indexes;
        SortStrings(Indexes.data(), Case.Strings, int32_t(Indexes.size()), Case.Order);
        EXPECT_EQ(Indexes, Case.Expected);
    }
    QLocale::setDefault(Saved);
}
