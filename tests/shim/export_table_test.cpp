// The built eglshim.dll against its checked-in export list, and real resolution:
// every forwarded name reaches the vendor double's function of that name, both
// through GetProcAddress and through this program's own imports.
#include "double_log.h"
#include "export_list.h"
#include "import_slots.h"
#include "pe_image.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

// This program imports every name of the shim, as a GL application would; the
// import table slots (QxSlot_ names) hold what the loader resolved.
#define QX_IMPORT(name, place) QX_DECLARE_SLOT(name)
#include "shim_names.inc"
#undef QX_IMPORT

namespace {

std::vector<TImported> Imported() {
    return {
#define QX_IMPORT(name, place) {#name, place, QxSlot_##name},
#include "shim_names.inc"
#undef QX_IMPORT
    };
}

// The export table written out by hand, in byte order (place i + 1 is the ordinal), so
// that a name misspelt or lost in exports.txt cannot pass unnoticed.
const char* const kShimNames[128] = {
    "eglAcquireMutex",
    "eglAlloc",
    "eglAllocExecutable",
    "eglBindAPI",
    "eglBindTexImage",
    "eglChooseConfig",
    "eglClientWaitSyncKHR",
    "eglCopyBuffers",
    "eglCreateContext",
    "eglCreateFenceSyncKHR",
    "eglCreateImageKHR",
    "eglCreatePbufferFromClientBuffer",
    "eglCreatePbufferSurface",
    "eglCreatePixmapSurface",
    "eglCreateSharedImageQUALCOMM",
    "eglCreateWindowSurface",
    "eglDestroyContext",
    "eglDestroyImageKHR",
    "eglDestroySurface",
    "eglDestroySyncKHR",
    "eglFenceKHR",
    "eglFree",
    "eglFreeExecutable",
    "eglGetConfigAttrib",
    "eglGetConfigs",
    "eglGetContext",
    "eglGetContexts",
    "eglGetCurrentContext",
    "eglGetCurrentDisplay",
    "eglGetCurrentSurface",
    "eglGetDisplay",
    "eglGetDisplays",
    "eglGetError",
    "eglGetExecutableData",
    "eglGetExecutableSize",
    "eglGetImagesKHR",
    "eglGetProcAddress",
    "eglGetSurfaces",
    "eglGetSyncAttribKHR",
    "eglICacheFlush",
    "eglInitialize",
    "eglIsVGImageInUse",
    "eglLockSurface",
    "eglLockSurfaceKHR",
    "eglMakeCurrent",
    "eglQueryAPI",
    "eglQueryContext",
    "eglQueryDisplay",
    "eglQueryImageKHR",
    "eglQueryString",
    "eglQuerySurface",
    "eglRealloc",
    "eglReleaseMutex",
    "eglReleaseSurface",
    "eglReleaseTexImage",
    "eglReleaseThread",
    "eglSetContext",
    "eglSignalSyncKHR",
    "eglSurfaceAttrib",
    "eglSwapBuffers",
    "eglSwapInterval",
    "eglTerminate",
    "eglUnlockSurfaceKHR",
    "eglWaitClient",
    "eglWaitGL",
    "eglWaitNative",
    "qeglDrvAPI_eglBindAPI",
    "qeglDrvAPI_eglBindTexImage",
    "qeglDrvAPI_eglChooseConfig",
    "qeglDrvAPI_eglClientWaitSyncKHR",
    "qeglDrvAPI_eglCopyBuffers",
    "qeglDrvAPI_eglCreateCommandListSurface",
    "qeglDrvAPI_eglCreateContext",
    "qeglDrvAPI_eglCreateFenceSyncKHR",
    "qeglDrvAPI_eglCreateImageKHR",
    "qeglDrvAPI_eglCreatePbufferFromClientBuffer",
    "qeglDrvAPI_eglCreatePbufferSurface",
    "qeglDrvAPI_eglCreatePixmapSurface",
    "qeglDrvAPI_eglCreateSharedImageQUALCOMM",
    "qeglDrvAPI_eglCreateUserMemorySurfaceHG",
    "qeglDrvAPI_eglCreateWindowSurface",
    "qeglDrvAPI_eglDestroyContext",
    "qeglDrvAPI_eglDestroyImageKHR",
    "qeglDrvAPI_eglDestroySurface",
    "qeglDrvAPI_eglDestroySyncKHR",
    "qeglDrvAPI_eglDrawCLSurface",
    "qeglDrvAPI_eglFenceKHR",
    "qeglDrvAPI_eglGetColorBufferQUALCOMM",
    "qeglDrvAPI_eglGetConfigAttrib",
    "qeglDrvAPI_eglGetConfigs",
    "qeglDrvAPI_eglGetContexts",
    "qeglDrvAPI_eglGetCurrentContext",
    "qeglDrvAPI_eglGetCurrentDisplay",
    "qeglDrvAPI_eglGetCurrentSurface",
    "qeglDrvAPI_eglGetDisplay",
    "qeglDrvAPI_eglGetDisplays",
    "qeglDrvAPI_eglGetError",
    "qeglDrvAPI_eglGetImagesKHR",
    "qeglDrvAPI_eglGetProcAddress",
    "qeglDrvAPI_eglGetSurfaceScaleCapsQUALCOMM",
    "qeglDrvAPI_eglGetSurfaceScaleQUALCOMM",
    "qeglDrvAPI_eglGetSurfaces",
    "qeglDrvAPI_eglGetSyncAttribKHR",
    "qeglDrvAPI_eglInitialize",
    "qeglDrvAPI_eglLockSurfaceKHR",
    "qeglDrvAPI_eglMakeCurrent",
    "qeglDrvAPI_eglQueryAPI",
    "qeglDrvAPI_eglQueryContext",
    "qeglDrvAPI_eglQueryDisplay",
    "qeglDrvAPI_eglQueryImageKHR",
    "qeglDrvAPI_eglQueryString",
    "qeglDrvAPI_eglQuerySurface",
    "qeglDrvAPI_eglReleaseSurfaceRef",
    "qeglDrvAPI_eglReleaseTexImage",
    "qeglDrvAPI_eglReleaseThread",
    "qeglDrvAPI_eglSetSurfaceScaleQUALCOMM",
    "qeglDrvAPI_eglSignalSyncKHR",
    "qeglDrvAPI_eglSurfaceAttrib",
    "qeglDrvAPI_eglSurfaceScaleEnableQUALCOMM",
    "qeglDrvAPI_eglSwapBuffers",
    "qeglDrvAPI_eglSwapInterval",
    "qeglDrvAPI_eglTerminate",
    "qeglDrvAPI_eglUnlockSurfaceKHR",
    "qeglDrvAPI_eglUpdateUserMemorySurfacePointerHG",
    "qeglDrvAPI_eglWaitClient",
    "qeglDrvAPI_eglWaitGL",
    "qeglDrvAPI_eglWaitNative",
    "qeglToolsJumpTableSelectTarget",
};

HMODULE ModuleOf(const void* address) {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<LPCWSTR>(address), &module);
    return module;
}

class ShimExports : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(List.Load(QX_SHIM_EXPORTS_W));
        Shim = GetModuleHandleW(L"eglshim.dll");
        Vendor = GetModuleHandleW(L"eglshim_org.dll");
        ASSERT_NE(Shim, nullptr);
        ASSERT_NE(Vendor, nullptr) << "the shim did not load the vendor double";
    }
    TExportList List;
    HMODULE Shim = nullptr;
    HMODULE Vendor = nullptr;
};

} // namespace

TEST_F(ShimExports, BuiltTableHoldsTheNamesWrittenOutHere) {
    EXPECT_STREQ(kShimNames[6 - 1], "eglChooseConfig");
    EXPECT_STREQ(kShimNames[16 - 1], "eglCreateWindowSurface");
    EXPECT_STREQ(kShimNames[19 - 1], "eglDestroySurface");
    EXPECT_STREQ(kShimNames[37 - 1], "eglGetProcAddress");
    EXPECT_STREQ(kShimNames[60 - 1], "eglSwapBuffers");
    EXPECT_STREQ(kShimNames[62 - 1], "eglTerminate");
    const std::vector<std::string> expected(std::begin(kShimNames), std::end(kShimNames));
    EXPECT_EQ(List.Names, expected) << "exports.txt";
    TPeImage image;
    ASSERT_TRUE(image.Load(QX_SHIM_DLL_W));
    ASSERT_EQ(image.Exports().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TPeExport& entry = image.Exports()[i];
        SCOPED_TRACE(expected[i]);
        EXPECT_EQ(entry.Name, expected[i]);
        EXPECT_EQ(entry.Ordinal, i + 1);
        const bool own =
            i + 1 == 6 || i + 1 == 16 || i + 1 == 19 || i + 1 == 37 || i + 1 == 60 || i + 1 == 62;
        EXPECT_EQ(entry.Forwarder, own ? "" : "eglshim_org." + expected[i]);
    }
}

TEST_F(ShimExports, ListHoldsTheNamesAndTheSixOwnOnes) {
    EXPECT_EQ(List.Names.size(), 128u);
    EXPECT_EQ(List.PlaceOf("eglChooseConfig"), 6u);
    EXPECT_EQ(List.PlaceOf("eglCreateWindowSurface"), 16u);
    EXPECT_EQ(List.PlaceOf("eglDestroySurface"), 19u);
    EXPECT_EQ(List.PlaceOf("eglGetProcAddress"), 37u);
    EXPECT_EQ(List.PlaceOf("eglSwapBuffers"), 60u);
    EXPECT_EQ(List.PlaceOf("eglTerminate"), 62u);
    EXPECT_EQ(List.Own, (std::set<std::string>{"eglChooseConfig", "eglCreateWindowSurface",
                                               "eglDestroySurface", "eglGetProcAddress",
                                               "eglSwapBuffers", "eglTerminate"}));
}

// Names, ordinals in byte order from 1, and a forwarder for every name but the own ones.
TEST_F(ShimExports, BuiltTableMatchesTheList) {
    TPeImage image;
    ASSERT_TRUE(image.Load(QX_SHIM_DLL_W));
    EXPECT_EQ(image.DllName(), "eglshim.dll");
    EXPECT_EQ(image.OrdinalBase(), 1u);
    ASSERT_EQ(image.Exports().size(), List.Names.size());
    for (std::size_t i = 0; i < List.Names.size(); ++i) {
        const TPeExport& entry = image.Exports()[i];
        const std::string& name = List.Names[i];
        SCOPED_TRACE(name);
        EXPECT_EQ(entry.Name, name);
        EXPECT_EQ(entry.Ordinal, i + 1);
        if (List.Own.count(name) != 0) {
            EXPECT_EQ(entry.Forwarder, "");
            EXPECT_EQ(image.SectionOf(entry.Rva), ".text");
        } else {
            EXPECT_EQ(entry.Forwarder, "eglshim_org." + name);
        }
    }
}

TEST_F(ShimExports, ForwardedNamesResolveToTheVendorFunction) {
    for (const std::string& name : List.Names) {
        if (List.Own.count(name) != 0) {
            continue;
        }
        SCOPED_TRACE(name);
        void* viaShim = Proc(Shim, name.c_str());
        ASSERT_NE(viaShim, nullptr);
        EXPECT_EQ(viaShim, Proc(Vendor, name.c_str()));
        const unsigned place = List.PlaceOf(name);
        EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(Shim, MAKEINTRESOURCEA(place))), viaShim);
        if (name != "eglWaitClient") { // bound: it answers with its recorded result
            EXPECT_EQ(CallWithoutArguments(viaShim), kVendorEglIdBase + place);
        }
    }
}

// A program calls the functions with their EGL declarations, as __stdcall functions on
// 32-bit, through the shim (forwarded, or the shim's own, which call the vendor's in turn)
// into the double, and each must take the arguments off the stack as the declaration says.
TEST_F(ShimExports, CallsTakeTheirArgumentsOffTheStack) {
    if (sizeof(void*) != 4) {
        GTEST_SKIP() << "only 32-bit calls leave the arguments to the function called";
    }
    const std::pair<const char*, int> calls[] = {{"eglGetDisplay", 1}, {"eglInitialize", 3},
                                                 {"eglGetConfigs", 4}, {"eglGetError", 0},
                                                 {"eglTerminate", 1},  {"eglDestroySurface", 2}};
    for (const auto& [name, words] : calls) {
        SCOPED_TRACE(name);
        void* viaShim = Proc(Shim, name);
        ASSERT_NE(viaShim, nullptr);
        EXPECT_EQ(ArgumentBytesLeft(viaShim, words), 0);
    }
}

TEST_F(ShimExports, OwnFunctionsAreTheShims) {
    for (const std::string& name : List.Own) {
        SCOPED_TRACE(name);
        void* own = Proc(Shim, name.c_str());
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(ModuleOf(own), Shim);
        EXPECT_NE(own, Proc(Vendor, name.c_str()));
        EXPECT_EQ(
            reinterpret_cast<void*>(GetProcAddress(Shim, MAKEINTRESOURCEA(List.PlaceOf(name)))),
            own);
    }
}

TEST_F(ShimExports, ImportsResolveAsTheNamesSay) {
    const std::vector<TImported> imported = Imported();
    ASSERT_EQ(imported.size(), List.Names.size());
    for (const TImported& import : imported) {
        SCOPED_TRACE(import.Name);
        EXPECT_EQ(List.PlaceOf(import.Name), import.Place);
        if (List.Own.count(import.Name) != 0) {
            EXPECT_EQ(import.Address, Proc(Shim, import.Name));
        } else {
            EXPECT_EQ(import.Address, Proc(Vendor, import.Name));
            EXPECT_EQ(ModuleOf(import.Address), Vendor);
        }
    }
}
