// Objects an application names by handle. A handle is a number given out once, never
// a pointer, so a stale or made-up handle is found missing instead of dereferenced.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

namespace qx::gldriver {

template <typename T> class THandleTable {
public:
    explicit THandleTable(std::uintptr_t first) : Next_(first) {}

    std::uintptr_t Add(std::shared_ptr<T> item) {
        const std::uintptr_t handle = Next_++;
        Items_.emplace(handle, std::move(item));
        return handle;
    }
    std::shared_ptr<T> Find(std::uintptr_t handle) const {
        const auto found = Items_.find(handle);
        return found != Items_.end() ? found->second : nullptr;
    }
    bool Remove(std::uintptr_t handle) { return Items_.erase(handle) != 0; }
    void Clear() { Items_.clear(); }

    template <typename Test> bool Any(Test test) const {
        for (const auto& [handle, item] : Items_) {
            if (test(*item)) {
                return true;
            }
        }
        return false;
    }

private:
    std::map<std::uintptr_t, std::shared_ptr<T>> Items_;
    std::uintptr_t Next_;
};

// Handle values as EGL passes them.
template <typename Handle> std::uintptr_t HandleValue(Handle handle) {
    return reinterpret_cast<std::uintptr_t>(handle);
}
template <typename Handle> Handle MakeHandle(std::uintptr_t value) {
    return reinterpret_cast<Handle>(value);
}

} // namespace qx::gldriver
