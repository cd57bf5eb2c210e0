// The built clforward.dll against its checked-in export list, and every CL name
// resolving to the CM double's function, by name and through this program's imports.
#include "double_log.h"
#include "export_list.h"
#include "import_slots.h"
#include "pe_image.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

// This program imports every name of the forwarder, as a CL application would; the
// import table slots (QxSlot_ names) hold what the loader resolved.
#define QX_IMPORT(name, place) QX_DECLARE_SLOT(name)
#include "clforward_names.inc"
#undef QX_IMPORT

namespace {

// Expands the same name list a second time, now as table rows: each row pairs a name and its place
// with the address the loader put in that name's import slot. Both expansions read one list, so a
// row cannot refer to a slot that was never declared.
std::vector<TImported> Imported() {
    return {
#define QX_IMPORT(name, place) {#name, place, QxSlot_##name},
#include "clforward_names.inc"
#undef QX_IMPORT
    };
}

// The export table written out by hand, in byte order (place i + 1 is the ordinal), so
// that a name misspelt or lost in exports.txt cannot pass unnoticed.
const char* const kForwardedNames[102] = {
    "eglChooseConfig",
    "eglCopyBuffers",
    "eglCreateContext",
    "eglCreatePbufferSurface",
    "eglCreatePixmapSurface",
    "eglCreateWindowSurface",
    "eglDestroyContext",
    "eglDestroySurface",
    "eglGetConfigAttrib",
    "eglGetConfigs",
    "eglGetCurrentContext",
    "eglGetCurrentDisplay",
    "eglGetCurrentSurface",
    "eglGetDisplay",
    "eglGetError",
    "eglGetProcAddress",
    "eglInitialize",
    "eglMakeCurrent",
    "eglQueryContext",
    "eglQueryString",
    "eglQuerySurface",
    "eglSwapBuffers",
    "eglTerminate",
    "eglWaitGL",
    "eglWaitNative",
    "glActiveTexture",
    "glAlphaFuncx",
    "glBindTexture",
    "glBlendFunc",
    "glClear",
    "glClearColorx",
    "glClearDepthx",
    "glClearStencil",
    "glClientActiveTexture",
    "glColor4x",
    "glColorMask",
    "glColorPointer",
    "glCompressedTexImage2D",
    "glCompressedTexSubImage2D",
    "glCopyTexImage2D",
    "glCopyTexSubImage2D",
    "glCullFace",
    "glDeleteTextures",
    "glDepthFunc",
    "glDepthMask",
    "glDepthRangex",
    "glDisable",
    "glDisableClientState",
    "glDrawArrays",
    "glDrawElements",
    "glEnable",
    "glEnableClientState",
    "glFinish",
    "glFlush",
    "glFogx",
    "glFogxv",
    "glFrontFace",
    "glFrustumx",
    "glGenTextures",
    "glGetError",
    "glGetIntegerv",
    "glGetString",
    "glHint",
    "glLightModelx",
    "glLightModelxv",
    "glLightx",
    "glLightxv",
    "glLineWidthx",
    "glLoadIdentity",
    "glLoadMatrixx",
    "glLogicOp",
    "glMaterialx",
    "glMaterialxv",
    "glMatrixMode",
    "glMultMatrixx",
    "glMultiTexCoord4x",
    "glNormal3x",
    "glNormalPointer",
    "glOrthox",
    "glPixelStorei",
    "glPointSizex",
    "glPolygonOffsetx",
    "glPopMatrix",
    "glPushMatrix",
    "glReadPixels",
    "glRotatex",
    "glSampleCoveragex",
    "glScalex",
    "glScissor",
    "glShadeModel",
    "glStencilFunc",
    "glStencilMask",
    "glStencilOp",
    "glTexCoordPointer",
    "glTexEnvx",
    "glTexEnvxv",
    "glTexImage2D",
    "glTexParameterx",
    "glTexParameterxv",
    "glTranslatex",
    "glVertexPointer",
    "glViewport",

};

// Gives each test a freshly loaded export list and the handles of both DLLs as they are mapped
// into this process.
class ClForward : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(List.Load(QX_FORWARDER_EXPORTS_W));
        // Only looks the modules up, without loading them or adding a reference, so there is
        // nothing to free. The program's own imports bring the forwarder in before any test runs.
        Forwarder = GetModuleHandleW(L"clforward.dll");
        Cm = GetModuleHandleW(L"libgles_cm.dll");
        ASSERT_NE(Forwarder, nullptr);
        ASSERT_NE(Cm, nullptr);
    }
    TExportList List;
    HMODULE Forwarder = nullptr;
    HMODULE Cm = nullptr;
};

} // namespace

TEST_F(ClForward, BuiltTableHoldsTheNamesWrittenOutHere) {
    // The array's declared size has to equal the number of names in it: with fewer, the tail would
    // be null pointers, from which no std::string can be built; with more, it does not compile.
    const std::vector<std::string> expected(std::begin(kForwardedNames), std::end(kForwardedNames));
    EXPECT_EQ(List.Names, expected) << "exports.txt";
    TPeImage image;
    ASSERT_TRUE(image.Load(QX_FORWARDER_DLL_W));
    // Stops the test on a mismatch, because the loop below indexes the image's table by positions
    // in the expected list.
    ASSERT_EQ(image.Exports().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TPeExport& entry = image.Exports()[i];
        SCOPED_TRACE(expected[i]);
        EXPECT_EQ(entry.Name, expected[i]);
        // Ordinals start at 1 while the array starts at 0: glActiveTexture, at index 25, must have
        // ordinal 26.
        EXPECT_EQ(entry.Ordinal, i + 1);
        // A forwarder entry is text, the target module without its extension, a dot and the
        // function, such as "libgles_cm.glClear". The loader follows it when the name is looked
        // up.
        EXPECT_EQ(entry.Forwarder, "libgles_cm." + expected[i]);
    }
}

TEST_F(ClForward, BuiltTableMatchesTheList) {
    EXPECT_EQ(List.Names.size(), 102u);
    EXPECT_TRUE(List.Own.empty());
    TPeImage image;
    ASSERT_TRUE(image.Load(QX_FORWARDER_DLL_W));
    EXPECT_EQ(image.DllName(), "clforward.dll");
    // Linked without a runtime, the entry point is named by hand; a wrong name leaves none.
    EXPECT_NE(image.EntryPointRva(), 0u);
    EXPECT_EQ(image.SectionOf(image.EntryPointRva()), ".text");
    EXPECT_EQ(image.OrdinalBase(), 1u);
    ASSERT_EQ(image.Exports().size(), List.Names.size());
    for (std::size_t i = 0; i < List.Names.size(); ++i) {
        const TPeExport& entry = image.Exports()[i];
        SCOPED_TRACE(List.Names[i]);
        EXPECT_EQ(entry.Name, List.Names[i]);
        EXPECT_EQ(entry.Ordinal, i + 1);
        EXPECT_EQ(entry.Forwarder, "libgles_cm." + List.Names[i]);
    }
    // Forwarding does not show up here: the dependency on the CM library lives in the export
    // table's strings, not in the import table.
    EXPECT_TRUE(image.ImportedDlls().empty()) << "the entry point needs nothing";
}

TEST_F(ClForward, EveryNameResolvesToTheCmFunction) {
    for (const std::string& name : List.Names) {
        SCOPED_TRACE(name);
        // The lookup follows the forwarder, so the address returned already lies in the CM library
        // and can be compared directly with that library's own export.
        void* viaForwarder = Proc(Forwarder, name.c_str());
        ASSERT_NE(viaForwarder, nullptr);
        EXPECT_EQ(viaForwarder, Proc(Cm, name.c_str()));
        const unsigned place = List.PlaceOf(name);
        // Looks the function up by ordinal instead of name; MAKEINTRESOURCEA carries the number in
        // the pointer argument. This catches a table whose names are right but whose ordinals are
        // shifted.
        EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(Forwarder, MAKEINTRESOURCEA(place))),
                  viaForwarder);
        // Equal addresses only show that both lookups agree. The returned number also ties the
        // function to its place in the list, so place 26 has to answer kGlesCmIdBase + 26.
        EXPECT_EQ(CallWithoutArguments(viaForwarder), kGlesCmIdBase + place);
    }
}

TEST_F(ClForward, ImportsResolveToTheCmFunction) {
    const std::vector<TImported> imported = Imported();
    // A name absent from the import list would otherwise just go untested, as the loop visits only
    // what was imported.
    ASSERT_EQ(imported.size(), List.Names.size());
    for (const TImported& import : imported) {
        SCOPED_TRACE(import.Name);
        // The address comes from the import slot the loader filled at program start, not from a
        // lookup made by the test, so this covers the way a linked application reaches the
        // functions.
        EXPECT_EQ(import.Address, Proc(Cm, import.Name));
        EXPECT_EQ(CallWithoutArguments(import.Address), kGlesCmIdBase + import.Place);
    }
}
