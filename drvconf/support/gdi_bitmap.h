// The one image type: a device-dependent bitmap or a DIB (loaded bits, turned
// into a DIB section when a GDI handle is needed).
#pragma once

#include "support/data_stream.h"
#include "support/gdi_canvas.h"
#include "support/ref_object.h"

#include <windows.h>

#include <cstdint>
#include <functional>

enum : uint8_t {
    kPfNone = 0,
    kPf1 = 1,
    kPf4 = 2,
    kPf8 = 3,
    kPf555 = 4,
    kPf565 = 5,
    kPf24 = 6,
    kPf32 = 7,
    kPfBitFields = 8
};

// Bytes of the info block: a BITMAPINFOHEADER and 256 colour entries.
inline constexpr uint32_t kInfoBlockBytes = 1064;
// Largest pixel data a BMP may bring (bytes); larger images are refused.
inline constexpr uint32_t kMaxBmpPixelBytes = 64u << 20;

class TGdiBitmap : public TRefObject {
public:
    ~TGdiBitmap() override;

    int32_t Width() const { return Width_; }
    int32_t Height() const { return Height_; }
    bool IsEmpty() const { return Width_ == 0 || Height_ == 0; }
    void Clear();
    bool LoadFromStream(TDataStream* stream); // false: empty bitmap, stream back where it was
    // As LoadFromStream from a memory stream, but pixels that lie whole in the stream's block
    // stay there: the bitmap takes the block over (the stream is left empty) instead of
    // copying them. A block much larger than its pixels is copied from as usual.
    bool LoadTakingMemory(TDataStream* memoryStream);
    bool LoadFromFile(const wchar_t* fileName);
    HBITMAP Handle(); // makes the DIB section on demand; 0 if none
    // The bitmap selected into the canvas' memory DC; nullptr for an empty bitmap.
    // Owned by the bitmap.
    TGdiCanvas* Canvas();
    void DrawTo(HDC dc, int32_t x, int32_t y); // 1:1 copy
    void SetPixelFormat(uint8_t code);
    uint8_t GetPixelFormat() const;
    void SetMode(uint8_t mode); // 1 device-dependent, 0 DIB
    uint8_t Mode() const { return Mode_; }
    void* ScanLine(int32_t row); // row 0 = top; nullptr without a DIB or outside the image
    uint32_t Stride();           // bytes per row of the DIB form; 0 without one
    const BITMAPINFO* Info() const { return Info_; }

    uint32_t Background = 0; // fill colour of new device-dependent bitmaps (colour value)

    // Called after a conversion with (bitmap, memory DC, old width, old height).
    std::function<void(TGdiBitmap*, HDC, int32_t, int32_t)> OnChange;
    TRefObject* ChangeHolder = nullptr; // released with the DIB state
    uint32_t ChangeTag = 0x1FFFFFFF;    // reset with the DIB state
    int32_t LockX = 0, LockY = 0;       // reset whenever the bits change

    // Internal state; set through the operations above.
    int32_t Height_ = 0;
    int32_t Width_ = 0;
    HBITMAP Handle_ = nullptr;
    TGdiCanvas* Canvas_ = nullptr;
    uint32_t Stride_ = 0;
    HGDIOBJ PrevObject = nullptr; // what the canvas DC held before the bitmap
    HDC SelectedDC = nullptr;     // the canvas DC the bitmap is selected into
    uint8_t Mode_ = 0;
    BITMAPINFO* Info_ = nullptr;
    uint8_t* Bits = nullptr;
    uint32_t ImageSize = 0;
    uint8_t PixelFormat = 0;
    bool BitsOwnedBySection = false;
    // The block taken from a memory stream that holds Bits (freed with std::free); none when
    // the bits are the section's or a LocalAlloc block of their own.
    uint8_t* BitsBlock = nullptr;

private:
    bool Load(TDataStream* stream, bool takeMemory);
    bool ReadBmp(TDataStream* stream, bool takeMemory);
    // Takes over the memory stream's block when the pixels at its position lie whole in it.
    bool TakePixels(TDataStream* stream, uint64_t imageSize, uint32_t remaining);
    void FreeLoadedBits();
    void BeforeChange();
    void Rebuild();
    bool RebuildDeviceDependent(HDC memDC);
    bool RebuildDib(HDC memDC);
    void FreeImageState();
};

TGdiBitmap* NewBitmap(int32_t width, int32_t height); // mode 1, device-dependent when both non-zero
// What NewBitmap followed by SetPixelFormat(code) gives (a black DIB section of that
// format), without ever making the screen-depth bitmap in between.
TGdiBitmap* NewDibBitmap(int32_t width, int32_t height, uint8_t code);
