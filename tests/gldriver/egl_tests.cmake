# EGL through libEGL.dll, that is the shim in front of the GL driver, as a phone's GL
# program links and loads it. The programs run with build/phone as their DLL folder.
add_library(egl_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/egl_support.cpp)
qx_test_code(egl_test_support)
target_include_directories(egl_test_support PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(egl_test_support PUBLIC qx_phone_libegl opengl32 gdi32 user32
    GTest::gtest)

foreach(program egl_errors egl_configs egl_modes egl_render)
    add_wine_gtest(${program}_test
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/${program}_test.cpp
        LIBS egl_test_support shim_test_support
        LOCKS registry display
        DLL_DIR ${QX_PHONE_DIR})
endforeach()
target_compile_definitions(egl_render_test PRIVATE QX_TEST_DIR_W=L"Z:${QX_TEST_DIR}")
