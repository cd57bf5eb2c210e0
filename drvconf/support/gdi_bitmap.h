// The one image type: a device-dependent bitmap or a DIB (loaded bits, turned into a DIB
// section when a GDI handle is needed), with the memory DC it is drawn through. It owns
// every handle, DC and block it holds.
#pragma once

#include "support/bmp_reader.h"
#include "support/data_stream.h"
#include "support/gdi_canvas.h"
#include "support/pixel_format.h"
#include "support/ref_object.h"

#include <windows.h>

#include <cstdint>

class TGdiBitmap : public TRefObject {
public:
    TGdiBitmap() = default;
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
    // The GDI bitmap, made into a DIB section on demand; 0 if none. It comes out of the
    // canvas's DC, free to be selected elsewhere.
    HBITMAP Handle();
    // The bitmap selected into the canvas's memory DC; none for an empty bitmap.
    TGdiCanvas* Canvas();
    void DrawTo(HDC dc, int32_t x, int32_t y); // 1:1 copy
    // Converts to the format (kPfNone: device-dependent).
    void SetPixelFormat(uint8_t code);
    uint8_t GetPixelFormat() const;
    void* ScanLine(int32_t row); // row 0 = top; none without a DIB or outside the image
    uint32_t Stride();           // bytes per row of the DIB form; 0 without one
    const BITMAPINFO* Info() const { return Info_; }
    // The DIB's bits as they lie in memory (bottom-up rows when the height is positive);
    // none without them.
    uint8_t* Bits() const { return Bits_; }

private:
    friend TOwned<TGdiBitmap> NewBitmap(int32_t width, int32_t height);
    friend TOwned<TGdiBitmap> NewDibBitmap(int32_t width, int32_t height, uint8_t code);

    bool Load(TDataStream* stream, TBmpBits bits);
    void FreeLoadedBits();
    // Takes the bitmap out of the canvas's DC before its handle or bits change.
    void Deselect();
    // Switches between the device-dependent form (1) and the DIB (0), converting.
    void SetMode(uint8_t mode);
    void Rebuild();
    bool RebuildDeviceDependent(HDC memDC);
    bool RebuildDib(HDC memDC);
    void FreeImageState();

    int32_t Height_ = 0;
    int32_t Width_ = 0;
    HBITMAP Handle_ = nullptr;
    TOwned<TGdiCanvas> Canvas_;
    uint32_t Stride_ = 0;
    HGDIOBJ PrevObject = nullptr; // what the canvas DC held before the bitmap
    uint8_t Mode_ = 1;            // 1 device-dependent, 0 DIB
    BITMAPINFO* Info_ = nullptr;  // kInfoBlockBytes from LocalAlloc
    uint8_t* Bits_ = nullptr;
    uint32_t ImageSize = 0;
    uint8_t PixelFormat = kPfNone;
    bool BitsOwnedBySection = false;
    // The block taken from a memory stream that holds Bits_; none when the bits are the
    // section's or a LocalAlloc block of their own.
    TMemoryBlock BitsBlock;
};

// A device-dependent bitmap compatible with the screen, empty when a size is 0.
TOwned<TGdiBitmap> NewBitmap(int32_t width, int32_t height);
// What NewBitmap followed by SetPixelFormat(code) gives (a black DIB section of that
// format), without ever making the screen-depth bitmap in between; empty when the size or
// the format is none.
TOwned<TGdiBitmap> NewDibBitmap(int32_t width, int32_t height, uint8_t code);
