#include "guarded_bytes.h"

#include <windows.h>

#include <cstring>

TGuardedBytes::TGuardedBytes(const std::vector<unsigned char>& bytes) : Size_(bytes.size()) {
    SYSTEM_INFO system = {};
    GetSystemInfo(&system);
    const std::size_t page = system.dwPageSize;
    const std::size_t pages = (Size_ + page - 1) / page + 1;
    Base = VirtualAlloc(nullptr, pages * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (Base == nullptr) {
        return;
    }
    unsigned char* guard = static_cast<unsigned char*>(Base) + (pages - 1) * page;
    DWORD old = 0;
    VirtualProtect(guard, page, PAGE_NOACCESS, &old);
    Data_ = guard - Size_;
    if (Size_ > 0) {
        std::memcpy(Data_, bytes.data(), Size_);
    }
}

TGuardedBytes::~TGuardedBytes() {
    if (Base != nullptr) {
        VirtualFree(Base, 0, MEM_RELEASE);
    }
}
