// A copy of some bytes that ends where a no-access page begins: reading one byte past
// them crashes the program, which fails its test.
#pragma once

#include <cstddef>
#include <vector>

class TGuardedBytes {
public:
    explicit TGuardedBytes(const std::vector<unsigned char>& bytes);
    TGuardedBytes(const TGuardedBytes&) = delete;
    TGuardedBytes& operator=(const TGuardedBytes&) = delete;
    ~TGuardedBytes();

    const unsigned char* Data() const { return Data_; }
    int Size() const { return static_cast<int>(Size_); }

private:
    void* Base = nullptr;
    unsigned char* Data_ = nullptr;
    std::size_t Size_ = 0;
};
