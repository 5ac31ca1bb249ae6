// Growable item block with power-of-two stride and growth, and its owning object-list form.
#include "uData.h"

#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <new>
#include <stdexcept>
#include <typeinfo>

namespace {

// Items larger than this would need a stride beyond 32 bits.
constexpr uint32_t MaxItemSize = 0x80000000u;
constexpr int32_t MinRoom = 8;

// The exponent of the smallest power of two that holds Size: 12 bytes give 4, a stride of 16.
// Sizes 0 and 1 both give 0.
uint32_t StrideShift(uint32_t Size)
{
    uint32_t Shift = 0;
    while ((uint64_t(1) << Shift) < Size)
        ++Shift;
    return Shift;
}

// The smallest power of two not below Count, at least MinRoom; counts above 2^30 get exactly the
// room they ask for, since the next power of two would not fit the 32-bit count.
int32_t RoomFor(int32_t Count)
{
    // Counted in 64 bits, because doubling 2^30 gives 2^31, which the limit below cuts to
    // INT32_MAX.
    int64_t Room = MinRoom;
    while (Room < Count)
        Room *= 2;
    return int32_t(std::min<int64_t>(Room, INT32_MAX));
}

} // namespace

QString TObject::ToString() const
{
    const char* Mangled = typeid(*this).name();
    int Status = 0;
    char* Demangled = abi::__cxa_demangle(Mangled, nullptr, nullptr, &Status);
    const QString Name = QString::fromLatin1(Status == 0 && Demangled ? Demangled : Mangled);
    // The demangler allocates its result with malloc; the name has been copied by now, and freeing
    // null does nothing.
    std::free(Demangled);
    return Name;
}

TData::TData(bool ClearCreated)
    : FClearCreated(ClearCreated), FItemSize(sizeof(TObject*)), FItemSh(StrideShift(FItemSize)),
      FItemMemSize(1u << FItemSh)
{
}

TData::~TData()
{
    Clear();
}

void TData::SetItemSize(uint32_t Size)
{
    if (Size > MaxItemSize)
        throw std::length_error("TData: item size too large");
    if (Size != FItemSize) {
        // Must come before the new size is set, since deleting owned objects finds them by the old
        // stride.
        Clear();
        FItemSize = Size;
        FItemSh = StrideShift(Size);
        FItemMemSize = uint32_t(uint64_t(1) << FItemSh);
    }
    // From here on the items are plain bytes, and Clear frees only the block.
    FObjects = false;
}

void TData::Clear()
{
    if (FObjects)
        for (int32_t I = 0; I < FItemCount; ++I)
            delete GetObject(I);
    std::free(Data);
    Data = nullptr;
    FItemCount = 0;
    FItemAlloc = 0;
}

// Makes room without changing the count. The block may move, so item pointers obtained earlier are
// no longer valid.
void TData::Grow(int32_t NewCount)
{
    if (NewCount <= FItemAlloc)
        return;
    const int32_t Room = RoomFor(NewCount);
    void* Block = std::realloc(Data, size_t(Room) << FItemSh);
    // A failed realloc leaves the old block in place, and Data still points to it, so the items
    // survive the exception.
    if (!Block)
        throw std::bad_alloc();
    Data = static_cast<uint8_t*>(Block);
    if (FClearCreated)
        std::memset(Item(FItemAlloc), 0, size_t(Room - FItemAlloc) << FItemSh);
    FItemAlloc = Room;
}

void TData::SetCount(int32_t NewCount)
{
    // Frees the block but, unlike Clear, does not delete objects the items point to.
    if (NewCount <= 0) {
        std::free(Data);
        Data = nullptr;
        FItemCount = 0;
        FItemAlloc = 0;
        return;
    }
    Grow(NewCount);
    // Items dropped earlier by Delete or SetCount may still hold old bytes.
    if (FClearCreated && NewCount > FItemCount)
        std::memset(Item(FItemCount), 0, size_t(NewCount - FItemCount) << FItemSh);
    FItemCount = NewCount;
}

void* TData::Add()
{
    return Insert(FItemCount);
}

void* TData::Add(TObject* Object)
{
    return Insert(FItemCount, Object);
}

void* TData::Insert(int32_t Index)
{
    if (Index < 0)
        return nullptr;
    const int32_t OldCount = FItemCount;
    // Keeps the + 1 below from overflowing.
    if (std::max(OldCount, Index) == INT32_MAX)
        throw std::length_error("TData: too many items");
    // An index beyond the end also creates the items between: inserting at 5 into 3 items gives a
    // count of 6.
    SetCount(std::max(OldCount, Index) + 1);
    // Done after SetCount, which makes the slot that the last item moves into.
    if (Index < OldCount)
        std::memmove(Item(Index + 1), Item(Index), size_t(OldCount - Index) << FItemSh);
    // The opened slot still holds the bytes of the item that moved up.
    if (FClearCreated)
        std::memset(Item(Index), 0, FItemMemSize);
    return FItemSize ? Item(Index) : nullptr;
}

void* TData::Insert(int32_t Index, TObject* Object)
{
    // Tested before the insertion, so a refused call leaves the items unchanged.
    if (FItemSize < sizeof(TObject*))
        throw std::invalid_argument("TData: items too small to hold an object");
    void* P = Insert(Index);
    // With a negative index nothing is stored, and the object remains the caller's.
    if (P)
        std::memcpy(P, &Object, sizeof Object);
    return P;
}

void TData::Delete(int32_t Index)
{
    if (Index < 0 || Index >= FItemCount)
        return;
    // Only the bytes go: the room is kept and an object behind the item is not deleted.
    std::memmove(Item(Index), Item(Index + 1), size_t(FItemCount - Index - 1) << FItemSh);
    --FItemCount;
}

void TData::Replace(int32_t Index, const void* Source)
{
    // memmove allows Source to lie inside this block.
    if (Index >= 0 && Index < FItemCount)
        std::memmove(Item(Index), Source, FItemSize);
}

void TData::ReplaceObject(int32_t Index, TObject* Object)
{
    if (FItemSize < sizeof(TObject*))
        throw std::invalid_argument("TData: items too small to hold an object");
    // The object that was there before is not deleted.
    if (Index >= 0 && Index < FItemCount)
        std::memcpy(Item(Index), &Object, sizeof Object);
}

void TData::Swap(int32_t Index1, int32_t Index2)
{
    // Equal indices are left out because swap_ranges needs ranges that do not overlap.
    if (Index1 < 0 || Index2 < 0 || Index1 >= FItemCount || Index2 >= FItemCount || Index1 == Index2)
        return;
    std::swap_ranges(Item(Index1), Item(Index1) + FItemSize, Item(Index2));
}

void* TData::Get(int32_t Index) const
{
    return Index >= 0 && Index < FItemCount ? Item(Index) : nullptr;
}

TObject* TData::GetObject(int32_t Index) const
{
    TObject* Object = nullptr;
    // Copying the bytes needs no alignment of the item; items too small for a pointer give null.
    if (FItemSize >= sizeof Object && Index >= 0 && Index < FItemCount)
        std::memcpy(&Object, Item(Index), sizeof Object);
    return Object;
}

void* TData::GetFirst()
{
    FObjectCounter = 0;
    return Get(0);
}

void* TData::GetLast() const
{
    return Get(FItemCount - 1);
}

void* TData::Next(const void* P)
{
    ++FObjectCounter;
    if (!P)
        return nullptr;
    // P must point to an item of the current block, so the items must not grow during the walk.
    const uint8_t* Following = static_cast<const uint8_t*>(P) + FItemMemSize;
    return Following < Item(FItemCount) ? const_cast<uint8_t*>(Following) : nullptr;
}

TObject* TData::First()
{
    FObjectCounter = 0;
    return GetObject(0);
}

// Continues from First with the shared FObjectCounter, so two walks at once would disturb each
// other. A null entry looks the same as the end.
TObject* TData::Next()
{
    ++FObjectCounter;
    return GetObject(FObjectCounter);
}

TObject* TData::GetAndDeleteFirst()
{
    TObject* Object = GetObject(0);
    // Drops the slot only; the object passes to the caller. On an empty list this does nothing and
    // the result is null.
    Delete(0);
    return Object;
}

QString TData::ToString() const
{
    QString Text = "ItemSize: " + (FItemSize ? QString::number(FItemSize) : QStringLiteral("VariableSize")) +
                   ", ItemCount: " + QString::number(FItemCount);
    // Items are listed only when they are objects or have four bytes, which are then shown as
    // signed integers.
    if (!FObjects && FItemSize != sizeof(int32_t))
        return Text;
    QStringList Items;
    for (int32_t I = 0; I < FItemCount; ++I) {
        if (FObjects) {
            const TObject* Object = GetObject(I);
            Items += Object ? Object->ToString() : QString();
        } else {
            int32_t Value;
            std::memcpy(&Value, Item(I), sizeof Value);
            Items += QString::number(Value);
        }
    }
    return Text + ", Items: " + Items.join(u',');
}
