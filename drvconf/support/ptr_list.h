// Growable list of pointers, the library's own bookkeeping.
#pragma once

#include "support/ref_object.h"

#include <cstdint>

class TPtrList : public TRefObject {
public:
    ~TPtrList() override;

    void SetCapacity(int32_t n);
    void Add(void* p);
    void Insert(int32_t index, void* p); // index 0 .. Count; others are ignored
    void Delete(int32_t index, int32_t n);
    void* Get(int32_t index) const; // nullptr outside 0 .. Count-1
    void ClearList();

    void** Items = nullptr;
    int32_t Count = 0;
    int32_t Capacity = 0;
    int32_t Delta = 0; // growth step; 0 grows by Count / 4 + 1 (at most 1,000)

private:
    void Grow();
};

TOwned<TPtrList> NewList(); // Delta 4
