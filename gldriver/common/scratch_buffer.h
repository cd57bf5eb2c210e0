// Memory for what a call rewrites (converted arrays, decoded textures, shader text): grows
// to the largest request seen and is reused after that.
#pragma once

#include <cstdint>

class TScratchBuffer {
public:
    // Larger requests fail rather than take the process's memory.
    static constexpr std::int64_t kLimitBytes = std::int64_t{256} << 20;

    TScratchBuffer() = default;
    TScratchBuffer(const TScratchBuffer&) = delete;
    TScratchBuffer& operator=(const TScratchBuffer&) = delete;
    ~TScratchBuffer();

    // At least bytes of memory, valid until the next call; null when bytes is negative,
    // above the limit, or not to be had.
    void* Reserve(std::int64_t bytes);
    std::int64_t Capacity() const { return Capacity_; }

private:
    void* Data = nullptr;
    std::int64_t Capacity_ = 0;
};
