#include "support/ref_object.h"

#include "support/ptr_list.h"

#include <cstring>
#include <new>

TRefObject::TRefObject() = default;

void* TRefObject::operator new(std::size_t size) {
    void* p = ::operator new(size);
    std::memset(p, 0, size);
    return p;
}

void TRefObject::operator delete(void* p) noexcept {
    ::operator delete(p);
}

TRefObject::~TRefObject() {
    if (OnDestroy) {
        auto onDestroy = std::move(OnDestroy);
        OnDestroy = nullptr;
        onDestroy(this);
    }
    // Pairs sit at the front in reverse order of adding, so taking them from the
    // end runs them in the order they were added.
    while (AutoFree != nullptr && AutoFree->Count >= 2) {
        const int32_t last = AutoFree->Count - 2;
        void* proc = AutoFree->Get(last);
        void* argument = AutoFree->Get(last + 1);
        AutoFree->Delete(last, 2);
        reinterpret_cast<TAutoFreeProc>(proc)(argument);
    }
    TPtrList* list = AutoFree;
    AutoFree = nullptr;
    Release(list);
}

void Release(TRefObject* obj) {
    if (obj == nullptr) {
        return;
    }
    obj->RefCount -= 2;
    if (obj->RefCount < 0) {
        delete obj;
    }
}

namespace {

void ReleaseArgument(void* argument) {
    Release(static_cast<TRefObject*>(argument));
}

} // namespace

void AddAutoFree(TRefObject* owner, TAutoFreeProc proc, void* argument) {
    if (owner == nullptr) {
        return;
    }
    if (owner->AutoFree == nullptr) {
        owner->AutoFree = NewList();
    }
    owner->AutoFree->Insert(0, argument);
    owner->AutoFree->Insert(0, reinterpret_cast<void*>(proc));
}

void AddAutoRelease(TRefObject* owner, TRefObject* other) {
    AddAutoFree(owner, &ReleaseArgument, other);
}
