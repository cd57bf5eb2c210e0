# The two GLES libraries on the desktop's real GL, under the private Xvfb: their
# conversions and texture formats alone, their export tables, and programs drawing
# through them (the libraries' own tests make a WGL context directly; the Common-Lite
# program goes through EGL and the forwarder). Programs that load the driver run with
# build/phone as their DLL folder.
set(here ${CMAKE_CURRENT_LIST_DIR})

add_library(gles_test_window STATIC ${here}/gles_test_window.cpp ${here}/guarded_bytes.cpp)
qx_test_code(gles_test_window)
target_include_directories(gles_test_window PUBLIC ${here})
target_link_libraries(gles_test_window PUBLIC opengl32 gdi32 user32)

add_wine_gtest(gles_conversion_test SOURCES ${here}/gles_conversion_test.cpp
    LIBS gldriver_gles_cm_core)
add_wine_gtest(gles_texture_formats_test SOURCES ${here}/gles_texture_formats_test.cpp
    LIBS gldriver_gles_cm_core)

add_wine_gtest(gles_exports_test SOURCES ${here}/gles_exports_test.cpp LIBS qx_pe_image
    DEPENDS gldriver_gles_cm gldriver_gles2)
target_compile_definitions(gles_exports_test PRIVATE
    QX_GLES_CM_DLL_W=L"Z:${CMAKE_BINARY_DIR}/gldriver/libgles_cm.dll"
    QX_GLES2_DLL_W=L"Z:${CMAKE_BINARY_DIR}/gldriver/libGLESv2.dll"
    QX_FORWARDER_EXPORTS_W=L"Z:${CMAKE_SOURCE_DIR}/forwarder/exports.txt")

add_wine_gtest(es2_context_registry_test SOURCES ${here}/es2_context_registry_test.cpp
    LIBS qx_gl_common gles_test_window
    LOCKS display)

add_wine_gtest(gles_cm_render_test SOURCES ${here}/gles_cm_render_test.cpp
    LIBS gldriver_gles_cm gles_test_window
    LOCKS display
    DEPENDS phone
    DLL_DIR ${QX_PHONE_DIR})
add_wine_gtest(gles_cm_framebuffer_test SOURCES ${here}/gles_cm_framebuffer_test.cpp
    LIBS gldriver_gles_cm egl_test_support shim_test_support
    LOCKS registry display
    DEPENDS phone
    DLL_DIR ${QX_PHONE_DIR})
add_wine_gtest(gles_cm_points_test SOURCES ${here}/gles_cm_points_test.cpp
    LIBS gldriver_gles_cm gles_test_window
    LOCKS display
    DEPENDS phone
    DLL_DIR ${QX_PHONE_DIR})
add_wine_gtest(gles_cm_texture_test SOURCES ${here}/gles_cm_texture_test.cpp
    LIBS gldriver_gles_cm gles_test_window
    LOCKS display
    DEPENDS phone
    DLL_DIR ${QX_PHONE_DIR})
add_wine_gtest(es2_render_test SOURCES ${here}/es2_render_test.cpp
    LIBS gldriver_gles2 gles_test_window
    LOCKS display
    DEPENDS phone
    DLL_DIR ${QX_PHONE_DIR})

# The Common-Lite program links against libgles_cl.dll alone, as a program built
# against the profile's library.
add_wine_gtest(cl_program_test SOURCES ${here}/cl_program_test.cpp
    LIBS qx_phone_libgles_cl shim_test_support qx_pe_image
    LOCKS registry display
    DEPENDS phone
    DLL_DIR ${QX_PHONE_DIR})
