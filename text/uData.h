// The library's growable array of fixed-size items: a list of records addressed by pointers into
// one block, or an owning list of objects.
#pragma once

#include <QString>
#include <cstdint>

// Base of the objects an owning TData frees; ToString gives the object's own text for
// TData::ToString (the class name unless a descendant says more).
class TObject {
public:
    virtual ~TObject() = default;
    virtual QString ToString() const;
};

// Items live at Data + i * ItemMemSize, where the stride ItemMemSize is the smallest power of two
// not below ItemSize; the block grows by powers of two, to at least 8 items. Records are plain
// bytes: the list copies and moves them with memmove, and a record type that owns resources must
// be constructed and destroyed by its user.
class TData : public TObject {
public:
    // An owning list of objects (item size of one pointer). ClearCreated: new items and newly
    // allocated room are zero-filled.
    explicit TData(bool ClearCreated = true);
    ~TData() override;
    TData(const TData&) = delete;
    TData& operator=(const TData&) = delete;

    uint32_t ItemSize() const { return FItemSize; }
    // Turns the list into a list of plain records; a different size clears it first (freeing
    // owned objects).
    void SetItemSize(uint32_t Size);
    uint32_t ItemSh() const { return FItemSh; }
    uint32_t ItemMemSize() const { return FItemMemSize; }
    int32_t Count() const { return FItemCount; }
    // Room for this many items; grows with the count, never shrinks except to 0.
    int32_t Capacity() const { return FItemAlloc; }
    // The index reached by the iteration in progress (GetFirst/First and Next).
    int32_t Index() const { return FObjectCounter; }
    bool IsEmpty() const { return FItemCount == 0; }

    // Frees the owned objects (for an object list), then the block.
    void Clear();
    void SetCount(int32_t NewCount);

    // Appends an item and returns its pointer (nullptr for an item size of 0).
    void* Add();
    // Appends Object; the list owns it while it is an object list.
    void* Add(TObject* Object);
    // Makes room at Index (the count becomes max(Count, Index) + 1) and returns the new item's
    // pointer; nullptr for a negative Index or an item size of 0.
    void* Insert(int32_t Index);
    void* Insert(int32_t Index, TObject* Object);
    // Removes the item without freeing its object; indexes outside the list are ignored.
    void Delete(int32_t Index);
    void DeleteFirst() { Delete(0); }
    void DeleteLast() { Delete(FItemCount - 1); }
    // Copies ItemSize bytes from Item into the item at Index.
    void Replace(int32_t Index, const void* Item);
    void ReplaceObject(int32_t Index, TObject* Object);
    void Swap(int32_t Index1, int32_t Index2);

    // The item's pointer, nullptr outside the list.
    void* Get(int32_t Index) const;
    TObject* GetObject(int32_t Index) const;
    // Record iteration: GetFirst sets Index to 0; Next(P) returns the following item's pointer
    // (nullptr after the last) and increments Index.
    void* GetFirst();
    void* GetLast() const;
    void* Next(const void* P);
    // Object iteration by Index.
    TObject* First();
    TObject* Next();
    // The first object, removed from the list but not freed; nullptr when empty.
    TObject* GetAndDeleteFirst();

    // "ItemSize: …, ItemCount: …" and, for object lists and 4-byte records, ", Items: " with the
    // items separated by ",".
    QString ToString() const override;

private:
    uint8_t* Item(int32_t Index) const { return Data + (size_t(Index) << FItemSh); }
    void Grow(int32_t NewCount);

    uint8_t* Data = nullptr;
    bool FClearCreated;
    bool FObjects = true;
    uint32_t FItemSize;
    uint32_t FItemSh;
    uint32_t FItemMemSize;
    int32_t FItemCount = 0;
    int32_t FItemAlloc = 0;
    int32_t FObjectCounter = 0;
};
