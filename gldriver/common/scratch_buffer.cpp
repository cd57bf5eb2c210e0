#include "scratch_buffer.h"

#include <cstdlib>

TScratchBuffer::~TScratchBuffer() {
    std::free(Data);
}

void* TScratchBuffer::Reserve(std::int64_t bytes) {
    if (bytes < 0 || bytes > kLimitBytes) {
        return nullptr;
    }
    if (bytes <= Capacity_ && Data != nullptr) {
        return Data;
    }
    // Doubling keeps a slowly growing array from reallocating on every draw.
    std::int64_t grown = Capacity_ > 0 ? Capacity_ : 256;
    while (grown < bytes) {
        grown *= 2;
    }
    grown = grown < kLimitBytes ? grown : kLimitBytes;
    void* fresh = std::realloc(Data, static_cast<std::size_t>(grown));
    if (fresh == nullptr) {
        return nullptr;
    }
    Data = fresh;
    Capacity_ = grown;
    return Data;
}
