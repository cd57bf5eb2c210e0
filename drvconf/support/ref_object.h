// Root of the support library's objects: single owner, freed with Release.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

class TPtrList;

class TRefObject {
public:
    TRefObject();
    // Derived destructors free what their kind owns first; this one runs last:
    // OnDestroy, then the AutoFree pairs in the order they were added. By then the
    // derived part is gone: OnDestroy and the pairs may touch only this base (its
    // fields and the dying pointer's identity), never the derived object's members or
    // virtual functions.
    virtual ~TRefObject();
    // Called by NewObject right after the (zero-filled) construction.
    virtual void Init() {}

    TRefObject(const TRefObject&) = delete;
    TRefObject& operator=(const TRefObject&) = delete;

    // Every instance starts from zero-filled memory, as the library's objects expect.
    static void* operator new(std::size_t size);
    static void operator delete(void* p) noexcept;

    int32_t RefCount = 0; // counts in steps of 2; nothing in the system adds to it
    std::function<void(TRefObject*)> OnDestroy;
    TPtrList* AutoFree = nullptr; // pairs (procedure, argument)
};

// Procedure of an AutoFree pair.
using TAutoFreeProc = void (*)(void* argument);

template <class T, class... A> T* NewObject(A&&... a) {
    T* obj = new T(std::forward<A>(a)...);
    obj->Init();
    return obj;
}

// None: nothing. Otherwise RefCount minus 2; destroyed when that drops below 0.
void Release(TRefObject* obj);
// Releases `other` when `owner` is destroyed (pairs run in the order they were added).
void AddAutoRelease(TRefObject* owner, TRefObject* other);
// Runs `proc(argument)` when `owner` is destroyed.
void AddAutoFree(TRefObject* owner, TAutoFreeProc proc, void* argument);

struct TReleaser {
    void operator()(TRefObject* obj) const { Release(obj); }
};

// Single-owner holder: frees with Release on scope exit / reset.
template <class T> using TOwned = std::unique_ptr<T, TReleaser>;
