// Root of the support library's objects: each has one owner, which frees it with Release;
// TOwned holds one and frees it when it goes.
#pragma once

#include <memory>

class TRefObject {
public:
    TRefObject() = default;
    // Derived destructors free what their kind owns.
    virtual ~TRefObject() = default;
    TRefObject(const TRefObject&) = delete;
    TRefObject& operator=(const TRefObject&) = delete;
};

// Frees the object; nothing for none.
void Release(TRefObject* obj);

struct TReleaser {
    void operator()(TRefObject* obj) const { Release(obj); }
};

// Single-owner holder: frees with Release on scope exit / reset.
template <class T> using TOwned = std::unique_ptr<T, TReleaser>;
