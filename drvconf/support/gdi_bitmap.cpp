/*
 * Keeps one image in one of three forms and converts between them: loaded DIB bits in plain
 * memory, a DIB section with its info block, or a device-dependent bitmap that has a handle alone.
 * Loading gives the first form, Handle turns it into a section when first asked, and the rebuild
 * functions draw the present form into a new one before freeing the old. Bits_, BitsBlock and
 * BitsOwnedBySection together tell who frees the pixels. Handle also takes the bitmap out of its
 * canvas, so fetch the canvas again after calling it.
 */
#include "support/gdi_bitmap.h"

#include "support/gdi_scope.h"
#include "support/pixel_format.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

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
    // Entry 0 is not written for one bit, so it is black only if the caller's block came zeroed.
    if (bits == 1) {
        colors[1] = RGBQUAD{0xFF, 0xFF, 0xFF, 0};
    } else if (bits == 4) {
        for (int i = 0; i < 16; ++i) {
            const BYTE level = (i & 8) != 0 ? 0xFF : 0x80;
            colors[i] = RGBQUAD{static_cast<BYTE>((i & 4) != 0 ? level : 0),
                                static_cast<BYTE>((i & 2) != 0 ? level : 0),
                                static_cast<BYTE>((i & 1) != 0 ? level : 0), 0};
        }
        // The loop leaves entry 7 at mid grey (0x80) and entry 8 black, because 8 has the bright
        // bit but no colour bit; these two lines make them light and dark grey.
        colors[7] = RGBQUAD{0xC0, 0xC0, 0xC0, 0};
        colors[8] = RGBQUAD{0x80, 0x80, 0x80, 0};
    } else if (bits == 8) {
        for (int i = 0; i < 256; ++i) {
            // The low two index bits give blue, the next three green, the top three red. Index 37
            // (binary 001 001 01) becomes red 36, green 36, blue 85.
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
        // Red 0x40, green 0x80, blue 0xFF become 8, 32 and 31, packed as 0x441F.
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
    // Checked before any row is read, so the loop cannot run past the source bits.
    if (sourceStride * static_cast<uint64_t>(height) > bitsSize) {
        return false;
    }
    const uint64_t targetStride = RowStride(width, 16);
    for (int32_t row = 0; row < height; ++row) {
        // The section's first row in memory is the bottom one. For a top-down source three rows
        // high, target row 0 therefore reads source row 2.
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

void TGdiBitmap::Deselect() {
    // GDI will not delete a bitmap properly while a DC holds it, nor select it into a second DC.
    // PrevObject doubles as the sign that the bitmap is selected; the canvas DC itself stays for
    // the next use.
    if (PrevObject != nullptr && Canvas_ != nullptr) {
        SelectObject(Canvas_->Handle(), PrevObject);
    }
    PrevObject = nullptr;
}

void TGdiBitmap::FreeImageState() {
    // The bitmap must be deselected before this runs. Width_, Height_, Mode_ and PixelFormat are
    // left alone, because a rebuild calls this just before it installs the new form of the same
    // image.
    if (Handle_ != nullptr) {
        DeleteObject(Handle_); // a section's bits go with it
        Handle_ = nullptr;
    }
    // Must come before Bits_ and BitsOwnedBySection are reset, since it decides from them what to
    // free.
    FreeLoadedBits();
    Bits_ = nullptr;
    BitsOwnedBySection = false;
    ImageSize = 0;
    if (Info_ != nullptr) {
        LocalFree(Info_);
        Info_ = nullptr;
    }
    Stride_ = 0;
}

void TGdiBitmap::FreeLoadedBits() {
    // With a taken block, Bits_ points somewhere inside it, so the block is freed as a whole and
    // Bits_ must not go to LocalFree. Bits_ is left dangling here; both callers overwrite it next.
    if (BitsBlock != nullptr) {
        BitsBlock.reset();
    } else if (Bits_ != nullptr && !BitsOwnedBySection) {
        LocalFree(Bits_);
    }
}

void TGdiBitmap::Clear() {
    // Needs the canvas DC to put the old object back, so it comes before the canvas is dropped and
    // the handle deleted.
    Deselect();
    Canvas_.reset();
    FreeImageState();
    Width_ = 0;
    Height_ = 0;
}

bool TGdiBitmap::LoadFromStream(TDataStream* stream) {
    return Load(stream, TBmpBits::Copied);
}

bool TGdiBitmap::LoadTakingMemory(TDataStream* memoryStream) {
    return Load(memoryStream, TBmpBits::TakenFromMemory);
}

bool TGdiBitmap::Load(TDataStream* stream, TBmpBits bits) {
    // The old image goes first, so a failed load leaves the bitmap empty, not unchanged.
    Clear();
    std::optional<RDibImage> image =
        stream != nullptr ? ReadBmp(*stream, bits) : std::optional<RDibImage>();
    if (!image) {
        return false;
    }
    // Set before GetPixelFormat below, which answers kPfNone while the mode is 1.
    Mode_ = 0;
    Info_ = image->Info.release();
    BitsBlock = std::move(image->TakenBlock);
    Bits_ = BitsBlock != nullptr ? image->Bits : image->OwnBits.release();
    BitsOwnedBySection = false;
    ImageSize = image->ImageSize;
    Stride_ = image->Stride;
    Width_ = image->Width;
    Height_ = image->Height;
    PixelFormat = GetPixelFormat();
    return true;
}

bool TGdiBitmap::LoadFromFile(const wchar_t* fileName) {
    TOwned<TDataStream> stream = OpenFileStream(fileName);
    return LoadFromStream(stream.get());
}

HBITMAP TGdiBitmap::Handle() {
    if (IsEmpty()) {
        return nullptr;
    }
    // Lets the caller select the handle into a DC of its own.
    Deselect();
    if (Handle_ != nullptr) {
        return Handle_;
    }
    if (Bits_ == nullptr || Info_ == nullptr) {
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
    // The section was made from the same Info_, so its rows have the same layout and one copy
    // moves them all. The loaded bits may be freed only after it.
    std::memcpy(sectionBits, Bits_, ImageSize);
    FreeLoadedBits();
    Bits_ = static_cast<uint8_t*>(sectionBits);
    BitsOwnedBySection = true;
    Handle_ = section;
    return Handle_;
}

TGdiCanvas* TGdiBitmap::Canvas() {
    // Selected already: drawing goes on through the same DC (selecting a section into a
    // DC costs as much as copying a screenful of pixels on some systems).
    if (PrevObject != nullptr) {
        return Canvas_.get();
    }
    if (IsEmpty() || Handle() == nullptr) {
        return nullptr;
    }
    if (Canvas_ == nullptr) {
        // Made once and kept until Clear; Deselect only empties it.
        Canvas_.reset(new TGdiCanvas(CreateCompatibleDC(nullptr)));
    }
    if (Canvas_->Handle() == nullptr) {
        return nullptr;
    }
    HGDIOBJ previous = SelectObject(Canvas_->Handle(), Handle_);
    // After a failed selection PrevObject stays null, so the next call tries again.
    if (previous != nullptr && previous != HGDI_ERROR) {
        PrevObject = previous;
    }
    return Canvas_.get();
}

void TGdiBitmap::DrawTo(HDC dc, int32_t x, int32_t y) {
    if (IsEmpty()) {
        return;
    }
    if (Handle_ != nullptr) {
        BITMAP bm{};
        if (GetObjectW(Handle_, sizeof(bm), &bm) == 0) {
            return;
        }
        const int32_t height = std::abs(bm.bmHeight);
        // A bitmap already selected in its canvas is copied from there, as a second DC could not
        // select it.
        if (PrevObject != nullptr) {
            BitBlt(dc, x, y, Width_, height, Canvas_->Handle(), 0, 0, SRCCOPY);
            return;
        }
        TMemoryDC source;
        TSelection selected(source, Handle_);
        BitBlt(dc, x, y, Width_, height, source, 0, 0, SRCCOPY);
        return;
    }
    if (Bits_ == nullptr || Info_ == nullptr) {
        return;
    }
    const int32_t height = std::abs(Info_->bmiHeader.biHeight);
    // Loaded bits draw directly, without the cost of making a section.
    if (StretchDIBits(dc, x, y, Width_, height, 0, 0, Width_, height, Bits_, Info_, DIB_RGB_COLORS,
                      SRCCOPY) > 0) {
        return;
    }
    // When GDI draws no lines from the bits, a section is made and the call repeated. Handle_ is
    // then set, so the repeat takes the branch above and goes no deeper.
    if (Handle() != nullptr) {
        DrawTo(dc, x, y);
    }
}

uint8_t TGdiBitmap::GetPixelFormat() const {
    // The answer comes from the header, not from the PixelFormat field, which may hold a format
    // asked for earlier.
    if (Mode_ == 1 || Bits_ == nullptr || Info_ == nullptr) {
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
    // Reached for 16-bit pixels with other masks and for 32-bit pixels with bit fields.
    return kPfBitFields;
}

void TGdiBitmap::SetPixelFormat(uint8_t code) {
    // Code 8 names no bit count of its own, so nothing can be built for it.
    if (code > kPf32 || IsEmpty() || GetPixelFormat() == code) {
        return;
    }
    if (code == kPfNone) {
        // PixelFormat keeps its value, so a later SetMode(0) rebuilds in the last format chosen.
        SetMode(1);
        return;
    }
    PixelFormat = code;
    // Set directly: SetMode(0) would return early for an image that is already a DIB, and a change
    // from one DIB format to another would not happen.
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
    // Both rebuilds end by deleting the old handle, which must not be selected then.
    Deselect();
    TMemoryDC memDC;
    if (memDC == nullptr) {
        return;
    }
    if (Mode_ == 1) {
        RebuildDeviceDependent(memDC);
    } else {
        RebuildDib(memDC);
    }
}

bool TGdiBitmap::RebuildDeviceDependent(HDC memDC) {
    HBITMAP created;
    {
        TScreenDC screen;
        // Made against the screen because a fresh memory DC holds a monochrome bitmap, and a
        // bitmap compatible with it would be monochrome too.
        created = CreateCompatibleBitmap(screen, Width_, Height_);
    }
    TGdiObject<HBITMAP> bitmap(created);
    if (bitmap.get() == nullptr) {
        return false; // the old form stays
    }
    {
        TSelection selected(memDC, bitmap.get());
        const RECT all{0, 0, Width_, Height_};
        FillRect(memDC, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        DrawTo(memDC, 0, 0);
    }
    // Only now is the source no longer needed. Info_ and Bits_ stay null in this form, so ScanLine
    // gives nullptr and Stride 0.
    FreeImageState();
    Handle_ = bitmap.release();
    return true;
}

bool TGdiBitmap::RebuildDib(HDC memDC) {
    // A format with no bit count of its own falls back to the display's depth.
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
        // Plain BI_RGB at 16 bits means 5-5-5, so 5-6-5 needs explicit masks. They are written for
        // both layouts, and GetPixelFormat recognises them later.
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
    // Computed in 64 bits, because ImageSize and the header field hold only 32.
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
    const bool copied = PixelFormat == kPf565 && Handle_ == nullptr && Bits_ != nullptr &&
                        Info_ != nullptr &&
                        CopyTrueColourAs565(Info_, Bits_, ImageSize,
                                            static_cast<uint8_t*>(sectionBits), Width_, Height_);
    if (!copied) {
        TSelection selected(memDC, section.get());
        // Draws nothing for a bitmap from NewDibBitmap, which has neither handle nor bits yet.
        DrawTo(memDC, 0, 0);
    }
    // Finishes queued drawing before the old form is freed and the new bits are open to direct
    // access.
    GdiFlush();
    FreeImageState();
    Info_ = info.release();
    Bits_ = static_cast<uint8_t*>(sectionBits);
    ImageSize = static_cast<uint32_t>(imageSize);
    Handle_ = section.release();
    BitsOwnedBySection = true;
    return true;
}

uint32_t TGdiBitmap::Stride() {
    if (Info_ == nullptr) {
        return 0;
    }
    // Zero means not worked out yet; FreeImageState resets it, so a rebuilt image gets its own
    // stride.
    if (Stride_ == 0) {
        Stride_ =
            static_cast<uint32_t>(RowStride(Info_->bmiHeader.biWidth, Info_->bmiHeader.biBitCount));
    }
    return Stride_;
}

void* TGdiBitmap::ScanLine(int32_t row) {
    if (Info_ == nullptr || Bits_ == nullptr || row < 0 || row >= Height_) {
        return nullptr;
    }
    GdiFlush(); // drawing into a section may still be queued
    // Rows count from the top. In a bottom-up image 10 rows high, row 0 is memory row 9. The
    // pointer lasts only until the pixels move, which Handle, Canvas or a format change can cause.
    const int32_t memoryRow = Info_->bmiHeader.biHeight > 0 ? Height_ - row - 1 : row;
    return Bits_ + static_cast<size_t>(memoryRow) * Stride();
}

TOwned<TGdiBitmap> NewBitmap(int32_t width, int32_t height) {
    TOwned<TGdiBitmap> bitmap(new TGdiBitmap);
    // A bad size or a failed creation gives an empty bitmap object, not a null one.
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

TOwned<TGdiBitmap> NewDibBitmap(int32_t width, int32_t height, uint8_t code) {
    TOwned<TGdiBitmap> bitmap(new TGdiBitmap);
    if (width <= 0 || height <= 0 || code == kPfNone || code > kPf32) {
        return bitmap;
    }
    // Nothing to draw over yet: the rebuild only makes the section.
    bitmap->Width_ = width;
    bitmap->Height_ = height;
    bitmap->SetPixelFormat(code);
    // SetPixelFormat returns no result, so the missing handle is the sign of failure. The size
    // goes back to 0 so that the bitmap does not claim an image it lacks.
    if (bitmap->Handle_ == nullptr) {
        bitmap->Width_ = 0;
        bitmap->Height_ = 0;
        bitmap->Mode_ = 1;
    }
    return bitmap;
}
