// One state object per desktop GL context: the entry points are the context's own, and a
// GLES library keeps client-side state per context as GL does. Found from the thread's
// current context, with the last answer cached per thread.
#pragma once

#include <windows.h>

#include <new>

namespace qx_gl {

// T needs a default constructor and Load(), which fetches its entry points with the
// context current. Contexts are never told to us as deleted: a state lives until the
// library is unloaded, and a reused handle finds the old state (its entry points stay
// valid, they belong to the same driver).
template <class T> class TContextRegistry {
public:
    TContextRegistry() = default;
    TContextRegistry(const TContextRegistry&) = delete;
    TContextRegistry& operator=(const TContextRegistry&) = delete;
    ~TContextRegistry() {
        while (Head != nullptr) {
            RNode* next = Head->Next;
            delete Head;
            Head = next;
        }
    }

    // The state of the current context (also of "no context"); null only without memory.
    T* Current() {
        const HGLRC context = wglGetCurrentContext();
        RCache& cache = ThreadCache();
        if (cache.Owner == this && cache.Node != nullptr && cache.Node->Context == context) {
            return &cache.Node->State;
        }
        RNode* node = Find(context);
        cache.Owner = this;
        cache.Node = node;
        return node != nullptr ? &node->State : nullptr;
    }

private:
    struct RNode {
        HGLRC Context = nullptr;
        T State;
        RNode* Next = nullptr;
    };
    struct RCache {
        const TContextRegistry* Owner = nullptr;
        RNode* Node = nullptr;
    };

    static RCache& ThreadCache() {
        static thread_local RCache cache;
        return cache;
    }

    RNode* Find(HGLRC context) {
        AcquireSRWLockExclusive(&Lock);
        RNode* node = Head;
        while (node != nullptr && node->Context != context) {
            node = node->Next;
        }
        if (node == nullptr) {
            node = new (std::nothrow) RNode;
            if (node != nullptr) {
                node->Context = context;
                node->State.Load();
                node->Next = Head;
                Head = node;
            }
        }
        ReleaseSRWLockExclusive(&Lock);
        return node;
    }

    SRWLOCK Lock = SRWLOCK_INIT;
    RNode* Head = nullptr;
};

} // namespace qx_gl
