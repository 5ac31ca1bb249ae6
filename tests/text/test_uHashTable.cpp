// The direct-mapped table: one slot per key modulo the capacity, replaced on collision.
#include "uHashTable.h"

#include <gtest/gtest.h>

TEST(HashTable, FindsWhatWasAddedUnderItsKeyOnly)
{
    THashTable<int> Table(16);
    Table.Add(5, 50);
    // 38 modulo 16 is 6, so it does not disturb key 5 in slot 5.
    Table.Add(38, 380);
    ASSERT_NE(Table.Find(5), nullptr);
    EXPECT_EQ(*Table.Find(5), 50);
    EXPECT_EQ(*Table.Find(38), 380);
    EXPECT_EQ(Table.Find(21), nullptr);  // the slot of 5, another key
    EXPECT_EQ(Table.Find(7), nullptr);
    EXPECT_EQ(Table.Count(), 2);
    // The list holds slot numbers, not keys: 6 stands for key 38.
    EXPECT_EQ(Table.GetUsedKeyIndexes(), (std::vector<int>{5, 6}));
}

TEST(HashTable, AKeyInAnOccupiedSlotReplacesTheEarlierEntry)
{
    THashTable<int> Table(16);
    Table.Add(3, 30);
    // 19 modulo 16 is 3, the slot that key 3 already occupies.
    Table.Add(19, 190);
    EXPECT_EQ(Table.Find(3), nullptr);
    EXPECT_EQ(*Table.Find(19), 190);
    EXPECT_EQ(Table.Count(), 2);  // additions, not entries
    EXPECT_DOUBLE_EQ(Table.LoadFactor(), 2.0 / 16);
}

TEST(HashTable, GetReadsSlotsInsideTheTableOnly)
{
    THashTable<int> Table(4);
    Table.Add(6, 60);
    // Get takes a slot number, unlike Find: key 6 lies in slot 6 modulo 4 = 2. An unused slot
    // inside the table reads as 0, not as null.
    EXPECT_EQ(*Table.Get(2), 60);
    EXPECT_EQ(*Table.Get(0), 0);
    EXPECT_EQ(Table.Get(-1), nullptr);
    EXPECT_EQ(Table.Get(4), nullptr);
}

TEST(HashTable, ATableWithoutSlotsKeepsNothingAndNeverDividesByZero)
{
    // With capacity 0 both the slot and the load factor would need a division by zero, so Add
    // drops the entry and the load factor is given as 1.
    THashTable<int> Table(0);
    Table.Add(1, 10);
    EXPECT_EQ(Table.Find(1), nullptr);
    EXPECT_EQ(Table.Count(), 0);
    EXPECT_DOUBLE_EQ(Table.LoadFactor(), 1.0);
    THashTable<int> Cleared(8);
    Cleared.Add(1, 10);
    // Clear gives up the slots as well as the entries.
    Cleared.Clear();
    EXPECT_EQ(Cleared.Capacity(), 0);
    EXPECT_EQ(Cleared.Find(1), nullptr);
}
