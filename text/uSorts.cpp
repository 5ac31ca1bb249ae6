// Insertion, merge and quick sorts over index arrays, with a kept work buffer.
#include "uSorts.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <vector>

namespace {

constexpr uint32_t LastInsertionSortCount = 71;
constexpr size_t KeptWorkBufferEntries = 262144;

// Top-down merge sort of Items[First … Last] through Work; the right entry is taken only when
// RightFirst(left, right) holds, so equal entries keep their order.
template <typename T, typename TRightFirst>
void MergeSort(T* Items, T* Work, size_t First, size_t Last, const TRightFirst& RightFirst)
{
    if (First >= Last)
        return;
    const size_t Mid = First + (Last - First) / 2;
    MergeSort(Items, Work, First, Mid, RightFirst);
    MergeSort(Items, Work, Mid + 1, Last, RightFirst);
    size_t Left = First, Right = Mid + 1, Out = First;
    while (Left <= Mid && Right <= Last)
        Work[Out++] = RightFirst(Items[Left], Items[Right]) ? Items[Right++] : Items[Left++];
    while (Left <= Mid)
        Work[Out++] = Items[Left++];
    while (Right <= Last)
        Work[Out++] = Items[Right++];
    std::copy(Work + First, Work + Last + 1, Items + First);
}

// The parallel index and key arrays of SortCardinals.
struct TKeyedIndexes {
    int32_t* Indexes;
    uint32_t* Keys;

    void Swap(size_t A, size_t B) const
    {
        std::swap(Indexes[A], Indexes[B]);
        std::swap(Keys[A], Keys[B]);
    }
    void OrderPair(size_t A, size_t B) const
    {
        if (Keys[B] < Keys[A])
            Swap(A, B);
    }
};

void InsertionSort(const TKeyedIndexes& Items, size_t Count)
{
    for (size_t I = 1; I < Count; ++I) {
        const int32_t Index = Items.Indexes[I];
        const uint32_t Key = Items.Keys[I];
        size_t J = I;
        for (; J > 0 && Items.Keys[J - 1] > Key; --J) {
            Items.Indexes[J] = Items.Indexes[J - 1];
            Items.Keys[J] = Items.Keys[J - 1];
        }
        Items.Indexes[J] = Index;
        Items.Keys[J] = Key;
    }
}

void StableMergeSort(const TKeyedIndexes& Items, size_t Count)
{
    struct TPair {
        uint32_t Key;
        int32_t Index;
    };
    std::vector<TPair> Pairs(Count), Work(Count);
    for (size_t I = 0; I < Count; ++I)
        Pairs[I] = {Items.Keys[I], Items.Indexes[I]};
    MergeSort(Pairs.data(), Work.data(), 0, Count - 1,
              [](const TPair& Left, const TPair& Right) { return Right.Key < Left.Key; });
    for (size_t I = 0; I < Count; ++I) {
        Items.Keys[I] = Pairs[I].Key;
        Items.Indexes[I] = Pairs[I].Index;
    }
}

// Partitions First … Last around the key at the middle position and returns the ends of the two
// parts (the left part ends at Split.first, the right one starts at Split.second).
std::pair<size_t, size_t> Partition(const TKeyedIndexes& Items, size_t First, size_t Last)
{
    const uint32_t Pivot = Items.Keys[First + (Last - First) / 2];
    // Signed positions: the right side may step below First.
    ptrdiff_t Left = ptrdiff_t(First), Right = ptrdiff_t(Last);
    while (Left <= Right) {
        while (Items.Keys[Left] < Pivot)
            ++Left;
        while (Items.Keys[Right] > Pivot)
            --Right;
        if (Left <= Right) {
            Items.OrderPair(size_t(Left), size_t(Right));
            ++Left;
            --Right;
        }
    }
    return {size_t(std::max(Right, ptrdiff_t(First))), size_t(Left)};
}

// Quicksort; the smaller part recurses and the larger one loops, so the stack stays shallow.
void QuickSort(const TKeyedIndexes& Items, size_t First, size_t Last)
{
    while (First < Last) {
        if (Last - First == 1) {
            Items.OrderPair(First, Last);
            return;
        }
        if (Last - First == 2) {
            Items.OrderPair(First, Last);
            Items.OrderPair(First, First + 1);
            Items.OrderPair(First + 1, Last);
            return;
        }
        const auto [LeftEnd, RightStart] = Partition(Items, First, Last);
        if (LeftEnd - First < Last - RightStart) {
            QuickSort(Items, First, LeftEnd);
            First = RightStart;
        } else {
            QuickSort(Items, RightStart, Last);
            Last = LeftEnd;
        }
    }
}

// The work buffer of SortIndexes, kept between sorts. A sort started from inside a comparison
// of another one gets a buffer of its own instead of overwriting the one in use.
class TWorkBuffer {
public:
    int32_t* Acquire(size_t Count)
    {
        if (FInUse) {
            FNested.emplace_back(Count);
            return FNested.back().data();
        }
        FInUse = true;
        if (FShared.size() < Count)
            FShared.resize(Count);
        return FShared.data();
    }
    void Release(size_t Count)
    {
        if (!FNested.empty()) {
            FNested.pop_back();
            return;
        }
        FInUse = false;
        if (Count > KeptWorkBufferEntries)
            std::vector<int32_t>().swap(FShared);
    }

private:
    std::vector<int32_t> FShared;
    std::vector<std::vector<int32_t>> FNested;
    bool FInUse = false;
};

TWorkBuffer WorkBuffer;

// Holds the work buffer for one sort, also when a comparison throws.
class TWorkLease {
public:
    explicit TWorkLease(size_t Count) : FCount(Count), FData(WorkBuffer.Acquire(Count)) {}
    ~TWorkLease() { WorkBuffer.Release(FCount); }
    TWorkLease(const TWorkLease&) = delete;
    TWorkLease& operator=(const TWorkLease&) = delete;
    int32_t* Data() const { return FData; }

private:
    size_t FCount;
    int32_t* FData;
};

} // namespace

void SortCardinals(TSortStability Stability, TSortOrder Order, int32_t* Indexes, uint32_t* Keys, uint32_t Count)
{
    if (Count < 2)
        return;
    const TKeyedIndexes Items{Indexes, Keys};
    if (Stability == ssUnstable)
        QuickSort(Items, 0, Count - 1);
    else if (Count <= LastInsertionSortCount)
        InsertionSort(Items, Count);
    else
        StableMergeSort(Items, Count);
    if (Order == soDescending) {
        std::reverse(Indexes, Indexes + Count);
        std::reverse(Keys, Keys + Count);
    }
}

void SortIndexes(int32_t* Indexes, int32_t Count, const TIndexCompare& Compare, TSortOrder Order)
{
    if (Count < 2)
        return;
    {
        const TWorkLease Work{size_t(Count)};
        MergeSort(Indexes, Work.Data(), 0, size_t(Count) - 1,
                  [&Compare](int32_t Left, int32_t Right) { return Compare(Left, Right) > 0; });
    }
    if (Order == soDescending)
        std::reverse(Indexes, Indexes + Count);
}

void SortStrings(int32_t* Indexes, const QStringList& Strings, int32_t Count, TSortOrder Order)
{
    if (Count < 2)
        return;
    QCollator Collator{QLocale()};
    Collator.setCaseSensitivity(Qt::CaseSensitive);
    Collator.setIgnorePunctuation(false);
    SortIndexes(
        Indexes, Count,
        [&](int32_t First, int32_t Second) {
            const int Result = Collator.compare(Strings.value(First), Strings.value(Second));
            return int32_t((Result > 0) - (Result < 0));
        },
        Order);
}
