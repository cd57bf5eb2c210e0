// Objects an application names by handle. A handle is a number given out once in the
// process, never a pointer, so a stale, made-up or mixed-up handle (a context passed
// as a surface, a surface of another display) is found missing, not dereferenced.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

namespace qx::gldriver {

// The next handle of all tables; guarded by the driver's lock like the tables.
inline std::uintptr_t NextHandle() {
    static std::uintptr_t next = 0x5F000001;
    return next++;
}

template <typename T> class THandleTable {
public:
    std::uintptr_t Add(std::shared_ptr<T> item) {
        const std::uintptr_t handle = NextHandle();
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
};

// Handle values as EGL passes them.
template <typename Handle> std::uintptr_t HandleValue(Handle handle) {
    return reinterpret_cast<std::uintptr_t>(handle);
}
template <typename Handle> Handle MakeHandle(std::uintptr_t value) {
    return reinterpret_cast<Handle>(value);
}

} // namespace qx::gldriver
