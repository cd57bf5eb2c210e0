# The Khronos EGL, GLES, GLES2 and KHR headers from Debian (libegl-dev, libgles-dev,
# libgl-dev), copied into the build so that only these folders, not the rest of
# /usr/include, reach the cross compiler.
set(QX_KHRONOS_INCLUDE ${CMAKE_BINARY_DIR}/khronos/include)
foreach(folder EGL GLES GLES2 KHR)
    if(NOT IS_DIRECTORY /usr/include/${folder})
        message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/setup.sh")
    endif()
    file(GLOB headers CONFIGURE_DEPENDS /usr/include/${folder}/*.h)
    file(COPY ${headers} DESTINATION ${QX_KHRONOS_INCLUDE}/${folder})
endforeach()
include_directories(SYSTEM ${QX_KHRONOS_INCLUDE})
