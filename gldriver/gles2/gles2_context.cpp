/*
 * Loads a desktop context's entry points and builds the extension string that the context owns
 * until its destructor. Callers reach the state through CurrentGles2, which gives a reference even
 * when the registry has no context.
 */
#include "gles2_context.h"

#include "context_registry.h"

#include <cstdlib>
#include <cstring>

namespace {

qx_gl::TContextRegistry<TGles2Context> Registry;
TGles2Context Empty;

// What the library adds to the desktop's list.
const char kOwnExtensions[] = "GL_OES_compressed_ETC1_RGB8_texture";

} // namespace

TGles2Context::~TGles2Context() {
    std::free(Extensions_);
}

void TGles2Context::Load() {
    Gl.Load();
    Textures.Load(qx_gl::TextureCallsOf(Gl));
    // The query needs the entry points fetched above, and glGetString answers for the current
    // context.
    const GLubyte* desktop = Gl.glGetString != nullptr ? Gl.glGetString(GL_EXTENSIONS) : nullptr;
    if (desktop == nullptr) {
        return;
    }
    const std::size_t own = sizeof(kOwnExtensions) - 1;
    const std::size_t rest = std::strlen(reinterpret_cast<const char*>(desktop));
    Extensions_ = static_cast<char*>(std::malloc(own + 1 + rest + 1));
    if (Extensions_ != nullptr) {
        std::memcpy(Extensions_, kOwnExtensions, own);
        Extensions_[own] = ' ';
        // The extra byte copies the desktop string's terminator, which ends the joined list.
        std::memcpy(Extensions_ + own + 1, desktop, rest + 1);
    }
}

TGles2Context& CurrentGles2() {
    TGles2Context* context = Registry.Current();
    return context != nullptr ? *context : Empty;
}
