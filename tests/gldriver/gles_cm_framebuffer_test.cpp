// GL_OES_framebuffer_object as an ES 1.1 program of the phone era uses it: through the shim
// and EGL in the phone layout, its entry points asked of eglGetProcAddress. A texture drawn
// into through a framebuffer object is drawn on the window surface, which framebuffer 0
// is again; completeness as ES 1 has it for each format; the extension's errors, after
// which the context still draws; and deletion that unbinds.
#include "egl_support.h"
#include "settings_key.h"
#include "surface_pixels.h"

#include <EGL/egl.h>
#include <GLES/gl.h>
#include <GLES/glext.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Exercises framebuffer objects by calling the extension's entry points on a live window surface
// and checking pixels, statuses and errors. The fixture makes a surface and context current, then
// fills a table of function pointers through which its helpers and the test bodies call. The
// helpers generate an object and leave it bound, and the attaching, drawing and querying after
// them act on whatever is bound, so the order of calls matters. Deleting the bound framebuffer
// returns the binding to 0, which loops that make one framebuffer per case rely on. Each test has
// its own context, so GL state does not carry over.
constexpr int kSize = 64;
constexpr int kSide = 32;                  // of the images drawn into
// Red is the lowest byte and alpha the highest: 0xFF0000FF is stored as FF 00 00 FF, which is R
// 255, G 0, B 0, A 255. Tests that take a pixel apart therefore read red with & 0xFF and green
// after a shift by 8.
constexpr std::uint32_t kRed = 0xFF0000FF; // RGBA bytes read as little-endian
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFFFF0000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// The extension's entry points, as a program fetches them.
struct RFramebufferCalls {
    PFNGLISRENDERBUFFEROESPROC IsRenderbuffer;
    PFNGLBINDRENDERBUFFEROESPROC BindRenderbuffer;
    PFNGLDELETERENDERBUFFERSOESPROC DeleteRenderbuffers;
    PFNGLGENRENDERBUFFERSOESPROC GenRenderbuffers;
    PFNGLRENDERBUFFERSTORAGEOESPROC RenderbufferStorage;
    PFNGLGETRENDERBUFFERPARAMETERIVOESPROC GetRenderbufferParameteriv;
    PFNGLISFRAMEBUFFEROESPROC IsFramebuffer;
    PFNGLBINDFRAMEBUFFEROESPROC BindFramebuffer;
    PFNGLDELETEFRAMEBUFFERSOESPROC DeleteFramebuffers;
    PFNGLGENFRAMEBUFFERSOESPROC GenFramebuffers;
    PFNGLCHECKFRAMEBUFFERSTATUSOESPROC CheckFramebufferStatus;
    PFNGLFRAMEBUFFERRENDERBUFFEROESPROC FramebufferRenderbuffer;
    PFNGLFRAMEBUFFERTEXTURE2DOESPROC FramebufferTexture2D;
    PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVOESPROC GetFramebufferAttachmentParameteriv;
    PFNGLGENERATEMIPMAPOESPROC GenerateMipmap;
};

// The order must follow the fields of RFramebufferCalls, because FetchCalls pairs the two by
// index. A name moved here without its field would put a pointer of the wrong signature into the
// table, and the cast in Fetch would keep the compiler from noticing.
const char* const kNames[] = {
    "glIsRenderbufferOES",         "glBindRenderbufferOES",
    "glDeleteRenderbuffersOES",    "glGenRenderbuffersOES",
    "glRenderbufferStorageOES",    "glGetRenderbufferParameterivOES",
    "glIsFramebufferOES",          "glBindFramebufferOES",
    "glDeleteFramebuffersOES",     "glGenFramebuffersOES",
    "glCheckFramebufferStatusOES", "glFramebufferRenderbufferOES",
    "glFramebufferTexture2DOES",   "glGetFramebufferAttachmentParameterivOES",
    "glGenerateMipmapOES"};

// F is deduced from the field passed as out, so the cast takes exactly that field's function type
// and no call has to spell it. A name that cannot be resolved leaves a null pointer in the field.
template <class F> void Fetch(const char* name, F& out) {
    out = reinterpret_cast<F>(eglGetProcAddress(name));
}

// Nothing is checked here; SetUp asserts afterwards that every name resolves, before a test body
// calls through the table.
RFramebufferCalls FetchCalls() {
    RFramebufferCalls c = {};
    Fetch(kNames[0], c.IsRenderbuffer);
    Fetch(kNames[1], c.BindRenderbuffer);
    Fetch(kNames[2], c.DeleteRenderbuffers);
    Fetch(kNames[3], c.GenRenderbuffers);
    Fetch(kNames[4], c.RenderbufferStorage);
    Fetch(kNames[5], c.GetRenderbufferParameteriv);
    Fetch(kNames[6], c.IsFramebuffer);
    Fetch(kNames[7], c.BindFramebuffer);
    Fetch(kNames[8], c.DeleteFramebuffers);
    Fetch(kNames[9], c.GenFramebuffers);
    Fetch(kNames[10], c.CheckFramebufferStatus);
    Fetch(kNames[11], c.FramebufferRenderbuffer);
    Fetch(kNames[12], c.FramebufferTexture2D);
    Fetch(kNames[13], c.GetFramebufferAttachmentParameteriv);
    Fetch(kNames[14], c.GenerateMipmap);
    return c;
}

// Names the ES 1 headers lack, of calls that must fail.
constexpr GLenum kReadFramebuffer = 0x8CA8;
constexpr GLenum kDrawFramebuffer = 0x8CA9;
// Desktop GL has several colour attachments, but the extension has only attachment 0, so this
// value has to be refused as an unknown enum.
constexpr GLenum kColorAttachment1 = 0x8CE1;
constexpr GLenum kTexture1d = 0x0DE0;
constexpr GLenum kRgba16f = 0x881A;
constexpr GLenum kStencilIndex8 = 0x8D48;
constexpr GLenum kDepthComponent32 = 0x81A7;
constexpr GLenum kRenderbufferSamples = 0x8CAB;
// Unlike its neighbours this is an expected answer: the object type that a successful query
// reports for an attachment point holding a texture.
constexpr GLenum kTexture = 0x1702;

// An ES 1 window surface and context current, through libEGL (the shim) in mode 0.
class GlesCmFramebuffer : public testing::Test {
protected:
    // A failed ASSERT leaves SetUp at once and the test body is then skipped, but TearDown still
    // runs. That is why the handles start out as EGL_NO_SURFACE and EGL_NO_CONTEXT.
    void SetUp() override {
        // Settings left behind by an earlier run that stopped before TearDown would otherwise
        // still apply. The mode has to be written before the first EGL call of this function.
        settings_key::Delete();
        settings_key::SetDword(settings_key::ThisProgramPath(), 0);
        const std::vector<EGLConfig> configs = egl_test::Choose(
            Display.Get(), {EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE});
        ASSERT_FALSE(configs.empty());
        Surface = eglCreateWindowSurface(Display.Get(), configs[0], Window.Get(), nullptr);
        ASSERT_NE(Surface, EGL_NO_SURFACE);
        // With no attribute list EGL's default client version, 1, applies, which is what gives an
        // ES 1 context.
        Context = eglCreateContext(Display.Get(), configs[0], EGL_NO_CONTEXT, nullptr);
        ASSERT_NE(Context, EGL_NO_CONTEXT);
        ASSERT_TRUE(eglMakeCurrent(Display.Get(), Surface, Surface, Context));
        Fb = FetchCalls();
        // The test bodies call through Fb without looking, so a missing entry point must stop the
        // test here, by name, and not crash later on a null pointer.
        for (const char* name : kNames) {
            ASSERT_NE(eglGetProcAddress(name), nullptr) << name;
        }
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Maps object coordinates 0 to 1 onto the whole viewport, whatever its size. Near is -1
        // and far is 1, so a greater z is nearer the viewer: z 0.5 gives window depth 0.25 and z
        // -0.5 gives 0.75.
        glOrthof(0, 1, 0, 1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Reads until no error is pending, so that a later check of glGetError sees only what the
        // test itself caused.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    void TearDown() override {
        // EGL puts off destroying a context or surface while it is current, so both are released
        // first and the two destroy calls then take effect at once. The surface also goes before
        // its window, which is a member and is destroyed after TearDown.
        eglMakeCurrent(Display.Get(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(Display.Get(), Context);
        eglDestroySurface(Display.Get(), Surface);
        settings_key::Delete();
    }

    // The new framebuffer stays bound, and the attach calls that follow in the tests depend on
    // that. A generated name becomes a framebuffer object only when it is first bound.
    GLuint NewFramebuffer() const {
        GLuint framebuffer = 0;
        Fb.GenFramebuffers(1, &framebuffer);
        Fb.BindFramebuffer(GL_FRAMEBUFFER_OES, framebuffer);
        return framebuffer;
    }
    // Leaves the renderbuffer bound, so later storage and parameter calls act on it. Format 0
    // skips the storage call and gives an object that exists but has no image, which the
    // completeness test attaches on purpose.
    GLuint NewRenderbuffer(GLenum format, int width, int height) const {
        GLuint renderbuffer = 0;
        Fb.GenRenderbuffers(1, &renderbuffer);
        Fb.BindRenderbuffer(GL_RENDERBUFFER_OES, renderbuffer);
        if (format != 0) {
            Fb.RenderbufferStorage(GL_RENDERBUFFER_OES, format, width, height);
        }
        return renderbuffer;
    }
    GLint AttachmentType(GLenum attachment) const {
        // A query that fails writes nothing, so -1 stays and cannot be mistaken for GL_NONE_OES,
        // which is 0 and means that nothing is attached.
        GLint type = -1;
        Fb.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER_OES, attachment,
                                               GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE_OES, &type);
        return type;
    }

    egl_test::TDisplay Display;
    egl_test::TWindow Window{kSize, kSize};
    EGLSurface Surface = EGL_NO_SURFACE;
    EGLContext Context = EGL_NO_CONTEXT;
    RFramebufferCalls Fb = {};
};

// Leaves the texture bound. ES 1 requires the internal format to equal the format, hence the one
// parameter passed twice. Null pixels allocate the image with undefined contents, so it must be
// drawn into before it is sampled.
GLuint NewTexture(GLenum format, GLenum type, int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, format, type, nullptr);
    // The default minifying filter uses mipmaps, and with only level 0 defined the texture would
    // be incomplete and texturing with it would have no effect.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return texture;
}

// A rectangle from (x0, y0) to (x1, y1) at depth z, with texture coordinates 0 to 1.
void Rectangle(GLfloat x0, GLfloat y0, GLfloat x1, GLfloat y1, GLfloat z) {
    // The corners are in strip order, lower left, lower right, upper left, upper right, so four
    // vertices make the two triangles. Texture coordinates are sent even for untextured draws,
    // where they have no effect.
    const GLfloat corners[] = {x0, y0, z, x1, y0, z, x0, y1, z, x1, y1, z};
    const GLfloat coords[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, corners);
    glTexCoordPointer(2, GL_FLOAT, 0, coords);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // The array pointers refer to locals of this function. glDrawArrays has read them by the time
    // it returns, and disabling both arrays keeps a later draw from following them once the locals
    // are gone.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

TEST_F(GlesCmFramebuffer, TheExtensionIsNamedAndItsEntryPointsAreTheLibrarysOwn) {
    const std::string extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    for (const char* name : {"GL_OES_framebuffer_object", "GL_OES_rgb8_rgba8", "GL_OES_depth24"}) {
        // Spaces around both the list and the name make this a match of whole words, including the
        // first and last. A longer extension name that merely contains the wanted one does not
        // count.
        EXPECT_NE((" " + extensions + " ").find(std::string(" ") + name + " "), std::string::npos)
            << name;
    }
    // GetModuleHandleW finds a library only if it is already loaded, so this also checks that
    // making the context brought it in. The loop then requires eglGetProcAddress to return that
    // library's own exports, not other functions that do the same.
    const HMODULE library = GetModuleHandleW(L"libgles_cm.dll");
    ASSERT_NE(library, nullptr);
    for (const char* name : kNames) {
        EXPECT_EQ(reinterpret_cast<void*>(eglGetProcAddress(name)),
                  reinterpret_cast<void*>(GetProcAddress(library, name)))
            << name;
    }
}

TEST_F(GlesCmFramebuffer, ATextureDrawnIntoThroughAFramebufferIsDrawnOnTheWindow) {
    // The window first shows white.
    glViewport(0, 0, kSize, kSize);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    const GLuint texture = NewTexture(GL_RGBA, GL_UNSIGNED_BYTE, kSide, kSide);
    const GLuint framebuffer = NewFramebuffer();
    Fb.FramebufferTexture2D(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, texture,
                            0);
    // The depth image has the colour texture's 32 x 32 size, because ES 1 calls a framebuffer with
    // attachments of different sizes incomplete.
    const GLuint depth = NewRenderbuffer(GL_DEPTH_COMPONENT16_OES, kSide, kSide);
    Fb.FramebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES,
                               depth);
    ASSERT_EQ(Fb.CheckFramebufferStatus(GL_FRAMEBUFFER_OES),
              static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_OES));
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
    EXPECT_EQ(bound, static_cast<GLint>(framebuffer));

    // Red near on the left half, green far over the whole: the depth buffer keeps the red.
    glViewport(0, 0, kSide, kSide);
    // Blue is a colour that neither rectangle draws, so a pixel the rectangles missed would show
    // up as neither red nor green.
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glColor4f(1, 0, 0, 1);
    // The left half gets depth 0.25. The green that follows lies at 0.75, which fails the default
    // GL_LESS test there but passes against the cleared 1.0 on the right. Without a working depth
    // attachment the later green would cover the red.
    Rectangle(0, 0, 0.5f, 1, 0.5f);
    glColor4f(0, 1, 0, 1);
    Rectangle(0, 0, 1, 1, -0.5f);
    glDisable(GL_DEPTH_TEST);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The image is 32 wide and red ends at 16, so column 4 is well inside the red half and column
    // 28 well inside the green.
    EXPECT_EQ(Hex(Pixel(4, 16)), Hex(kRed));
    EXPECT_EQ(Hex(Pixel(28, 16)), Hex(kGreen));

    // From here on drawing and reading back concern the window surface. The white from the start
    // must still be there, which shows that the clear and both rectangles went to the texture
    // alone.
    Fb.BindFramebuffer(GL_FRAMEBUFFER_OES, 0);
    EXPECT_EQ(Hex(Pixel(32, 32)), Hex(kWhite)) << "the window surface, untouched";
    EXPECT_EQ(Fb.CheckFramebufferStatus(GL_FRAMEBUFFER_OES),
              static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_OES));
    // The texture over the whole window.
    glViewport(0, 0, kSize, kSize);
    glColor4f(1, 1, 1, 1);
    glBindTexture(GL_TEXTURE_2D, texture);
    // GL_REPLACE takes the texel as it is, so the current colour cannot tint the result.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnable(GL_TEXTURE_2D);
    Rectangle(0, 0, 1, 1, 0);
    // The 32-texel image is stretched over 64 pixels, so the border between red and green now lies
    // at column 32, with columns 8 and 56 clearly on either side.
    EXPECT_EQ(Hex(Pixel(8, 32)), Hex(kRed));
    EXPECT_EQ(Hex(Pixel(56, 32)), Hex(kGreen));
    // Its mipmaps, made from what was drawn, average the two halves at 1 x 1.
    Fb.GenerateMipmap(GL_TEXTURE_2D);
    // The min filter must name mipmaps, or the generated levels would never be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The rectangle covers one pixel of the 64 x 64 window while its coordinates still run 0 to 1.
    // That is 32 texels to a pixel, and log2(32) = 5 selects level 5, the 1 x 1 one.
    Rectangle(0, 0, 1.0f / kSize, 1.0f / kSize, 0);
    const std::uint32_t smallest = Pixel(0, 0);
    // Half red and half green average to 127.5 in each of the two components, so 128 within 2
    // allows for rounding at each of the five reductions. Blue was in neither half and has to be
    // exactly 0.
    EXPECT_NEAR(static_cast<int>(smallest & 0xFF), 128, 2) << Hex(smallest);
    EXPECT_NEAR(static_cast<int>(smallest >> 8 & 0xFF), 128, 2) << Hex(smallest);
    EXPECT_EQ(smallest >> 16 & 0xFF, 0u) << Hex(smallest);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    // The clear to black wiped the window's image, so it is drawn again in full for the swap
    // below.
    Rectangle(0, 0, 1, 1, 0);
    glDisable(GL_TEXTURE_2D);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // The swap shows it in the window, as GDI reads it.
    ASSERT_TRUE(eglSwapBuffers(Display.Get(), Surface));
    EXPECT_EQ(egl_test::WindowPixel(Window.Get(), 8, 32), RGB(255, 0, 0));
    EXPECT_EQ(egl_test::WindowPixel(Window.Get(), 56, 32), RGB(0, 255, 0));
    Fb.DeleteFramebuffers(1, &framebuffer);
    Fb.DeleteRenderbuffers(1, &depth);
    glDeleteTextures(1, &texture);
}

struct RFormatCase {
    GLenum Format;
    GLenum Attachment;
    // A lower bound: GL may store more bits than a format asks for, so the test compares with
    // EXPECT_GE. For 5-6-5 and 5-5-5-1 it is red's 5 bits, since red is the component queried.
    int Bits; // of each colour component, or of depth
};

TEST_F(GlesCmFramebuffer, EveryRenderbufferFormatOfEs1IsCompleteAndDrawnInto) {
    const RFormatCase cases[] = {
        {GL_RGBA4_OES, GL_COLOR_ATTACHMENT0_OES, 4},
        {GL_RGB5_A1_OES, GL_COLOR_ATTACHMENT0_OES, 5},
        {GL_RGB565_OES, GL_COLOR_ATTACHMENT0_OES, 5},
        {GL_RGB8_OES, GL_COLOR_ATTACHMENT0_OES, 8},
        {GL_RGBA8_OES, GL_COLOR_ATTACHMENT0_OES, 8},
        {GL_DEPTH_COMPONENT16_OES, GL_DEPTH_ATTACHMENT_OES, 16},
        {GL_DEPTH_COMPONENT24_OES, GL_DEPTH_ATTACHMENT_OES, 24},
    };
    for (const RFormatCase& c : cases) {
        SCOPED_TRACE(Hex(c.Format));
        const GLuint framebuffer = NewFramebuffer();
        // 32 x 16 and not square, so that a width and height swapped on the way would be noticed.
        const GLuint renderbuffer = NewRenderbuffer(c.Format, kSide, kSide / 2);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        GLint width = 0, height = 0, format = 0, bits = 0;
        Fb.GetRenderbufferParameteriv(GL_RENDERBUFFER_OES, GL_RENDERBUFFER_WIDTH_OES, &width);
        Fb.GetRenderbufferParameteriv(GL_RENDERBUFFER_OES, GL_RENDERBUFFER_HEIGHT_OES, &height);
        Fb.GetRenderbufferParameteriv(GL_RENDERBUFFER_OES, GL_RENDERBUFFER_INTERNAL_FORMAT_OES,
                                      &format);
        const bool colour = c.Attachment == GL_COLOR_ATTACHMENT0_OES;
        Fb.GetRenderbufferParameteriv(
            GL_RENDERBUFFER_OES,
            colour ? GL_RENDERBUFFER_RED_SIZE_OES : GL_RENDERBUFFER_DEPTH_SIZE_OES, &bits);
        EXPECT_EQ(width, kSide);
        EXPECT_EQ(height, kSide / 2);
        EXPECT_EQ(format, static_cast<GLint>(c.Format));
        EXPECT_GE(bits, c.Bits);
        // The depth cases attach no colour at all, and the framebuffer is still expected to be
        // complete.
        Fb.FramebufferRenderbuffer(GL_FRAMEBUFFER_OES, c.Attachment, GL_RENDERBUFFER_OES,
                                   renderbuffer);
        EXPECT_EQ(Fb.CheckFramebufferStatus(GL_FRAMEBUFFER_OES),
                  static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_OES));
        GLint name = 0;
        Fb.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER_OES, c.Attachment,
                                               GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME_OES, &name);
        EXPECT_EQ(AttachmentType(c.Attachment), GL_RENDERBUFFER_OES);
        EXPECT_EQ(name, static_cast<GLint>(renderbuffer));
        glViewport(0, 0, kSide, kSide / 2);
        if (colour) {
            // Magenta is exact in every colour format.
            glClearColor(1, 0, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            // The last column and row, (31, 15), so a clear that covered only part of the image
            // would fail. Components of 0 and 1 are the ends of the range at any bit depth and
            // read back as 0 and 255, even from 4 bits.
            EXPECT_EQ(Hex(Pixel(kSide - 1, kSide / 2 - 1)), Hex(0xFFFF00FF));
        } else {
            glClearDepthf(0.5f);
            glClear(GL_DEPTH_BUFFER_BIT);
            // Puts back the default clear depth, so the 0.5 does not outlast this case.
            glClearDepthf(1);
        }
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        // Deleting the framebuffer while it is bound returns the binding to 0, so the next format
        // starts from the window surface's framebuffer.
        Fb.DeleteFramebuffers(1, &framebuffer);
        Fb.DeleteRenderbuffers(1, &renderbuffer);
    }
}

TEST_F(GlesCmFramebuffer, CompletenessIsAsEs1HasIt) {
    // Makes a texture and attaches it to the bound framebuffer. The name goes into the caller's
    // list so that the loop can delete it once the status has been read.
    const auto texture = [this](GLenum attachment, GLenum format, GLenum type, int width,
                                int height, std::vector<GLuint>& textures) {
        textures.push_back(NewTexture(format, type, width, height));
        Fb.FramebufferTexture2D(GL_FRAMEBUFFER_OES, attachment, GL_TEXTURE_2D, textures.back(), 0);
    };
    const auto renderbuffer = [this](GLenum attachment, GLenum format, int width, int height,
                                     std::vector<GLuint>& renderbuffers) {
        renderbuffers.push_back(NewRenderbuffer(format, width, height));
        Fb.FramebufferRenderbuffer(GL_FRAMEBUFFER_OES, attachment, GL_RENDERBUFFER_OES,
                                   renderbuffers.back());
    };
    using TTextures = std::vector<GLuint>;
    // Set by the last case and declared outside the table, because it is looked at again after the
    // loop.
    GLuint deleted = 0;
    const struct {
        const char* Name;
        std::function<void(TTextures&, TTextures&)> Attach; // textures, renderbuffers made
        GLenum Status;
    } cases[] = {
        {"nothing attached", [](TTextures&, TTextures&) {},
         GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_OES},
        {"an RGB texture",
         [&](TTextures& t, TTextures&) {
             texture(GL_COLOR_ATTACHMENT0_OES, GL_RGB, GL_UNSIGNED_BYTE, kSide, kSide, t);
         },
         GL_FRAMEBUFFER_COMPLETE_OES},
        {"an RGB 5-6-5 texture and a depth renderbuffer",
         [&](TTextures& t, TTextures& r) {
             texture(GL_COLOR_ATTACHMENT0_OES, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, kSide, kSide, t);
             renderbuffer(GL_DEPTH_ATTACHMENT_OES, GL_DEPTH_COMPONENT16_OES, kSide, kSide, r);
         },
         GL_FRAMEBUFFER_COMPLETE_OES},
        {"an RGBA 4-4-4-4 texture",
         [&](TTextures& t, TTextures&) {
             texture(GL_COLOR_ATTACHMENT0_OES, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, kSide, kSide, t);
         },
         GL_FRAMEBUFFER_COMPLETE_OES},
        {"an RGBA 5-5-5-1 texture",
         [&](TTextures& t, TTextures&) {
             texture(GL_COLOR_ATTACHMENT0_OES, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, kSide, kSide, t);
         },
         GL_FRAMEBUFFER_COMPLETE_OES},
        {"a luminance texture",
         [&](TTextures& t, TTextures&) {
             texture(GL_COLOR_ATTACHMENT0_OES, GL_LUMINANCE, GL_UNSIGNED_BYTE, kSide, kSide, t);
         },
         GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_OES},
        {"an alpha texture",
         [&](TTextures& t, TTextures&) {
             texture(GL_COLOR_ATTACHMENT0_OES, GL_ALPHA, GL_UNSIGNED_BYTE, kSide, kSide, t);
         },
         GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_OES},
        {"a luminance-alpha texture",
         [&](TTextures& t, TTextures&) {
             texture(GL_COLOR_ATTACHMENT0_OES, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, kSide, kSide,
                     t);
         },
         GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_OES},
        {"a texture without an image",
         [&](TTextures& t, TTextures&) {
             // emplace_back adds a zero and returns a reference to it, and glGenTextures writes
             // the name straight into the vector. Binding the name makes it a texture object, so
             // the attachment raises no error and only the status shows that the image is missing.
             glGenTextures(1, &t.emplace_back());
             glBindTexture(GL_TEXTURE_2D, t.back());
             Fb.FramebufferTexture2D(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D,
                                     t.back(), 0);
         },
         GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_OES},
        {"an RGBA texture as the depth",
         [&](TTextures& t, TTextures&) {
             texture(GL_DEPTH_ATTACHMENT_OES, GL_RGBA, GL_UNSIGNED_BYTE, kSide, kSide, t);
         },
         GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_OES},
        {"a depth renderbuffer as the colour",
         [&](TTextures&, TTextures& r) {
             // The storage itself is valid. What makes the framebuffer incomplete is a format that
             // cannot be rendered to as colour.
             renderbuffer(GL_COLOR_ATTACHMENT0_OES, GL_DEPTH_COMPONENT16_OES, kSide, kSide, r);
         },
         GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_OES},
        {"a colour renderbuffer as the depth",
         [&](TTextures&, TTextures& r) {
             renderbuffer(GL_DEPTH_ATTACHMENT_OES, GL_RGB565_OES, kSide, kSide, r);
         },
         GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_OES},
        {"a renderbuffer without storage",
         [&](TTextures&, TTextures& r) { renderbuffer(GL_COLOR_ATTACHMENT0_OES, 0, 0, 0, r); },
         GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_OES},
        {"a colour and a depth of other sizes",
         [&](TTextures& t, TTextures& r) {
             texture(GL_COLOR_ATTACHMENT0_OES, GL_RGBA, GL_UNSIGNED_BYTE, kSide, kSide, t);
             // 32 x 16 against the colour's 32 x 32. Each attachment is complete by itself, so the
             // only thing left to report is the difference in size.
             renderbuffer(GL_DEPTH_ATTACHMENT_OES, GL_DEPTH_COMPONENT16_OES, kSide, kSide / 2, r);
         },
         GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_OES},
        {"a texture deleted while another framebuffer was bound",
         [&](TTextures&, TTextures&) {
             // Not put into the list of textures, since the case deletes it itself.
             deleted = NewTexture(GL_RGBA, GL_UNSIGNED_BYTE, kSide, kSide);
             Fb.FramebufferTexture2D(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D,
                                     deleted, 0);
             GLint self = 0;
             glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &self);
             // Deleting a texture detaches it only from the framebuffer bound at that moment. With
             // 0 bound, this one keeps its reference to the deleted name, so the expected status
             // is an incomplete attachment and not a missing one.
             Fb.BindFramebuffer(GL_FRAMEBUFFER_OES, 0);
             glDeleteTextures(1, &deleted);
             Fb.BindFramebuffer(GL_FRAMEBUFFER_OES, static_cast<GLuint>(self));
         },
         GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_OES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const GLuint framebuffer = NewFramebuffer();
        TTextures textures, renderbuffers;
        c.Attach(textures, renderbuffers);
        // Incompleteness is a status and not a GL error, so every Attach has to succeed, including
        // those whose framebuffer is unusable.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_EQ(Hex(Fb.CheckFramebufferStatus(GL_FRAMEBUFFER_OES)), Hex(c.Status));
        Fb.DeleteFramebuffers(1, &framebuffer);
        // A case that made no textures or no renderbuffers passes a count of 0, for which GL
        // deletes nothing.
        glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
        Fb.DeleteRenderbuffers(static_cast<GLsizei>(renderbuffers.size()), renderbuffers.data());
    }
    // Binding an unused texture name creates a texture in ES 1, so a status check that bound the
    // attached name to examine it would bring the deleted one back.
    EXPECT_EQ(glIsTexture(deleted), GL_FALSE) << "the status made no texture of the name";
    EXPECT_EQ(Fb.CheckFramebufferStatus(GL_FRAMEBUFFER_OES),
              static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_OES))
        << "framebuffer 0, the window surface's";
}

TEST_F(GlesCmFramebuffer, BadCallsGetTheEsErrorAndTheContextStillDraws) {
    const GLuint texture = NewTexture(GL_RGBA, GL_UNSIGNED_BYTE, kSide, kSide);
    // No texture is generated after this one, so its name stays unused and cannot come to mean
    // another texture when a case tries to attach it.
    GLuint deleted = NewTexture(GL_RGBA, GL_UNSIGNED_BYTE, kSide, kSide);
    glDeleteTextures(1, &deleted);
    // Stays the bound renderbuffer through the cases. The refused storage calls are aimed at it,
    // so one that wrongly took effect would change its 5-6-5 format, which is checked after every
    // case.
    const GLuint colour = NewRenderbuffer(GL_RGB565_OES, kSide, kSide);
    GLuint unbound = 0;
    // Generated but never bound, so it is a reserved name and not yet a renderbuffer object.
    Fb.GenRenderbuffers(1, &unbound);
    const GLuint framebuffer = NewFramebuffer();
    Fb.FramebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES,
                               colour);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const RFramebufferCalls& fb = Fb;
    // No query in the table may write to it. A value that none of them would return makes a stray
    // write visible.
    GLint value = -7;
    const struct {
        const char* Name;
        std::function<void()> Call;
        GLenum Error;
    } cases[] = {
        {"binding the desktop's read framebuffer",
         [&] { fb.BindFramebuffer(kReadFramebuffer, framebuffer); }, GL_INVALID_ENUM},
        {"attaching a renderbuffer name never generated",
         [&] {
             fb.FramebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES,
                                        GL_RENDERBUFFER_OES, 4321);
         },
         GL_INVALID_OPERATION},
        {"attaching a renderbuffer name never bound",
         [&] {
             fb.FramebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES,
                                        GL_RENDERBUFFER_OES, unbound);
         },
         GL_INVALID_OPERATION},
        {"attaching a renderbuffer to the texture target",
         [&] {
             fb.FramebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D,
                                        colour);
         },
         GL_INVALID_ENUM},
        {"attaching a texture name never generated",
         [&] {
             fb.FramebufferTexture2D(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D,
                                     4321, 0);
         },
         GL_INVALID_OPERATION},
        {"attaching a deleted texture",
         [&] {
             fb.FramebufferTexture2D(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D,
                                     deleted, 0);
         },
         GL_INVALID_OPERATION},
        {"attaching a texture's level 1",
         [&] {
             // The extension allows only level 0. The texture itself is valid, so the level is the
             // one thing wrong with the call.
             fb.FramebufferTexture2D(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D,
                                     texture, 1);
         },
         GL_INVALID_VALUE},
        {"attaching to the desktop's second colour attachment",
         [&] {
             fb.FramebufferTexture2D(GL_FRAMEBUFFER_OES, kColorAttachment1, GL_TEXTURE_2D, texture,
                                     0);
         },
         GL_INVALID_ENUM},
        {"attaching a texture by a target ES 1 lacks",
         [&] {
             fb.FramebufferTexture2D(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, kTexture1d,
                                     texture, 0);
         },
         GL_INVALID_ENUM},
        {"storage of the desktop's unsized RGBA",
         [&] { fb.RenderbufferStorage(GL_RENDERBUFFER_OES, GL_RGBA, kSide, kSide); },
         GL_INVALID_ENUM},
        {"storage of the desktop's half floats",
         [&] { fb.RenderbufferStorage(GL_RENDERBUFFER_OES, kRgba16f, kSide, kSide); },
         GL_INVALID_ENUM},
        {"storage of 8-bit stencil, which is not offered",
         [&] { fb.RenderbufferStorage(GL_RENDERBUFFER_OES, kStencilIndex8, kSide, kSide); },
         GL_INVALID_ENUM},
        {"storage of 32-bit depth, which is not offered",
         [&] { fb.RenderbufferStorage(GL_RENDERBUFFER_OES, kDepthComponent32, kSide, kSide); },
         GL_INVALID_ENUM},
        {"storage wider than the largest",
         [&] {
             GLint largest = 0;
             glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE_OES, &largest);
             // One more than the limit in one direction only, with a height of 1, so that the
             // width alone is the reason for the refusal.
             fb.RenderbufferStorage(GL_RENDERBUFFER_OES, GL_RGB565_OES, largest + 1, 1);
         },
         GL_INVALID_VALUE},
        {"storage of a negative height",
         [&] { fb.RenderbufferStorage(GL_RENDERBUFFER_OES, GL_RGB565_OES, 1, -1); },
         GL_INVALID_VALUE},
        {"storage with no renderbuffer bound",
         [&] {
             fb.BindRenderbuffer(GL_RENDERBUFFER_OES, 0);
             fb.RenderbufferStorage(GL_RENDERBUFFER_OES, GL_RGB565_OES, kSide, kSide);
             // The binding is put back because the checks after each case query the bound
             // renderbuffer's format. A successful bind does not clear the error raised before it,
             // so glGetError still reports the storage call.
             fb.BindRenderbuffer(GL_RENDERBUFFER_OES, colour);
         },
         GL_INVALID_OPERATION},
        {"a renderbuffer parameter of the desktop's",
         [&] { fb.GetRenderbufferParameteriv(GL_RENDERBUFFER_OES, kRenderbufferSamples, &value); },
         GL_INVALID_ENUM},
        {"the name of an attachment point with nothing attached",
         [&] {
             // With nothing attached, only the object type may be asked for, and the name is
             // refused as an enum.
             fb.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES,
                                                    GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME_OES,
                                                    &value);
         },
         GL_INVALID_ENUM},
        {"the texture level of a renderbuffer attachment",
         [&] {
             fb.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES,
                                                    GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_LEVEL_OES,
                                                    &value);
         },
         GL_INVALID_ENUM},
        {"the status of the desktop's draw framebuffer",
         [&] { EXPECT_EQ(fb.CheckFramebufferStatus(kDrawFramebuffer), 0u); }, GL_INVALID_ENUM},
        {"mipmaps of a target ES 1 lacks", [&] { fb.GenerateMipmap(kTexture1d); }, GL_INVALID_ENUM},
        {"attaching to the window surface's framebuffer",
         [&] {
             fb.BindFramebuffer(GL_FRAMEBUFFER_OES, 0);
             fb.FramebufferTexture2D(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D,
                                     texture, 0);
             // Restores the binding that the checks after each case expect. The pending error is
             // that of the attach made while framebuffer 0 was bound.
             fb.BindFramebuffer(GL_FRAMEBUFFER_OES, framebuffer);
         },
         GL_INVALID_OPERATION},
        {"asking the window surface's framebuffer about an attachment",
         [&] {
             fb.BindFramebuffer(GL_FRAMEBUFFER_OES, 0);
             fb.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES,
                                                    GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE_OES,
                                                    &value);
             fb.BindFramebuffer(GL_FRAMEBUFFER_OES, framebuffer);
         },
         GL_INVALID_OPERATION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Call();
        // Reading an error also clears it, so the second read finds one only if the call raised
        // more than it should have.
        EXPECT_EQ(Hex(glGetError()), Hex(c.Error));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "one error, read once";
        EXPECT_EQ(value, -7) << "nothing written";
        // Nothing changed: the framebuffer is bound, whole and has its colour.
        GLint bound = 0, name = 0, format = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
        EXPECT_EQ(bound, static_cast<GLint>(framebuffer));
        // A refused attach must leave the earlier attachment in place. Several cases aim at the
        // same colour attachment point, so one that detached first and checked afterwards would be
        // caught here.
        fb.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES,
                                               GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME_OES, &name);
        EXPECT_EQ(name, static_cast<GLint>(colour));
        fb.GetRenderbufferParameteriv(GL_RENDERBUFFER_OES, GL_RENDERBUFFER_INTERNAL_FORMAT_OES,
                                      &format);
        EXPECT_EQ(format, GL_RGB565_OES);
    }
    // A name never generated may be bound, and becomes a framebuffer, as the extension has it.
    fb.BindFramebuffer(GL_FRAMEBUFFER_OES, 4321);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Framebuffer names are separate from texture and renderbuffer names, so the refused
    // attachments of 4321 above have no bearing on this one.
    EXPECT_EQ(fb.IsFramebuffer(4321), GL_TRUE);
    const GLuint made = 4321;
    fb.DeleteFramebuffers(1, &made);
    // The framebuffer just deleted was bound, which left 0 bound, so the test's own has to be
    // bound again before drawing.
    fb.BindFramebuffer(GL_FRAMEBUFFER_OES, framebuffer);
    glViewport(0, 0, kSide, kSide);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(Hex(Pixel(1, 1)), Hex(kBlue)) << "the framebuffer still draws";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    fb.DeleteFramebuffers(1, &framebuffer);
    fb.DeleteRenderbuffers(1, &colour);
    fb.DeleteRenderbuffers(1, &unbound);
    glDeleteTextures(1, &texture);
}

TEST_F(GlesCmFramebuffer, DeletingWhatIsBoundUnbindsIt) {
    glViewport(0, 0, kSize, kSize);
    // White marks the window surface, so the read after the deletions can tell it from the
    // texture's image.
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const GLuint framebuffer = NewFramebuffer();
    const GLuint texture = NewTexture(GL_RGBA, GL_UNSIGNED_BYTE, kSide, kSide);
    Fb.FramebufferTexture2D(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, texture,
                            0);
    const GLuint depth = NewRenderbuffer(GL_DEPTH_COMPONENT16_OES, kSide, kSide);
    Fb.FramebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES,
                               depth);
    // Both attachments are confirmed first. Otherwise the later checks for GL_NONE_OES would pass
    // even if nothing had ever been attached.
    ASSERT_EQ(AttachmentType(GL_COLOR_ATTACHMENT0_OES), static_cast<GLint>(kTexture));
    ASSERT_EQ(AttachmentType(GL_DEPTH_ATTACHMENT_OES), GL_RENDERBUFFER_OES);

    // A deleted texture and renderbuffer leave the bound framebuffer, and the binding.
    glDeleteTextures(1, &texture);
    EXPECT_EQ(AttachmentType(GL_COLOR_ATTACHMENT0_OES), GL_NONE_OES);
    // The renderbuffer is both attached and bound, since NewRenderbuffer left it bound, and the
    // deletion has to undo both.
    Fb.DeleteRenderbuffers(1, &depth);
    EXPECT_EQ(AttachmentType(GL_DEPTH_ATTACHMENT_OES), GL_NONE_OES);
    // Starts at -1 so that the expected 0 can only come from the query.
    GLint bound = -1;
    glGetIntegerv(GL_RENDERBUFFER_BINDING_OES, &bound);
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(Fb.IsRenderbuffer(depth), GL_FALSE);
    // With both attachments gone the framebuffer is empty, which is a missing attachment and not
    // an incomplete one.
    EXPECT_EQ(Fb.CheckFramebufferStatus(GL_FRAMEBUFFER_OES),
              static_cast<GLenum>(GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_OES));

    // A deleted framebuffer leaves the binding, to the window surface's.
    Fb.DeleteFramebuffers(1, &framebuffer);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(Fb.IsFramebuffer(framebuffer), GL_FALSE);
    // Reads the white cleared at the start with no bind call in between, so the deletion alone
    // brought the window surface back.
    EXPECT_EQ(Hex(Pixel(32, 32)), Hex(kWhite));
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Column and row 60 lie outside the 32 x 32 of the deleted images, so only the 64 x 64 window
    // surface can have this pixel.
    EXPECT_EQ(Hex(Pixel(60, 60)), Hex(kRed)) << "drawn on the window surface";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
