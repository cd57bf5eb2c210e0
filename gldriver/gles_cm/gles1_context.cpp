#include "gles1_context.h"

#include "context_registry.h"

namespace {

qx_gl::TContextRegistry<TGles1Context> Registry;
TGles1Context Empty;

} // namespace

void TGles1Context::Load() {
    Gl.Load();
    qx_gl::RTextureCalls calls;
    calls.TexImage2D = Gl.glTexImage2D;
    calls.CompressedTexImage2D = Gl.glCompressedTexImage2D;
    calls.PixelStorei = Gl.glPixelStorei;
    calls.GetIntegerv = Gl.glGetIntegerv;
    calls.GetString = Gl.glGetString;
    Textures.Load(calls);
}

TGles1Context& CurrentGles1() {
    TGles1Context* context = Registry.Current();
    return context != nullptr ? *context : Empty;
}
