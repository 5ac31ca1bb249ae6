// Stride, growth, insertion, deletion, iteration and ownership of the item list.
#include "uData.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Reads without a null check, so Index must lie in 0..Count()-1: Get returns null outside that
// range, and dereferencing it would crash the test run.
int32_t ValueAt(const TData& List, int32_t Index)
{
    return *static_cast<const int32_t*>(List.Get(Index));
}

// Writes through the pointer that Add returns, so the list must already have a fixed item size of
// at least 4 bytes. With item size 0, Add returns null and the write would fail.
void AddValues(TData& List, std::initializer_list<int32_t> Values)
{
    for (int32_t Value : Values)
        *static_cast<int32_t*>(List.Add()) = Value;
}

std::vector<int32_t> Values(const TData& List)
{
    std::vector<int32_t> Result;
    for (int32_t I = 0; I < List.Count(); ++I)
        Result.push_back(ValueAt(List, I));
    return Result;
}

// Counts its destructions so that ownership can be checked.
class TCounted : public TObject {
public:
    // Destroyed is kept as a reference and written in the destructor, so the counter must outlive
    // every object. The tests therefore declare it before the list and the objects.
    TCounted(QString Name, int& Destroyed) : FName(std::move(Name)), FDestroyed(Destroyed) {}
    ~TCounted() override { ++FDestroyed; }
    QString ToString() const override { return FName; }

private:
    QString FName;
    int& FDestroyed;
};

} // namespace

TEST(Data, StrideIsThePowerOfTwoAboveTheItemSize)
{
    // Shift is the smallest exponent whose power of two is not below Size: 24 and 32 both give 5
    // (32 bytes), 33 needs 6 (64 bytes), and an exact power such as 4 keeps its own size.
    const struct {
        uint32_t Size, Shift, Stride;
    } Cases[] = {{24, 5, 32}, {32, 5, 32}, {33, 6, 64}, {1, 0, 1}, {4, 2, 4}, {3, 2, 4}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Size);
        TData List;
        List.SetItemSize(Case.Size);
        EXPECT_EQ(List.ItemSh(), Case.Shift);
        EXPECT_EQ(List.ItemMemSize(), Case.Stride);
        List.Add();
        List.Add();
        // Measures the real distance between neighbours, so the reported stride is also proved to
        // be the one used for addressing.
        EXPECT_EQ(static_cast<uint8_t*>(List.Get(1)) - static_cast<uint8_t*>(List.Get(0)), Case.Stride);
    }
}

TEST(Data, RoomGrowsByPowersOfTwoFromEight)
{
    TData List;
    List.SetItemSize(4);
    EXPECT_EQ(List.Capacity(), 0);
    AddValues(List, {1});
    // The first item already reserves eight places. Items two to eight fit without growth, and the
    // ninth doubles the room to 16.
    EXPECT_EQ(List.Capacity(), 8);
    AddValues(List, {2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(List.Capacity(), 8);
    AddValues(List, {9});
    EXPECT_EQ(List.Capacity(), 16);
    EXPECT_EQ(Values(List), std::vector<int32_t>({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // A count of 100 jumps straight to the next power of two, 128. Lowering the count to 3 keeps
    // that room; a count of 0 gives it back.
    List.SetCount(100);
    EXPECT_EQ(List.Capacity(), 128);
    List.SetCount(3);
    EXPECT_EQ(List.Capacity(), 128);
    EXPECT_EQ(Values(List), std::vector<int32_t>({1, 2, 3}));
    List.SetCount(0);
    EXPECT_EQ(List.Capacity(), 0);
    EXPECT_TRUE(List.IsEmpty());
}

TEST(Data, InsertBeyondTheEndFillsTheGapWithZeroItems)
{
    TData List;
    List.SetItemSize(4);
    // Index 5 in an empty list creates the gap items 0 to 4 and the new item itself, hence six
    // zeros.
    EXPECT_NE(List.Insert(5), nullptr);
    EXPECT_EQ(List.Count(), 6);
    EXPECT_EQ(Values(List), std::vector<int32_t>(6, 0));
    EXPECT_EQ(List.Get(6), nullptr);
    EXPECT_EQ(List.Get(-1), nullptr);
    // A negative index is refused with null, while one past the end is accepted and extends the
    // list.
    EXPECT_EQ(List.Insert(-1), nullptr);
}

TEST(Data, InsertAndDeleteShiftTheFollowingItems)
{
    TData List;
    List.SetItemSize(4);
    AddValues(List, {10, 20, 30});
    *static_cast<int32_t*>(List.Insert(1)) = 15;
    EXPECT_EQ(Values(List), std::vector<int32_t>({10, 15, 20, 30}));
    List.Delete(2);
    EXPECT_EQ(Values(List), std::vector<int32_t>({10, 15, 30}));
    List.DeleteFirst();
    List.DeleteLast();
    EXPECT_EQ(Values(List), std::vector<int32_t>({15}));
    // Index 1 equals the count here, so nothing is deleted.
    List.Delete(1);
    EXPECT_EQ(List.Count(), 1);
    // The slot freed by DeleteLast still holds 30; a new item must not show it.
    EXPECT_EQ(*static_cast<int32_t*>(List.Add()), 0);
}

TEST(Data, ReplaceAndSwapCopyWholeRecords)
{
    // Two fields of different width: a copy that stopped after the first 8 bytes would leave B
    // wrong.
    struct TRecord {
        int64_t A;
        int32_t B;
    };
    TData List;
    List.SetItemSize(sizeof(TRecord));
    const TRecord First{1, 2}, Second{3, 4};
    List.Add();
    List.Add();
    List.Replace(0, &First);
    List.Replace(1, &Second);
    // Index 2 is just past the end. Replace must ignore it instead of appending, and the later
    // Swap with index 5 must leave both items alone; the final count of 2 and the values confirm
    // this.
    List.Replace(2, &First);
    List.Swap(0, 1);
    List.Swap(0, 5);
    const auto* Items0 = static_cast<const TRecord*>(List.Get(0));
    const auto* Items1 = static_cast<const TRecord*>(List.Get(1));
    EXPECT_EQ(Items0->A, 3);
    EXPECT_EQ(Items0->B, 4);
    EXPECT_EQ(Items1->A, 1);
    EXPECT_EQ(Items1->B, 2);
    EXPECT_EQ(List.Count(), 2);
}

TEST(Data, RecordIterationVisitsEveryItemOnce)
{
    TData List;
    List.SetItemSize(4);
    EXPECT_EQ(List.GetFirst(), nullptr);
    EXPECT_EQ(List.GetLast(), nullptr);
    AddValues(List, {5, 6, 7});
    std::vector<int32_t> Seen;
    for (void* P = List.GetFirst(); P; P = List.Next(P)) {
        // Seen is extended only after this check, so its size is the position expected now: 0, 1,
        // then 2.
        EXPECT_EQ(List.Index(), int32_t(Seen.size()));
        Seen.push_back(*static_cast<int32_t*>(P));
    }
    EXPECT_EQ(Seen, std::vector<int32_t>({5, 6, 7}));
    EXPECT_EQ(List.GetLast(), List.Get(2));
}

TEST(Data, AnObjectListOwnsItsObjects)
{
    // Lives outside the inner block because the list's destructor, which runs at the end of that
    // block, still changes it.
    int Destroyed = 0;
    {
        TData List;
        // No item size is set first: adding an object to a fresh list makes it a list of owned
        // pointers. The size 8 in the text below is that of a pointer on a 64-bit platform.
        List.Add(new TCounted("a", Destroyed));
        List.Add(new TCounted("b", Destroyed));
        List.Insert(1, new TCounted("c", Destroyed));
        EXPECT_EQ(List.ToString(), "ItemSize: 8, ItemCount: 3, Items: a,c,b");
        QStringList Names;
        for (TObject* Object = List.First(); Object; Object = List.Next())
            Names += Object->ToString();
        EXPECT_EQ(Names, QStringList({"a", "c", "b"}));

        // The object is handed to the caller undestroyed, so the counter stays 0 until the
        // explicit delete.
        TObject* Taken = List.GetAndDeleteFirst();
        EXPECT_EQ(Taken->ToString(), "a");
        EXPECT_EQ(Destroyed, 0);
        delete Taken;
        TObject* Deleted = List.GetObject(0);
        // Delete only takes the pointer out of the list. The counter still shows the 1 from Taken,
        // and the test has to free the object itself.
        List.Delete(0);
        EXPECT_EQ(Destroyed, 1);
        delete Deleted;
        TObject* Replaced = List.GetObject(0);
        // The replaced object also passes to the caller: the counter stays at 2 until Replaced is
        // deleted, which makes it 3.
        List.ReplaceObject(0, new TCounted("d", Destroyed));
        EXPECT_EQ(Destroyed, 2);
        delete Replaced;
        EXPECT_EQ(List.ToString(), "ItemSize: 8, ItemCount: 1, Items: d");
    }
    // Three objects were deleted by hand; the fourth, "d", was still in the list and went with it.
    EXPECT_EQ(Destroyed, 4);
}

TEST(Data, SettingTheSameItemSizeDropsOwnershipWithoutClearing)
{
    int Destroyed = 0;
    // Lives on the stack, so the list must have given up ownership before it is cleared or
    // destroyed; otherwise it would delete memory that was never allocated with new.
    TCounted Kept("kept", Destroyed);
    TData List;
    List.Add(&Kept);
    // The size equals the current one, so the items stay, but from here on the list treats them as
    // plain records and no longer frees them.
    List.SetItemSize(sizeof(TObject*));
    EXPECT_EQ(List.Count(), 1);
    EXPECT_EQ(List.GetObject(0), &Kept);
    List.Clear();
    EXPECT_EQ(Destroyed, 0);
}

TEST(Data, ChangingTheItemSizeFreesTheOwnedObjects)
{
    int Destroyed = 0;
    TData List;
    List.Add(new TCounted("x", Destroyed));
    // Going from pointer size to 4 bytes cannot keep the stored pointers, so the owned object is
    // destroyed and the list emptied.
    List.SetItemSize(4);
    EXPECT_EQ(Destroyed, 1);
    EXPECT_EQ(List.Count(), 0);
    TCounted Refused("y", Destroyed);
    // An object pointer does not belong in a list of 4-byte records. Add throws before storing it,
    // so the local object stays with the test.
    EXPECT_THROW(List.Add(&Refused), std::invalid_argument);
    EXPECT_EQ(List.Count(), 0);
}

TEST(Data, ToStringOfRecordLists)
{
    TData Numbers;
    Numbers.SetItemSize(4);
    AddValues(Numbers, {-3, 40});
    EXPECT_EQ(Numbers.ToString(), "ItemSize: 4, ItemCount: 2, Items: -3,40");
    TData Records;
    // Items of 4 bytes are written as signed numbers, but for 12-byte records the text ends after
    // the count.
    Records.SetItemSize(12);
    Records.Add();
    EXPECT_EQ(Records.ToString(), "ItemSize: 12, ItemCount: 1");
    TData Variable;
    // Size 0 stands for variable size: Add has no storage to return, yet the item is counted.
    Variable.SetItemSize(0);
    EXPECT_EQ(Variable.Add(), nullptr);
    EXPECT_EQ(Variable.ToString(), "ItemSize: VariableSize, ItemCount: 1");
}
