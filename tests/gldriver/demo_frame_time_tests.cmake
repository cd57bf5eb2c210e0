# The demo GL program started from the phone layout (the shim as libEGL.dll over the GL
# driver), paced to a frame time of its own.
qx_wine_path(demo_win ${QX_PHONE_DIR}/gldemo.exe)
string(REPLACE "\\" "\\\\" demo_win "${demo_win}")
# Also used by the end-to-end tests, which start the demo after the configurator.
add_library(gldemo_runner STATIC ${CMAKE_CURRENT_LIST_DIR}/demo_runner.cpp)
qx_test_code(gldemo_runner)
target_include_directories(gldemo_runner PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(gldemo_runner PUBLIC gldemo_stats qx_process_start)
add_wine_gtest(demo_frame_time_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/demo_frame_time_test.cpp
    LIBS gldemo_runner shim_test_support
    LOCKS registry display
    DEPENDS gldemo)
target_compile_definitions(demo_frame_time_test PRIVATE "QX_GLDEMO_W=L\"${demo_win}\"")
