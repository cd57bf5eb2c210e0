/*
 * Keeps raw pointers in one realloc'd array, with Count slots in use out of Capacity. Add and
 * Insert get room through Grow and SetCapacity. The list frees the array but not what the pointers
 * refer to, which stays the caller's job.
 */
#include "support/ptr_list.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Largest automatic growth step of a list without a Delta.
constexpr int32_t kMaxGrowthStep = 1000;

} // namespace

TPtrList::~TPtrList() {
    ClearList();
}

void TPtrList::SetCapacity(int32_t n) {
    n = std::max(n, Count);
    if (n == Capacity) {
        return;
    }
    if (n == 0) {
        ClearList();
        return;
    }
    // On failure realloc leaves the old block valid, so Items is replaced only after the check and
    // the list survives the throw.
    void* grown = std::realloc(Items, static_cast<size_t>(n) * sizeof(void*));
    if (grown == nullptr) {
        throw std::bad_alloc();
    }
    Items = static_cast<void**>(grown);
    Capacity = n;
}

void TPtrList::Grow() {
    // Without a Delta, a Count of 10 grows by 10 / 4 + 1 = 3; the + 1 lets an empty list grow.
    const int32_t step = Delta > 0 ? Delta : std::min(kMaxGrowthStep, Count / 4 + 1);
    SetCapacity(Count + step);
}

void TPtrList::Add(void* p) {
    if (Count >= Capacity) {
        Grow();
    }
    Items[Count] = p;
    ++Count;
}

void TPtrList::Insert(int32_t index, void* p) {
    if (index < 0 || index > Count) {
        return;
    }
    // Makes room and raises Count, so the tail to shift is Count - 1 - index pointers, none when
    // appending.
    Add(nullptr);
    std::memmove(Items + index + 1, Items + index,
                 static_cast<size_t>(Count - 1 - index) * sizeof(void*));
    Items[index] = p;
}

void TPtrList::Delete(int32_t index, int32_t n) {
    if (n <= 0 || index < 0 || index >= Count) {
        return;
    }
    n = std::min(n, Count - index);
    std::memmove(Items + index, Items + index + n,
                 static_cast<size_t>(Count - index - n) * sizeof(void*));
    Count -= n;
}

void* TPtrList::Get(int32_t index) const {
    if (index < 0 || index >= Count) {
        return nullptr;
    }
    return Items[index];
}

void TPtrList::ClearList() {
    std::free(Items);
    Items = nullptr;
    Count = 0;
    Capacity = 0;
}

TOwned<TPtrList> NewList() {
    TOwned<TPtrList> list(new TPtrList);
    list->Delta = 4;
    return list;
}
