// Byte stream over a file or a block of memory. I/O never raises: failures show as
// short counts, size 0 or a position of 0xFFFFFFFF.
#pragma once

#include "support/ref_object.h"

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

enum : int { kSeekBegin = 0, kSeekCurrent = 1, kSeekEnd = 2 };

// A block of memory from malloc, freed with it.
struct TFreeBlock {
    void operator()(uint8_t* block) const { std::free(block); }
};
using TMemoryBlock = std::unique_ptr<uint8_t, TFreeBlock>;

class TDataStream;

// The operations of one stream kind; each stream holds its own copy.
struct TStreamOps {
    uint32_t (*Seek)(TDataStream* s, int32_t offset, int origin);
    uint32_t (*GetSize)(TDataStream* s);
    void (*SetSize)(TDataStream* s, uint32_t n);
    uint32_t (*Read)(TDataStream* s, void* buffer, uint32_t n);
    uint32_t (*Write)(TDataStream* s, const void* buffer, uint32_t n);
    void (*CloseData)(TDataStream* s);
};

class TDataStream : public TRefObject {
public:
    ~TDataStream() override;

    uint32_t Seek(int32_t offset, int origin); // new position; 0xFFFFFFFF when refused
    uint32_t GetSize();
    void SetSize(uint32_t n);
    uint32_t Read(void* buffer, uint32_t n); // count read, never throws
    uint32_t Write(const void* buffer, uint32_t n);
    uint32_t GetPosition();
    uint8_t* Memory() const; // memory streams: start of the data block (nullptr when empty)
    // Memory streams: hands the data block to the caller; the stream is empty afterwards.
    // None when there is none.
    TMemoryBlock TakeMemory();

    TStreamOps* Ops = nullptr; // points at OpTable
    TStreamOps OpTable{};
    uint8_t* Block = nullptr;           // memory streams: the data block
    HANDLE File = INVALID_HANDLE_VALUE; // file streams
    uint32_t Capacity = 0;              // memory streams: bytes allocated
    uint32_t Size = 0;                  // memory streams: bytes in use
    uint32_t Position = 0;              // memory streams
};

TOwned<TDataStream> OpenFileStream(const wchar_t* fileName); // never fails
TOwned<TDataStream> NewMemoryStream();
// A memory stream over the block, its size bytes taken as they are; none of it is cleared
// or copied.
TOwned<TDataStream> NewMemoryStreamOver(TMemoryBlock block, uint32_t size);
