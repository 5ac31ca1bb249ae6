// A fixed-size direct-mapped table: each key owns the slot key mod capacity, and a later key
// that falls into an occupied slot replaces the earlier entry. The table never grows.
#pragma once

#include <QtGlobal>
#include <algorithm>
#include <vector>

template <typename TValue>
class THashTable {
public:
    explicit THashTable(int InitialCapacity)
        : FKeys(std::max(InitialCapacity, 0), 0u), FValues(FKeys.size())
    {
    }

    int Count() const { return FCount; }
    int Capacity() const { return static_cast<int>(FKeys.size()); }

    // Stores Value under Key (0 is the empty mark and must not be used as a key). A table
    // without slots keeps nothing.
    void Add(quint32 Key, const TValue& Value)
    {
        if (FKeys.empty())
            return;
        const size_t Slot = SlotOf(Key);
        FKeys[Slot] = Key;
        FValues[Slot] = Value;
        ++FCount;
    }

    // The value stored under exactly this key, or nullptr.
    const TValue* Find(quint32 Key) const
    {
        if (FKeys.empty() || FKeys[SlotOf(Key)] != Key)
            return nullptr;
        return &FValues[SlotOf(Key)];
    }

    // The value in slot Index, or nullptr outside the table.
    const TValue* Get(int Index) const
    {
        return Index >= 0 && Index < Capacity() ? &FValues[Index] : nullptr;
    }

    double LoadFactor() const
    {
        return FKeys.empty() ? 1.0 : double(FCount) / double(FKeys.size());
    }

    // The slots that hold a key, ascending.
    std::vector<int> GetUsedKeyIndexes() const
    {
        std::vector<int> Used;
        for (size_t I = 0; I < FKeys.size(); ++I)
            if (FKeys[I] != 0)
                Used.push_back(int(I));
        return Used;
    }

    // Empties the table; its slots are gone with it.
    void Clear()
    {
        FKeys.clear();
        FValues.clear();
        FCount = 0;
    }

private:
    size_t SlotOf(quint32 Key) const { return Key % FKeys.size(); }

    int FCount = 0;
    std::vector<quint32> FKeys;
    std::vector<TValue> FValues;
};
