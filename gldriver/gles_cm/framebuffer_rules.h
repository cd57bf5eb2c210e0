// GL_OES_framebuffer_object on the desktop's framebuffer objects. The desktop's are GL 3's,
// which take more than ES 1 has (more attachments and targets, every format, texture
// levels) and find complete what ES 1 does not (attachments of different sizes, luminance
// and alpha textures); these are ES 1's rules, checked before a call goes on.
#pragma once

#include "desktop_gl1.h"

namespace qx_framebuffers {

// The renderbuffer formats of the extension and of GL_OES_rgb8_rgba8 and GL_OES_depth24.
bool IsRenderbufferFormat(GLenum format);
// Color attachment 0, depth or stencil.
bool IsAttachment(GLenum attachment);
// GL_TEXTURE_2D or a face of a cube map.
bool IsTextureTarget(GLenum target);
bool IsRenderbufferParameter(GLenum pname);
// Whether pname may be asked of an attachment whose object type is type.
bool IsAttachmentParameter(GLint type, GLenum pname);

// The status ES 1 gives the framebuffer bound to GL_FRAMEBUFFER_OES.
GLenum Status(const TDesktopGl1& gl);

} // namespace qx_framebuffers
