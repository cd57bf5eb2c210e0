/*
 * Runs one stream class over either an open file or a heap block: every public call goes through
 * the stream's own operation table, filled when the stream is made. File streams here only read;
 * writing takes nothing and resizing has no effect. Memory streams keep Position within Size and
 * Size within Capacity, and all growth goes through MemorySetSize, whether a write or a seek past
 * the end asks for it. The destructor calls the table's close function, which frees what the
 * stream still holds.
 */
#include "support/data_stream.h"

#include "support/file_utils.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t kBadPosition = 0xFFFFFFFFu;

// --- file streams ---

uint32_t FileSeek(TDataStream* s, int32_t offset, int origin) {
    // SetFilePointer's method values match the three origins, and its failure value is the same
    // 0xFFFFFFFF that kBadPosition names, so both pass through unchanged.
    return SetFilePointer(s->File, offset, nullptr, static_cast<DWORD>(origin));
}

uint32_t FileGetSize(TDataStream* s) {
    const DWORD size = GetFileSize(s->File, nullptr);
    return size == INVALID_FILE_SIZE ? 0 : size;
}

void FileSetSize(TDataStream*, uint32_t) {}

uint32_t FileRead(TDataStream* s, void* buffer, uint32_t n) {
    DWORD got = 0;
    if (n == 0 || !ReadFile(s->File, buffer, n, &got, nullptr)) {
        return 0;
    }
    return got;
}

uint32_t FileWrite(TDataStream*, const void*, uint32_t) {
    return 0;
}

void FileClose(TDataStream* s) {
    if (s->File != INVALID_HANDLE_VALUE && s->File != nullptr) {
        CloseHandle(s->File);
    }
    s->File = INVALID_HANDLE_VALUE;
}

// --- memory streams ---

void MemorySetSize(TDataStream* s, uint32_t n) {
    // Growth uses realloc, so Block must come from malloc. Shrinking above zero keeps the
    // allocation: from 100 bytes down to 40, Capacity stays 100, and growing back to 80 clears
    // bytes 40 to 79 without allocating.
    if (n > s->Capacity) {
        void* grown = std::realloc(s->Block, n);
        if (grown == nullptr) {
            return; // out of memory: the stream keeps its size
        }
        s->Block = static_cast<uint8_t*>(grown);
        s->Capacity = n;
    } else if (n == 0) {
        std::free(s->Block);
        s->Block = nullptr;
        s->Capacity = 0;
    }
    if (n > s->Size) {
        // Bytes past the old end read as zeros, never as stale memory.
        std::memset(s->Block + s->Size, 0, n - s->Size);
    }
    s->Size = n;
    if (s->Position > n) {
        s->Position = n;
    }
}

uint32_t MemorySeek(TDataStream* s, int32_t offset, int origin) {
    int64_t target = offset;
    if (origin == kSeekCurrent) {
        target += s->Position;
    } else if (origin == kSeekEnd) {
        target += s->Size;
    } else if (origin != kSeekBegin) {
        return kBadPosition;
    }
    // Before the start or past 4 GiB: refused, the position stays.
    if (target < 0 || target >= static_cast<int64_t>(kBadPosition)) {
        return kBadPosition;
    }
    const uint32_t position = static_cast<uint32_t>(target);
    // A target past the end grows the stream, so Position never exceeds Size. If memory runs out,
    // Size is unchanged and the seek is refused.
    if (position > s->Size) {
        MemorySetSize(s, position);
        if (s->Size != position) {
            return kBadPosition;
        }
    }
    s->Position = position;
    return position;
}

uint32_t MemoryGetSize(TDataStream* s) {
    return s->Size;
}

uint32_t MemoryRead(TDataStream* s, void* buffer, uint32_t n) {
    const uint32_t left = s->Size > s->Position ? s->Size - s->Position : 0;
    const uint32_t count = n < left ? n : left;
    if (count > 0) {
        std::memcpy(buffer, s->Block + s->Position, count);
        s->Position += count;
    }
    return count;
}

uint32_t MemoryWrite(TDataStream* s, const void* buffer, uint32_t n) {
    if (n == 0) {
        return 0;
    }
    // Summed in 64 bits so the end cannot wrap. A write is all or nothing: if it would reach
    // 0xFFFFFFFF or the block cannot grow, no byte is stored and Position stays.
    const uint64_t end = static_cast<uint64_t>(s->Position) + n;
    if (end >= kBadPosition) {
        return 0;
    }
    if (end > s->Size) {
        MemorySetSize(s, static_cast<uint32_t>(end));
        if (s->Size != end) {
            return 0;
        }
    }
    std::memcpy(s->Block + s->Position, buffer, n);
    s->Position += n;
    return n;
}

void MemoryClose(TDataStream* s) {
    std::free(s->Block);
    s->Block = nullptr;
    s->Capacity = 0;
    s->Size = 0;
    s->Position = 0;
}

const TStreamOps kFileOps = {FileSeek, FileGetSize, FileSetSize, FileRead, FileWrite, FileClose};
const TStreamOps kMemoryOps = {MemorySeek, MemoryGetSize, MemorySetSize,
                               MemoryRead, MemoryWrite,   MemoryClose};

TOwned<TDataStream> NewStream(const TStreamOps& ops) {
    TOwned<TDataStream> s(new TDataStream);
    s->OpTable = ops;
    s->Ops = &s->OpTable;
    return s;
}

} // namespace

TDataStream::~TDataStream() {
    if (Ops != nullptr && Ops->CloseData != nullptr) {
        Ops->CloseData(this);
    }
}

uint32_t TDataStream::Seek(int32_t offset, int origin) {
    return Ops->Seek(this, offset, origin);
}

uint32_t TDataStream::GetSize() {
    return Ops->GetSize(this);
}

void TDataStream::SetSize(uint32_t n) {
    Ops->SetSize(this, n);
}

uint32_t TDataStream::Read(void* buffer, uint32_t n) {
    if (buffer == nullptr) {
        return 0;
    }
    return Ops->Read(this, buffer, n);
}

uint32_t TDataStream::Write(const void* buffer, uint32_t n) {
    if (buffer == nullptr) {
        return 0;
    }
    return Ops->Write(this, buffer, n);
}

uint32_t TDataStream::GetPosition() {
    return Seek(0, kSeekCurrent);
}

uint8_t* TDataStream::Memory() const {
    return Block;
}

TMemoryBlock TDataStream::TakeMemory() {
    if (Ops != &OpTable || OpTable.Read != kMemoryOps.Read) {
        return nullptr; // not a memory stream
    }
    TMemoryBlock block(Block);
    // Clearing the fields gives up ownership: the destructor's free then sees a null block.
    Block = nullptr;
    Capacity = 0;
    Size = 0;
    Position = 0;
    return block;
}

TOwned<TDataStream> OpenFileStream(const wchar_t* fileName) {
    TOwned<TDataStream> s = NewStream(kFileOps);
    // A failed open leaves INVALID_HANDLE_VALUE in File; size and reads then come out as 0.
    s->File = OpenFile(fileName, kOpenReadShared);
    return s;
}

TOwned<TDataStream> NewMemoryStream() {
    return NewStream(kMemoryOps);
}

TOwned<TDataStream> NewMemoryStreamOver(TMemoryBlock block, uint32_t size) {
    TOwned<TDataStream> s = NewStream(kMemoryOps);
    if (block != nullptr) {
        // The stream frees or reallocates the block from here on; size must be the bytes really
        // allocated, since it becomes Capacity too.
        s->Block = block.release();
        s->Capacity = size;
        s->Size = size;
    }
    return s;
}
