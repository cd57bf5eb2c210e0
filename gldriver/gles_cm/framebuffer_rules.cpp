/*
 * Judges framebuffer objects by ES 1's rules while the objects themselves live on the desktop.
 * Small predicates accept or refuse the enums of a call, and Status works out completeness by
 * reading three attachment points back from the desktop into RImage values. Status caches nothing:
 * its queries run at the time of the call, and where one needs an attached object bound, the
 * earlier binding is put back afterwards. The desktop's own verdict is asked last, once the
 * attachments and their sizes have passed.
 */
#include "framebuffer_rules.h"

#include "buffer_range.h"

#include <GLES/glext.h>

namespace qx_framebuffers {

namespace {

// Names of the desktop that the ES 1 headers lack.
constexpr GLenum kTexture = 0x1702;
constexpr GLenum kTextureWidth = 0x1000;
constexpr GLenum kTextureHeight = 0x1001;
constexpr GLenum kTextureRedSize = 0x805C;
constexpr GLenum kTextureGreenSize = 0x805D;
constexpr GLenum kTextureBlueSize = 0x805E;
constexpr GLenum kTextureLuminanceSize = 0x8060;
constexpr GLenum kTextureIntensitySize = 0x8061;
constexpr GLenum kTextureDepthSize = 0x884A;
constexpr GLenum kTextureCompressed = 0x86A1;
constexpr GLenum kAttachmentTexture3dZoffset = 0x8CD4;

// Status walks this list with a fixed bound of 3 and an images array of that size, so the three
// have to change together.
constexpr GLenum kAttachments[] = {GL_COLOR_ATTACHMENT0_OES, GL_DEPTH_ATTACHMENT_OES,
                                   GL_STENCIL_ATTACHMENT_OES};

// An attached image as ES 1 sees it.
struct RImage {
    // Attached without Complete is a state of its own: something sits at the point, but ES 1
    // cannot render to it. With both false the point is empty and Status skips it.
    bool Attached = false;
    bool Complete = false;
    GLint Width = 0;
    GLint Height = 0;
};

// Asks about the framebuffer bound at the moment. The value starts at 0, so a query the desktop
// refuses, and therefore leaves unwritten, reads as 0.
GLint AttachmentParameter(const TDesktopGl1& gl, GLenum attachment, GLenum pname) {
    GLint value = 0;
    gl.glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER_OES, attachment, pname, &value);
    return value;
}

// Describes whatever texture is bound on the active unit, so TextureImage has to bind its texture
// before calling this.
GLint LevelParameter(const TDesktopGl1& gl, GLenum target, GLint level, GLenum pname) {
    GLint value = 0;
    gl.glGetTexLevelParameteriv(target, level, pname, &value);
    return value;
}

// GL answers size queries for the bound renderbuffer only, hence the bind, the two queries and the
// bind back. ImageAt has already checked that the name is still a renderbuffer; binding a deleted
// name could create a new object under it.
RImage RenderbufferImage(const TDesktopGl1& gl, GLuint renderbuffer) {
    const GLint bound = DesktopInteger(gl, GL_RENDERBUFFER_BINDING_OES);
    gl.glBindRenderbuffer(GL_RENDERBUFFER_OES, renderbuffer);
    RImage image;
    image.Attached = true;
    gl.glGetRenderbufferParameteriv(GL_RENDERBUFFER_OES, GL_RENDERBUFFER_WIDTH_OES, &image.Width);
    gl.glGetRenderbufferParameteriv(GL_RENDERBUFFER_OES, GL_RENDERBUFFER_HEIGHT_OES, &image.Height);
    // Without this the application's next renderbuffer call would act on the attachment instead of
    // its own object.
    gl.glBindRenderbuffer(GL_RENDERBUFFER_OES, static_cast<GLuint>(bound));
    // The desktop holds a renderbuffer's format to its attachment point itself.
    image.Complete = image.Width > 0 && image.Height > 0;
    return image;
}

// ES 1 renders into textures of base format RGB or RGBA only, never compressed ones, and
// has no depth or stencil textures.
RImage TextureImage(const TDesktopGl1& gl, GLenum attachment, GLuint texture) {
    const GLenum face = static_cast<GLenum>(
        AttachmentParameter(gl, attachment, GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_CUBE_MAP_FACE_OES));
    const GLint level =
        AttachmentParameter(gl, attachment, GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_LEVEL_OES);
    // A face of 0 means a plain 2D texture. A cube map needs three different names: the binding to
    // save, the target to bind to, and the single face to measure, since a level query does not
    // take the cube map target as a whole.
    const bool cube = face != 0;
    const GLenum binding = cube ? GL_TEXTURE_BINDING_CUBE_MAP_OES : GL_TEXTURE_BINDING_2D;
    const GLenum target = cube ? GL_TEXTURE_CUBE_MAP_OES : GL_TEXTURE_2D;
    const GLenum imageTarget = cube ? face : GL_TEXTURE_2D;
    const GLint bound = DesktopInteger(gl, binding);
    gl.glBindTexture(target, texture);
    RImage image;
    image.Attached = true;
    image.Width = LevelParameter(gl, imageTarget, level, kTextureWidth);
    image.Height = LevelParameter(gl, imageTarget, level, kTextureHeight);
    // Red, green and blue must all have bits, which an alpha-only texture fails. Alpha itself is
    // not asked for, so RGB and RGBA both pass. The remaining tests shut out luminance, intensity,
    // depth and compressed images.
    const bool colour = LevelParameter(gl, imageTarget, level, kTextureRedSize) > 0 &&
                        LevelParameter(gl, imageTarget, level, kTextureGreenSize) > 0 &&
                        LevelParameter(gl, imageTarget, level, kTextureBlueSize) > 0 &&
                        LevelParameter(gl, imageTarget, level, kTextureLuminanceSize) == 0 &&
                        LevelParameter(gl, imageTarget, level, kTextureIntensitySize) == 0 &&
                        LevelParameter(gl, imageTarget, level, kTextureDepthSize) == 0 &&
                        LevelParameter(gl, imageTarget, level, kTextureCompressed) == 0;
    gl.glBindTexture(target, static_cast<GLuint>(bound));
    // At the depth or stencil point a texture is attached but not complete, whatever its format.
    image.Complete =
        attachment == GL_COLOR_ATTACHMENT0_OES && colour && image.Width > 0 && image.Height > 0;
    return image;
}

// An image whose object was deleted while another framebuffer was bound stays attached;
// ES 1 finds no image there, the desktop the object it keeps alive.
RImage ImageAt(const TDesktopGl1& gl, GLenum attachment) {
    const GLint type =
        AttachmentParameter(gl, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE_OES);
    const auto name = static_cast<GLuint>(
        AttachmentParameter(gl, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME_OES));
    // Attached yet incomplete, with a size of 0 by 0, so Status reports an incomplete attachment
    // and not a missing one.
    RImage deleted;
    deleted.Attached = true;
    if (type == GL_RENDERBUFFER_OES) {
        return gl.glIsRenderbuffer(name) ? RenderbufferImage(gl, name) : deleted;
    }
    if (type == static_cast<GLint>(kTexture)) {
        return gl.glIsTexture(name) ? TextureImage(gl, attachment, name) : deleted;
    }
    return RImage{};
}

// One test of all nine entry points lets the helpers above call them unchecked. An entry point
// newly used by a helper or by Status has to be added here too.
bool HasEverything(const TDesktopGl1& gl) {
    return gl.glGetFramebufferAttachmentParameteriv != nullptr &&
           gl.glGetRenderbufferParameteriv != nullptr && gl.glBindRenderbuffer != nullptr &&
           gl.glCheckFramebufferStatus != nullptr && gl.glGetTexLevelParameteriv != nullptr &&
           gl.glBindTexture != nullptr && gl.glGetIntegerv != nullptr &&
           gl.glIsRenderbuffer != nullptr && gl.glIsTexture != nullptr;
}

// The desktop's own verdict in ES 1's words: what ES 1 has no name for is a combination
// the desktop does not support.
GLenum AsEsStatus(GLenum desktop) {
    switch (desktop) {
    case GL_FRAMEBUFFER_COMPLETE_OES:
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_OES:
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_OES:
    case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_OES:
    case GL_FRAMEBUFFER_INCOMPLETE_FORMATS_OES:
    case GL_FRAMEBUFFER_UNSUPPORTED_OES:
        return desktop;
    // Also catches the 0 that glCheckFramebufferStatus returns when it fails with an error.
    default:
        return GL_FRAMEBUFFER_UNSUPPORTED_OES;
    }
}

} // namespace

bool IsRenderbufferFormat(GLenum format) {
    switch (format) {
    case GL_RGBA4_OES:
    case GL_RGB5_A1_OES:
    case GL_RGB565_OES:
    case GL_DEPTH_COMPONENT16_OES:
    case GL_RGB8_OES:
    case GL_RGBA8_OES:
    case GL_DEPTH_COMPONENT24_OES:
        return true;
    default:
        return false;
    }
}

bool IsAttachment(GLenum attachment) {
    return attachment == GL_COLOR_ATTACHMENT0_OES || attachment == GL_DEPTH_ATTACHMENT_OES ||
           attachment == GL_STENCIL_ATTACHMENT_OES;
}

bool IsTextureTarget(GLenum target) {
    // The six face enums are consecutive, positive x first and negative z last, so a range test
    // covers them. GL_TEXTURE_CUBE_MAP_OES lies below the range and is refused.
    return target == GL_TEXTURE_2D || (target >= GL_TEXTURE_CUBE_MAP_POSITIVE_X_OES &&
                                       target <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z_OES);
}

bool IsRenderbufferParameter(GLenum pname) {
    switch (pname) {
    case GL_RENDERBUFFER_WIDTH_OES:
    case GL_RENDERBUFFER_HEIGHT_OES:
    case GL_RENDERBUFFER_INTERNAL_FORMAT_OES:
    case GL_RENDERBUFFER_RED_SIZE_OES:
    case GL_RENDERBUFFER_GREEN_SIZE_OES:
    case GL_RENDERBUFFER_BLUE_SIZE_OES:
    case GL_RENDERBUFFER_ALPHA_SIZE_OES:
    case GL_RENDERBUFFER_DEPTH_SIZE_OES:
    case GL_RENDERBUFFER_STENCIL_SIZE_OES:
        return true;
    default:
        return false;
    }
}

bool IsAttachmentParameter(GLint type, GLenum pname) {
    // The type may be asked of an empty point too, since that is how a caller learns that nothing
    // is attached.
    if (pname == GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE_OES) {
        return true;
    }
    if (type == GL_RENDERBUFFER_OES) {
        return pname == GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME_OES;
    }
    // Level, face and z offset have a meaning for textures alone. An empty point matches neither
    // object type, so for it each name but the type itself is refused.
    return type == static_cast<GLint>(kTexture) &&
           (pname == GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME_OES ||
            pname == GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_LEVEL_OES ||
            pname == GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_CUBE_MAP_FACE_OES ||
            pname == kAttachmentTexture3dZoffset);
}

GLenum Status(const TDesktopGl1& gl) {
    // Without framebuffer objects, or with none bound, the window surface's own is bound.
    if (!HasEverything(gl) || DesktopInteger(gl, GL_FRAMEBUFFER_BINDING_OES) == 0) {
        return GL_FRAMEBUFFER_COMPLETE_OES;
    }
    RImage images[3];
    bool any = false;
    // Completeness is judged before sizes are compared, so a deleted or unusable image gives the
    // incomplete attachment status even when the sizes differ as well.
    for (int i = 0; i < 3; ++i) {
        images[i] = ImageAt(gl, kAttachments[i]);
        if (images[i].Attached && !images[i].Complete) {
            return GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_OES;
        }
        any = any || images[i].Attached;
    }
    if (!any) {
        return GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_OES;
    }
    const RImage* first = nullptr;
    // Comparing each attached image with the first attached one is enough, as equal sizes carry
    // over. A 64x64 colour image with a 64x32 depth image stops here.
    for (const RImage& image : images) {
        if (!image.Attached) {
            continue;
        }
        if (first != nullptr && (image.Width != first->Width || image.Height != first->Height)) {
            return GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_OES;
        }
        first = first != nullptr ? first : &image;
    }
    // The desktop may still object, for example to a combination of formats, but it is not asked
    // about anything refused above.
    return AsEsStatus(gl.glCheckFramebufferStatus(GL_FRAMEBUFFER_OES));
}

} // namespace qx_framebuffers
