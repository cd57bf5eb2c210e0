// GL_OES_framebuffer_object: the OES names on the desktop's framebuffer objects, with
// ES 1's errors raised before a call goes on and ES 1's completeness. Framebuffer 0 is the
// desktop's own, the window surface EGL made current.
#include "framebuffer_rules.h"
#include "gles1_context.h"

#define GL_GLEXT_PROTOTYPES // declares the extension's entry points defined here
#include <GLES/glext.h>

namespace {

// Raises error when it is one; true then, and the call goes no further.
bool Refused(TGles1Context& context, GLenum error) {
    if (error == GL_NO_ERROR) {
        return false;
    }
    context.Raise(error);
    return true;
}

GLenum TargetAndAttachmentError(GLenum target, GLenum attachment) {
    return target == GL_FRAMEBUFFER_OES && qx_framebuffers::IsAttachment(attachment)
               ? GL_NO_ERROR
               : GL_INVALID_ENUM;
}

} // namespace

extern "C" {

// Calls whose names and errors the desktop shares with the extension.
#define QX_OES_PASS(ret, name, params, args)                                                       \
    ret GL_APIENTRY name##OES params {                                                             \
        const TDesktopGl1& gl = CurrentGles1().Gl;                                                 \
        return gl.name != nullptr ? gl.name args : ret();                                          \
    }
QX_OES_PASS(GLboolean, glIsRenderbuffer, (GLuint renderbuffer), (renderbuffer))
QX_OES_PASS(void, glBindRenderbuffer, (GLenum target, GLuint renderbuffer), (target, renderbuffer))
QX_OES_PASS(void, glDeleteRenderbuffers, (GLsizei n, const GLuint* renderbuffers),
            (n, renderbuffers))
QX_OES_PASS(void, glGenRenderbuffers, (GLsizei n, GLuint* renderbuffers), (n, renderbuffers))
QX_OES_PASS(GLboolean, glIsFramebuffer, (GLuint framebuffer), (framebuffer))
QX_OES_PASS(void, glDeleteFramebuffers, (GLsizei n, const GLuint* framebuffers), (n, framebuffers))
QX_OES_PASS(void, glGenFramebuffers, (GLsizei n, GLuint* framebuffers), (n, framebuffers))
#undef QX_OES_PASS

void GL_APIENTRY glBindFramebufferOES(GLenum target, GLuint framebuffer) {
    TGles1Context& context = CurrentGles1();
    // The desktop's read and draw targets are not ES 1's.
    if (!Refused(context, target == GL_FRAMEBUFFER_OES ? GL_NO_ERROR : GL_INVALID_ENUM)) {
        CallGl(context.Gl.glBindFramebuffer, target, framebuffer);
    }
}

void GL_APIENTRY glRenderbufferStorageOES(GLenum target, GLenum internalformat, GLsizei width,
                                          GLsizei height) {
    TGles1Context& context = CurrentGles1();
    const bool known =
        target == GL_RENDERBUFFER_OES && qx_framebuffers::IsRenderbufferFormat(internalformat);
    if (!Refused(context, known ? GL_NO_ERROR : GL_INVALID_ENUM)) {
        CallGl(context.Gl.glRenderbufferStorage, target, internalformat, width, height);
    }
}

void GL_APIENTRY glGetRenderbufferParameterivOES(GLenum target, GLenum pname, GLint* params) {
    TGles1Context& context = CurrentGles1();
    const bool known =
        target == GL_RENDERBUFFER_OES && qx_framebuffers::IsRenderbufferParameter(pname);
    if (!Refused(context, known ? GL_NO_ERROR : GL_INVALID_ENUM) && params != nullptr) {
        CallGl(context.Gl.glGetRenderbufferParameteriv, target, pname, params);
    }
}

GLenum GL_APIENTRY glCheckFramebufferStatusOES(GLenum target) {
    TGles1Context& context = CurrentGles1();
    if (Refused(context, target == GL_FRAMEBUFFER_OES ? GL_NO_ERROR : GL_INVALID_ENUM)) {
        return 0;
    }
    return qx_framebuffers::Status(context.Gl);
}

void GL_APIENTRY glFramebufferRenderbufferOES(GLenum target, GLenum attachment,
                                              GLenum renderbuffertarget, GLuint renderbuffer) {
    TGles1Context& context = CurrentGles1();
    if (Refused(context, TargetAndAttachmentError(target, attachment))) {
        return;
    }
    // Detaching names no renderbuffer, and its target is not looked at.
    const bool detach = renderbuffer == 0;
    if (!detach && Refused(context, renderbuffertarget == GL_RENDERBUFFER_OES ? GL_NO_ERROR
                                                                              : GL_INVALID_ENUM)) {
        return;
    }
    CallGl(context.Gl.glFramebufferRenderbuffer, target, attachment,
           static_cast<GLenum>(GL_RENDERBUFFER_OES), renderbuffer);
}

void GL_APIENTRY glFramebufferTexture2DOES(GLenum target, GLenum attachment, GLenum textarget,
                                           GLuint texture, GLint level) {
    TGles1Context& context = CurrentGles1();
    if (Refused(context, TargetAndAttachmentError(target, attachment))) {
        return;
    }
    // Detaching names no texture, and its target and level are not looked at; a texture is
    // drawn into at its base level only.
    const bool detach = texture == 0;
    if (!detach &&
        (Refused(context,
                 qx_framebuffers::IsTextureTarget(textarget) ? GL_NO_ERROR : GL_INVALID_ENUM) ||
         Refused(context, level == 0 ? GL_NO_ERROR : GL_INVALID_VALUE))) {
        return;
    }
    CallGl(context.Gl.glFramebufferTexture2D, target, attachment,
           detach ? static_cast<GLenum>(GL_TEXTURE_2D) : textarget, texture, 0);
}

void GL_APIENTRY glGetFramebufferAttachmentParameterivOES(GLenum target, GLenum attachment,
                                                          GLenum pname, GLint* params) {
    TGles1Context& context = CurrentGles1();
    const TDesktopGl1& gl = context.Gl;
    if (gl.glGetFramebufferAttachmentParameteriv == nullptr || params == nullptr ||
        Refused(context, TargetAndAttachmentError(target, attachment))) {
        return;
    }
    GLint bound = 0;
    CallGl(gl.glGetIntegerv, GL_FRAMEBUFFER_BINDING_OES, &bound);
    // The window surface's framebuffer has no attachments to ask about.
    if (Refused(context, bound != 0 ? GL_NO_ERROR : GL_INVALID_OPERATION)) {
        return;
    }
    GLint type = GL_NONE_OES;
    gl.glGetFramebufferAttachmentParameteriv(target, attachment,
                                             GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE_OES, &type);
    if (!Refused(context, qx_framebuffers::IsAttachmentParameter(type, pname) ? GL_NO_ERROR
                                                                              : GL_INVALID_ENUM)) {
        gl.glGetFramebufferAttachmentParameteriv(target, attachment, pname, params);
    }
}

void GL_APIENTRY glGenerateMipmapOES(GLenum target) {
    TGles1Context& context = CurrentGles1();
    const bool known = target == GL_TEXTURE_2D || target == GL_TEXTURE_CUBE_MAP_OES;
    if (!Refused(context, known ? GL_NO_ERROR : GL_INVALID_ENUM)) {
        CallGl(context.Gl.glGenerateMipmap, target);
    }
}

} // extern "C"
