#include "support/gdi_bitmap.h"

#include "support/gdi_scope.h"
#include "support/pixel_format.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t kMask565[3] = {0xF800, 0x07E0, 0x001F};
constexpr uint32_t kMask555[3] = {0x7C00, 0x03E0, 0x001F};

uint32_t* Masks(BITMAPINFO* info) {
    return reinterpret_cast<uint32_t*>(info->bmiColors);
}
const uint32_t* Masks(const BITMAPINFO* info) {
    return reinterpret_cast<const uint32_t*>(info->bmiColors);
}

bool MasksEqual(const BITMAPINFO* info, const uint32_t (&masks)[3]) {
    return std::memcmp(Masks(info), masks, sizeof(masks)) == 0;
}

// Default colour table of a new palette DIB: black and white; the 16 VGA colours;
// 3-3-2 levels of red, green and blue.
void FillDefaultPalette(RGBQUAD* colors, uint32_t bits) {
    if (bits == 1) {
        colors[1] = RGBQUAD{0xFF, 0xFF, 0xFF, 0};
    } else if (bits == 4) {
        for (int i = 0; i < 16; ++i) {
            const BYTE level = (i & 8) != 0 ? 0xFF : 0x80;
            colors[i] = RGBQUAD{static_cast<BYTE>((i & 4) != 0 ? level : 0),
                                static_cast<BYTE>((i & 2) != 0 ? level : 0),
                                static_cast<BYTE>((i & 1) != 0 ? level : 0), 0};
        }
        colors[7] = RGBQUAD{0xC0, 0xC0, 0xC0, 0};
        colors[8] = RGBQUAD{0x80, 0x80, 0x80, 0};
    } else if (bits == 8) {
        for (int i = 0; i < 256; ++i) {
            colors[i] = RGBQUAD{static_cast<BYTE>((i & 3) * 255 / 3),
                                static_cast<BYTE>(((i >> 2) & 7) * 255 / 7),
                                static_cast<BYTE>(((i >> 5) & 7) * 255 / 7), 0};
        }
    }
}

// Narrows count 8-8-8 pixels (blue first, bytesPerPixel apart) to 5-6-5, each channel cut to
// its top bits, as GDI narrows them.
void Narrow888Row(const uint8_t* source, uint32_t bytesPerPixel, uint16_t* target, int32_t count) {
    for (int32_t i = 0; i < count; ++i, source += bytesPerPixel) {
        target[i] =
            static_cast<uint16_t>((source[2] >> 3) << 11 | (source[1] >> 2) << 5 | source[0] >> 3);
    }
}

// Copies 24- or 32-bit BI_RGB bits of that size straight into a new bottom-up 5-6-5 section
// of the same size; false when they are in any other form or do not hold the whole image.
bool CopyTrueColourAs565(const BITMAPINFO* info, const uint8_t* bits, uint32_t bitsSize,
                         uint8_t* section, int32_t width, int32_t height) {
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const uint32_t bytesPerPixel = h.biBitCount / 8u;
    if (h.biCompression != BI_RGB || (h.biBitCount != 24 && h.biBitCount != 32) ||
        h.biWidth != width || std::abs(h.biHeight) != height) {
        return false;
    }
    const uint64_t sourceStride = RowStride(width, h.biBitCount);
    if (sourceStride * static_cast<uint64_t>(height) > bitsSize) {
        return false;
    }
    const uint64_t targetStride = RowStride(width, 16);
    for (int32_t row = 0; row < height; ++row) {
        const int32_t sourceRow = h.biHeight > 0 ? row : height - row - 1; // in memory order
        Narrow888Row(bits + static_cast<uint64_t>(sourceRow) * sourceStride, bytesPerPixel,
                     reinterpret_cast<uint16_t*>(section + row * targetStride), width);
    }
    return true;
}

// Bits per pixel of the display, as a memory DC reports them; 16 when it says nothing.
uint32_t DisplayBits(HDC memDC) {
    const uint32_t bits =
        static_cast<uint32_t>(GetDeviceCaps(memDC, BITSPIXEL) * GetDeviceCaps(memDC, PLANES));
    return FormatOfBitCount(bits) != 0 ? bits : 16;
}

} // namespace

TGdiBitmap::~TGdiBitmap() {
    Clear();
}

void TGdiBitmap::BeforeChange() {
    // Deselect only from the DC it went into; a canvas that changed DCs dropped it already.
    if (PrevObject != nullptr && Canvas_ != nullptr && SelectedDC != nullptr &&
        Canvas_->DC == SelectedDC) {
        SelectObject(SelectedDC, PrevObject);
    }
    PrevObject = nullptr;
    SelectedDC = nullptr;
}

void TGdiBitmap::FreeImageState() {
    if (Handle_ != nullptr) {
        DeleteObject(Handle_); // a section's bits go with it
        Handle_ = nullptr;
    }
    FreeLoadedBits();
    Bits = nullptr;
    BitsOwnedBySection = false;
    ImageSize = 0;
    if (Info_ != nullptr) {
        LocalFree(Info_);
        Info_ = nullptr;
    }
    Stride_ = 0;
    LockX = 0;
    LockY = 0;
    TRefObject* holder = ChangeHolder;
    ChangeHolder = nullptr;
    ChangeTag = 0x1FFFFFFF;
    Release(holder);
}

void TGdiBitmap::FreeLoadedBits() {
    if (BitsBlock != nullptr) {
        std::free(BitsBlock);
    } else if (Bits != nullptr && !BitsOwnedBySection) {
        LocalFree(Bits);
    }
    BitsBlock = nullptr;
}

void TGdiBitmap::Clear() {
    BeforeChange();
    TGdiCanvas* canvas = Canvas_;
    Canvas_ = nullptr;
    Release(canvas);
    FreeImageState();
    Width_ = 0;
    Height_ = 0;
}

bool TGdiBitmap::LoadFromFile(const wchar_t* fileName) {
    TOwned<TDataStream> stream(OpenFileStream(fileName));
    return LoadFromStream(stream.get());
}

HBITMAP TGdiBitmap::Handle() {
    if (IsEmpty()) {
        return nullptr;
    }
    BeforeChange();
    if (Handle_ != nullptr) {
        return Handle_;
    }
    if (Bits == nullptr || Info_ == nullptr) {
        return nullptr;
    }
    void* sectionBits = nullptr;
    HBITMAP section;
    {
        TScreenDC screen;
        section = CreateDIBSection(screen, Info_, DIB_RGB_COLORS, &sectionBits, nullptr, 0);
    }
    if (section == nullptr || sectionBits == nullptr) {
        if (section != nullptr) {
            DeleteObject(section);
        }
        return nullptr; // the bits stay in memory and still draw
    }
    std::memcpy(sectionBits, Bits, ImageSize);
    FreeLoadedBits();
    Bits = static_cast<uint8_t*>(sectionBits);
    BitsOwnedBySection = true;
    Handle_ = section;
    LockX = 0;
    LockY = 0;
    return Handle_;
}

TGdiCanvas* TGdiBitmap::Canvas() {
    if (IsEmpty() || Handle() == nullptr) {
        return nullptr;
    }
    if (Canvas_ == nullptr) {
        Canvas_ = NewCanvas(CreateCompatibleDC(nullptr));
        // Every value is a colour (0 is black): the brush paints what a rebuild fills with.
        Canvas_->OnNewBrush = [this](TGdiCanvas*, TGdiTool* brush) { brush->SetColor(Background); };
        Canvas_->Brush();
    }
    if (Canvas_->DC == nullptr) {
        Canvas_->SetHandle(CreateCompatibleDC(nullptr));
    }
    if (PrevObject == nullptr && Canvas_->DC != nullptr) {
        HGDIOBJ previous = SelectObject(Canvas_->DC, Handle_);
        if (previous != nullptr && previous != HGDI_ERROR) {
            PrevObject = previous;
            SelectedDC = Canvas_->DC;
        }
    }
    return Canvas_;
}

void TGdiBitmap::DrawTo(HDC dc, int32_t x, int32_t y) {
    if (IsEmpty()) {
        return;
    }
    if (Handle_ != nullptr) {
        BeforeChange();
        BITMAP bm{};
        if (GetObjectW(Handle_, sizeof(bm), &bm) == 0) {
            return;
        }
        TMemoryDC source;
        TSelection selected(source, Handle_);
        BitBlt(dc, x, y, Width_, std::abs(bm.bmHeight), source, 0, 0, SRCCOPY);
        return;
    }
    if (Bits == nullptr || Info_ == nullptr) {
        return;
    }
    const int32_t height = std::abs(Info_->bmiHeader.biHeight);
    if (StretchDIBits(dc, x, y, Width_, height, 0, 0, Width_, height, Bits, Info_, DIB_RGB_COLORS,
                      SRCCOPY) > 0) {
        return;
    }
    if (Handle() != nullptr) {
        DrawTo(dc, x, y);
    }
}

uint8_t TGdiBitmap::GetPixelFormat() const {
    if (Mode_ == 1 || Bits == nullptr || Info_ == nullptr) {
        return kPfNone;
    }
    const BITMAPINFOHEADER& h = Info_->bmiHeader;
    if (h.biCompression == BI_RGB) {
        // Plain 16-bit pixels are 5-5-5; only bit fields make 5-6-5.
        return h.biBitCount == 16 ? uint8_t{kPf555} : FormatOfBitCount(h.biBitCount);
    }
    if (h.biCompression == BI_BITFIELDS && h.biBitCount == 16) {
        if (MasksEqual(Info_, kMask565)) {
            return kPf565;
        }
        if (MasksEqual(Info_, kMask555)) {
            return kPf555;
        }
    }
    return kPfBitFields;
}

void TGdiBitmap::SetPixelFormat(uint8_t code) {
    // Code 8 names no bit count of its own, so nothing can be built for it.
    if (code > kPf32 || IsEmpty() || GetPixelFormat() == code) {
        return;
    }
    if (code == kPfNone) {
        SetMode(1);
        return;
    }
    PixelFormat = code;
    Mode_ = 0;
    Rebuild();
}

void TGdiBitmap::SetMode(uint8_t mode) {
    mode = mode != 0 ? 1 : 0;
    if (mode == Mode_) {
        return;
    }
    Mode_ = mode;
    Rebuild();
}

void TGdiBitmap::Rebuild() {
    if (IsEmpty()) {
        return;
    }
    BeforeChange();
    Stride_ = 0;
    LockX = 0;
    LockY = 0;
    int32_t oldWidth = Width_;
    int32_t oldHeight = Height_;
    if (Bits != nullptr && Info_ != nullptr) {
        oldWidth = Info_->bmiHeader.biWidth;
        oldHeight = std::abs(Info_->bmiHeader.biHeight);
    } else if (Handle_ != nullptr) {
        BITMAP bm{};
        if (GetObjectW(Handle_, sizeof(bm), &bm) != 0) {
            oldWidth = bm.bmWidth;
            oldHeight = std::abs(bm.bmHeight);
        }
    }
    TMemoryDC memDC;
    if (memDC == nullptr) {
        return;
    }
    const bool rebuilt = Mode_ == 1 ? RebuildDeviceDependent(memDC) : RebuildDib(memDC);
    if (rebuilt && OnChange) {
        OnChange(this, memDC, oldWidth, oldHeight);
    }
}

bool TGdiBitmap::RebuildDeviceDependent(HDC memDC) {
    HBITMAP created;
    {
        TScreenDC screen;
        created = CreateCompatibleBitmap(screen, Width_, Height_);
    }
    TGdiObject<HBITMAP> bitmap(created);
    if (bitmap.get() == nullptr) {
        return false; // the old form stays
    }
    {
        TSelection selected(memDC, bitmap.get());
        TGdiObject<HBRUSH> brush(CreateSolidBrush(ResolveColor(Background)));
        RECT all = MakeRect(0, 0, Width_, Height_);
        FillRect(memDC, &all, brush.get());
        DrawTo(memDC, 0, 0);
    }
    FreeImageState();
    Handle_ = bitmap.release();
    return true;
}

bool TGdiBitmap::RebuildDib(HDC memDC) {
    uint32_t bits = PixelFormat <= kPf32 ? kFormatBits[PixelFormat] : 0;
    if (bits == 0) {
        bits = DisplayBits(memDC);
    }
    TLocalBlock<BITMAPINFO> info(kInfoBlockBytes);
    if (info.get() == nullptr) {
        return false;
    }
    BITMAPINFOHEADER& h = info.get()->bmiHeader;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = Width_;
    h.biHeight = Height_; // positive: rows run bottom-up
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bits);
    h.biCompression = BI_RGB;
    if (bits == 16) {
        h.biCompression = BI_BITFIELDS;
        std::memcpy(Masks(info.get()), PixelFormat == kPf555 ? kMask555 : kMask565,
                    sizeof(kMask565));
    } else if (bits <= 8) {
        // Keep the colours of a palette image of the same depth; else a fixed palette.
        if (Info_ != nullptr && Info_->bmiHeader.biBitCount == bits) {
            std::memcpy(info.get()->bmiColors, Info_->bmiColors, 256 * sizeof(RGBQUAD));
        } else {
            FillDefaultPalette(info.get()->bmiColors, bits);
        }
    }
    const uint64_t imageSize = RowStride(Width_, bits) * static_cast<uint64_t>(Height_);
    if (imageSize > 0xFFFFFFFFu) {
        return false;
    }
    h.biSizeImage = static_cast<DWORD>(imageSize);
    void* sectionBits = nullptr;
    TGdiObject<HBITMAP> section(
        CreateDIBSection(memDC, info.get(), DIB_RGB_COLORS, &sectionBits, nullptr, 0));
    if (section.get() == nullptr || sectionBits == nullptr) {
        return false;
    }
    // Loaded true-colour bits become 5-6-5 here: GDI's own conversion costs several times
    // as much, which a skin's images pay at start-up.
    const bool copied = PixelFormat == kPf565 && Handle_ == nullptr && Bits != nullptr &&
                        Info_ != nullptr &&
                        CopyTrueColourAs565(Info_, Bits, ImageSize,
                                            static_cast<uint8_t*>(sectionBits), Width_, Height_);
    if (!copied) {
        TSelection selected(memDC, section.get());
        DrawTo(memDC, 0, 0);
    }
    GdiFlush();
    FreeImageState();
    Info_ = info.release();
    Bits = static_cast<uint8_t*>(sectionBits);
    ImageSize = static_cast<uint32_t>(imageSize);
    Handle_ = section.release();
    BitsOwnedBySection = true;
    return true;
}

uint32_t TGdiBitmap::Stride() {
    if (Info_ == nullptr) {
        return 0;
    }
    if (Stride_ == 0) {
        Stride_ =
            static_cast<uint32_t>(RowStride(Info_->bmiHeader.biWidth, Info_->bmiHeader.biBitCount));
    }
    return Stride_;
}

void* TGdiBitmap::ScanLine(int32_t row) {
    if (Info_ == nullptr || Bits == nullptr || row < 0 || row >= Height_) {
        return nullptr;
    }
    GdiFlush(); // drawing into a section may still be queued
    const int32_t memoryRow = Info_->bmiHeader.biHeight > 0 ? Height_ - row - 1 : row;
    return Bits + static_cast<size_t>(memoryRow) * Stride();
}

TGdiBitmap* NewBitmap(int32_t width, int32_t height) {
    TGdiBitmap* bitmap = NewObject<TGdiBitmap>();
    bitmap->Mode_ = 1;
    if (width > 0 && height > 0) {
        TScreenDC screen;
        HBITMAP handle = CreateCompatibleBitmap(screen, width, height);
        if (handle != nullptr) {
            bitmap->Handle_ = handle;
            bitmap->Width_ = width;
            bitmap->Height_ = height;
        }
    }
    return bitmap;
}

TGdiBitmap* NewDibBitmap(int32_t width, int32_t height, uint8_t code) {
    TGdiBitmap* bitmap = NewObject<TGdiBitmap>();
    bitmap->Mode_ = 1;
    if (width <= 0 || height <= 0 || code == kPfNone || code > kPf32) {
        return bitmap;
    }
    // Nothing to draw over yet: the rebuild only makes the section.
    bitmap->Width_ = width;
    bitmap->Height_ = height;
    bitmap->SetPixelFormat(code);
    if (bitmap->Handle_ == nullptr) {
        bitmap->Width_ = 0;
        bitmap->Height_ = 0;
        bitmap->Mode_ = 1;
    }
    return bitmap;
}
