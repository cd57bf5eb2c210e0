/*
 * Turns the pixel formats of a DC into EGL configs. Each format is described by GDI, filtered by
 * Usable, completed with what the WGL extensions tell, and written out as EGL attributes by
 * MakeConfig. Without the extensions the configs still come out, but with no multisampling or
 * pbuffer support. Config ids and pixel format indexes are separate numberings, and a config
 * carries both.
 */
#include "pixel_configs.h"

namespace qx::gldriver {

namespace {

constexpr DWORD kWantedFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
// Stands for both what a config can render and what it conforms to, so ES 1 and ES 2 contexts are
// accepted on each config made here.
constexpr EGLint kEsBits = EGL_OPENGL_ES_BIT | EGL_OPENGL_ES2_BIT;

bool Usable(const PIXELFORMATDESCRIPTOR& format) {
    // Comparing with the whole mask demands all three flags; a test for nonzero would let through
    // a format with just one.
    return (format.dwFlags & kWantedFlags) == kWantedFlags && format.iPixelType == PFD_TYPE_RGBA;
}

// What only the pixel format extension tells; zero without it.
struct TExtendedFormat {
    int SampleBuffers = 0;
    int Samples = 0;
    bool Pbuffer = false;
    int MaxWidth = 0;
    int MaxHeight = 0;
    int MaxPixels = 0;
};

TExtendedFormat Extended(HDC dc, int index, const TWglFunctions& wgl) {
    TExtendedFormat result;
    if (wgl.GetPixelFormatAttribiv == nullptr) {
        return result;
    }
    // Multisample and pbuffer keys are asked for separately and only when supported, because one
    // unknown key makes the whole query fail.
    if (wgl.Multisample) {
        const int keys[] = {WGL_SAMPLE_BUFFERS_ARB, WGL_SAMPLES_ARB};
        int values[2] = {};
        // If the query fails, the result keeps its zeros and the config simply has no samples.
        if (wgl.GetPixelFormatAttribiv(dc, index, 0, 2, keys, values)) {
            result.SampleBuffers = values[0];
            result.Samples = values[1];
        }
    }
    if (wgl.HasPbuffers()) {
        const int keys[] = {WGL_DRAW_TO_PBUFFER_ARB, WGL_MAX_PBUFFER_WIDTH_ARB,
                            WGL_MAX_PBUFFER_HEIGHT_ARB, WGL_MAX_PBUFFER_PIXELS_ARB};
        int values[4] = {};
        // Values come back in the order of the keys, so values[0] says whether the format draws to
        // a pbuffer. The limits are taken only if it does.
        if (wgl.GetPixelFormatAttribiv(dc, index, 0, 4, keys, values) && values[0] != 0) {
            result.Pbuffer = true;
            result.MaxWidth = values[1];
            result.MaxHeight = values[2];
            result.MaxPixels = values[3];
        }
    }
    return result;
}

TConfig MakeConfig(EGLint id, int index, const PIXELFORMATDESCRIPTOR& format,
                   const TExtendedFormat& extended, const TWglFunctions& wgl) {
    TConfig config;
    config.PixelFormat = index;
    // A generic format without the accelerated flag is drawn by Microsoft's software renderer. It
    // stays in the list but is marked slow.
    const bool slow = (format.dwFlags & PFD_GENERIC_FORMAT) != 0 &&
                      (format.dwFlags & PFD_GENERIC_ACCELERATED) == 0;
    config.Set(EGL_CONFIG_ID, id);
    // The sum includes alpha: 8 bits for each of red, green, blue and alpha gives 32.
    config.Set(EGL_BUFFER_SIZE,
               format.cRedBits + format.cGreenBits + format.cBlueBits + format.cAlphaBits);
    config.Set(EGL_RED_SIZE, format.cRedBits);
    config.Set(EGL_GREEN_SIZE, format.cGreenBits);
    config.Set(EGL_BLUE_SIZE, format.cBlueBits);
    config.Set(EGL_ALPHA_SIZE, format.cAlphaBits);
    config.Set(EGL_DEPTH_SIZE, format.cDepthBits);
    config.Set(EGL_STENCIL_SIZE, format.cStencilBits);
    config.Set(EGL_BIND_TO_TEXTURE_RGB, EGL_FALSE);
    config.Set(EGL_BIND_TO_TEXTURE_RGBA, EGL_FALSE);
    config.Set(EGL_COLOR_BUFFER_TYPE, EGL_RGB_BUFFER);
    config.Set(EGL_CONFIG_CAVEAT, slow ? EGL_SLOW_CONFIG : EGL_NONE);
    config.Set(EGL_CONFORMANT, kEsBits);
    config.Set(EGL_RENDERABLE_TYPE, kEsBits);
    // The window bit is unconditional because Usable has already demanded drawing to a window.
    config.Set(EGL_SURFACE_TYPE, EGL_WINDOW_BIT | (extended.Pbuffer ? EGL_PBUFFER_BIT : 0));
    config.Set(EGL_MAX_PBUFFER_WIDTH, extended.MaxWidth);
    config.Set(EGL_MAX_PBUFFER_HEIGHT, extended.MaxHeight);
    config.Set(EGL_MAX_PBUFFER_PIXELS, extended.MaxPixels);
    // Without the swap-control extension every swap waits as the desktop decides.
    config.Set(EGL_MIN_SWAP_INTERVAL, wgl.SwapInterval != nullptr ? 0 : 1);
    // With swap control the range is 0 to 1; without it both ends are 1.
    config.Set(EGL_MAX_SWAP_INTERVAL, 1);
    config.Set(EGL_NATIVE_RENDERABLE,
               (format.dwFlags & PFD_SUPPORT_GDI) != 0 ? EGL_TRUE : EGL_FALSE);
    config.Set(EGL_NATIVE_VISUAL_ID, index);
    config.Set(EGL_NATIVE_VISUAL_TYPE, EGL_NONE);
    config.Set(EGL_SAMPLE_BUFFERS, extended.SampleBuffers);
    config.Set(EGL_SAMPLES, extended.Samples);
    config.Set(EGL_TRANSPARENT_TYPE, EGL_NONE);
    return config;
}

} // namespace

std::vector<TConfig> ConfigsFromPixelFormats(HDC dc, const TWglFunctions& wgl) {
    std::vector<TConfig> configs;
    // With a null descriptor the call just returns the highest format index. Failure gives 0, and
    // then the loop does not run and the result is empty.
    const int count = DescribePixelFormat(dc, 1, sizeof(PIXELFORMATDESCRIPTOR), nullptr);
    // Pixel format indexes start at 1 and the last one is valid too.
    for (int index = 1; index <= count; ++index) {
        PIXELFORMATDESCRIPTOR format = {};
        if (DescribePixelFormat(dc, index, sizeof(format), &format) == 0 || !Usable(format)) {
            continue;
        }
        // Ids follow the position in the result, with no gaps, because TDisplay::FindConfig reads
        // config id at index id - 1. If only formats 3 and 7 are usable, they get ids 1 and 2.
        const EGLint id = static_cast<EGLint>(configs.size()) + 1;
        configs.push_back(MakeConfig(id, index, format, Extended(dc, index, wgl), wgl));
    }
    return configs;
}

} // namespace qx::gldriver
