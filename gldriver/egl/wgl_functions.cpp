/*
 * Asks the current context for its WGL extension string and fetches an extension's functions only
 * when the string names it, so that pointers of absent extensions stay null and callers can test
 * them.
 */
#include "wgl_functions.h"

#include <cstring>

namespace qx::gldriver {

namespace {

template <typename Fn> Fn Lookup(const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(wglGetProcAddress(name)));
}

bool HasWord(const char* list, const char* word) {
    const std::size_t length = std::strlen(word);
    // Matches whole words only. Looking for "WGL_ARB_pbuffer" in "WGL_ARB_pbuffer_x
    // WGL_ARB_pbuffer" rejects the first hit, which '_' follows, and accepts the second. A null
    // list yields false.
    for (const char* at = list; at != nullptr && (at = std::strstr(at, word)) != nullptr;
         at += length) {
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == ' ' || at[length] == '\0';
        if (starts && ends) {
            return true;
        }
    }
    return false;
}

} // namespace

void TWglFunctions::Load(HDC dc) {
    const auto extensionsOf = Lookup<PFNWGLGETEXTENSIONSSTRINGARBPROC>("wglGetExtensionsStringARB");
    const char* extensions = extensionsOf != nullptr ? extensionsOf(dc) : nullptr;
    if (HasWord(extensions, "WGL_ARB_pixel_format")) {
        GetPixelFormatAttribiv =
            Lookup<PFNWGLGETPIXELFORMATATTRIBIVARBPROC>("wglGetPixelFormatAttribivARB");
    }
    Multisample = HasWord(extensions, "WGL_ARB_multisample");
    if (HasWord(extensions, "WGL_ARB_pbuffer")) {
        CreatePbuffer = Lookup<PFNWGLCREATEPBUFFERARBPROC>("wglCreatePbufferARB");
        GetPbufferDc = Lookup<PFNWGLGETPBUFFERDCARBPROC>("wglGetPbufferDCARB");
        ReleasePbufferDc = Lookup<PFNWGLRELEASEPBUFFERDCARBPROC>("wglReleasePbufferDCARB");
        DestroyPbuffer = Lookup<PFNWGLDESTROYPBUFFERARBPROC>("wglDestroyPbufferARB");
    }
    if (HasWord(extensions, "WGL_EXT_swap_control")) {
        SwapInterval = Lookup<PFNWGLSWAPINTERVALEXTPROC>("wglSwapIntervalEXT");
    }
    // Set even when no extension was found: it records that the lookup ran.
    Loaded = true;
}

} // namespace qx::gldriver
