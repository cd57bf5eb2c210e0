# The demo GL program started from the phone layout (the shim as libEGL.dll over the GL
# driver), paced to a frame time of its own.
qx_wine_path(demo_win ${QX_PHONE_DIR}/gldemo.exe)
string(REPLACE "\\" "\\\\" demo_win "${demo_win}")
add_wine_gtest(demo_frame_time_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/demo_frame_time_test.cpp
    LIBS gldemo_stats shim_test_support
    LOCKS registry display
    DEPENDS gldemo)
target_compile_definitions(demo_frame_time_test PRIVATE "QX_GLDEMO_W=L\"${demo_win}\"")
