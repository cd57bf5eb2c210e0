/*
 * Finds the calling thread's context, falling back to one shared Empty context when the registry
 * has none.
 */
#include "gles1_context.h"

#include "context_registry.h"

namespace {

qx_gl::TContextRegistry<TGles1Context> Registry;
TGles1Context Empty;

} // namespace

void TGles1Context::Load() {
    // Has to come first, as Textures takes its calls from Gl.
    Gl.Load();
    Textures.Load(qx_gl::TextureCallsOf(Gl));
}

TGles1Context& CurrentGles1() {
    TGles1Context* context = Registry.Current();
    return context != nullptr ? *context : Empty;
}
