// The export tables of the two GLES libraries as built: what a Common-Lite program reaches
// through clforward is there, the EGL names go on to the EGL library programs load, and
// the names are plain on every target.
#include "export_list.h"
#include "pe_image.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Loads the built libraries as PE images and checks their export tables without calling any of the
// functions. ByName indexes an image's exports by name, the later entry winning if a name occurs
// twice, and the tests look up the names they need in that map. The list of what must be there
// comes partly from the forwarder's own export list and partly from names written out here.
std::map<std::string, TPeExport> ByName(const TPeImage& image) {
    std::map<std::string, TPeExport> names;
    for (const TPeExport& entry : image.Exports()) {
        names[entry.Name] = entry;
    }
    return names;
}

TEST(GlesExports, CommonLibraryHasEveryNameTheForwarderSendsIt) {
    TExportList forwarded;
    // Fatal, like the other loads: with no list or image to go by, the checks after it would mean
    // nothing.
    ASSERT_TRUE(forwarded.Load(QX_FORWARDER_EXPORTS_W));
    TPeImage image;
    ASSERT_TRUE(image.Load(QX_GLES_CM_DLL_W));
    EXPECT_EQ(image.DllName(), "libgles_cm.dll");
    const std::map<std::string, TPeExport> exports = ByName(image);
    int gl = 0, egl = 0;
    for (const std::string& name : forwarded.Names) {
        SCOPED_TRACE(name);
        const auto found = exports.find(name);
        // Fatal because found is dereferenced below.
        ASSERT_NE(found, exports.end());
        // rfind from position 0 can match only at the start, so this tests for the prefix.
        if (name.rfind("egl", 0) == 0) {
            ++egl;
            // A forwarded export holds the text of its target, library then function, in place of
            // code: eglInitialize must read libEGL.eglInitialize.
            EXPECT_EQ(found->second.Forwarder, "libEGL." + name);
        } else {
            ++gl;
            // An empty text means that the export is an address in this image. The section check
            // then makes sure that it lies among the code and is not data.
            EXPECT_EQ(found->second.Forwarder, "") << "the library's own code";
            EXPECT_EQ(image.SectionOf(found->second.Rva), ".text");
        }
    }
    // The totals guard the loop itself, which would pass on an empty or shortened list. They
    // change whenever the forwarder gains or loses a function.
    EXPECT_EQ(gl, 77);
    EXPECT_EQ(egl, 25);
}

// The extension's entry points are the library's own, not the forwarder's: a program
// finds them through eglGetProcAddress.
TEST(GlesExports, CommonLibraryHasTheDrawTextureEntryPoints) {
    TPeImage image;
    ASSERT_TRUE(image.Load(QX_GLES_CM_DLL_W));
    const std::map<std::string, TPeExport> exports = ByName(image);
    // Four number types, short, int, fixed and float, each in a plain form and one that takes an
    // array.
    for (const char* type : {"s", "i", "x", "f", "sv", "iv", "xv", "fv"}) {
        const std::string name = std::string("glDrawTex") + type + "OES";
        SCOPED_TRACE(name);
        const auto found = exports.find(name);
        ASSERT_NE(found, exports.end());
        EXPECT_EQ(found->second.Forwarder, "");
    }
}

TEST(GlesExports, BothLibrariesHaveTheProfilesOwnNamesUndecorated) {
    const struct {
        const wchar_t* Path;
        const char* Dll;
        // A sample and not the whole table: names missing here are not looked for, though the
        // check for decoration below covers them too.
        std::vector<std::string> Names;
    } libraries[] = {
        {QX_GLES_CM_DLL_W,
         "libgles_cm.dll",
         {"glClearDepthf", "glDepthRangef", "glFrustumf", "glOrthof", "glClipPlanef",
          "glGetClipPlanef", "glClipPlanex", "glGetClipPlanex", "glGetFixedv", "glFrustumx",
          "glPointSizePointerOES", "glTexEnvi", "glGenBuffers"}},
        {QX_GLES2_DLL_W,
         "libGLESv2.dll",
         {"glFlush", "glFinish", "glCreateShader", "glShaderSource", "glVertexAttribPointer",
          "glUniform4fv", "glClearDepthf", "glDepthRangef", "glGetShaderPrecisionFormat",
          "glReleaseShaderCompiler", "glShaderBinary", "glFramebufferTexture2D"}},
    };
    for (const auto& library : libraries) {
        SCOPED_TRACE(library.Dll);
        TPeImage image;
        ASSERT_TRUE(image.Load(library.Path));
        EXPECT_EQ(image.DllName(), library.Dll);
        const std::map<std::string, TPeExport> exports = ByName(image);
        for (const std::string& name : library.Names) {
            EXPECT_EQ(exports.count(name), 1u) << name;
        }
        // Goes through all exports of the image. On 32-bit x86 a stdcall function is decorated
        // with @ and its argument bytes, as in _glFlush@0, and a program that asks for glFlush
        // would not find it under that name.
        for (const TPeExport& entry : image.Exports()) {
            EXPECT_EQ(entry.Name.find('@'), std::string::npos) << entry.Name;
        }
    }
}

} // namespace
