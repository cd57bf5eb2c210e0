# GoogleTest from Debian's sources, built with the cross toolchain, and the
# helper that turns a test program into ctest cases run through Wine.
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
include(GoogleTest)

# Windows form of a Linux path (Wine maps / to Z:).
function(qx_wine_path out path)
    string(REPLACE "/" "\\" win "${path}")
    set(${out} "Z:${win}" PARENT_SCOPE)
endfunction()

qx_wine_path(QX_BIN_DIR_WIN ${QX_BIN_DIR})
qx_wine_path(QX_TEST_DIR_WIN ${QX_TEST_DIR})

# Every program this build runs (tests, their discovery, build steps) goes through
# wine-run with this build's own Wine prefix, and finds the deliverables on its DLL
# path, as if they were installed beside the system's.
set(QX_TEST_ENV "WINEPATH=${QX_BIN_DIR_WIN}")
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env BUILD_DIR=${CMAKE_BINARY_DIR}
    QX_ARCH=${CMAKE_SYSTEM_PROCESSOR} ${QX_TEST_ENV}
    ${CMAKE_SOURCE_DIR}/scripts/wine-run)

# A list-valued property for the cases of gtest_discover_tests. It passes through four
# expansions on its way into ctest (here, gtest_discover_tests, its include file, the
# discovery script), each of which halves the backslashes.
function(qx_ctest_list out items)
    string(REPLACE ";" "\\\\\\\\\\\\\\\\;" escaped "${items}")
    set(${out} "${escaped}" PARENT_SCOPE)
endfunction()

# add_wine_gtest(NAME SOURCES ... [LIBS ...] [LOCKS ...] [TIMEOUT s] [DEPENDS targets]
#                [DLL_DIR dir] [OWN_DISPLAY] [PROPERTIES name value ...])
# LOCKS names shared state (for example "registry" or "display") that cases of
# different programs must not use at the same time. Anything that brings up Wine's
# default desktop takes "display": windows, and GDI too, whose first DC starts it.
# DLL_DIR puts the program in a folder of its own and runs it with dir, not the
# deliverables' folder, on its DLL path: its libraries come from there and nowhere else
# of the build. OWN_DISPLAY runs it on with-wine's spare X display, for programs that
# read the screens of desktops of their own. PROPERTIES go to every case as they are.
function(add_wine_gtest name)
    cmake_parse_arguments(T "OWN_DISPLAY" "TIMEOUT;DLL_DIR"
        "SOURCES;LIBS;LOCKS;DEPENDS;PROPERTIES" ${ARGN})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 120)
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
    if(T_DEPENDS)
        add_dependencies(${name} ${T_DEPENDS})
    endif()
    if(T_DLL_DIR)
        qx_wine_path(dll_dir ${T_DLL_DIR})
        set_target_properties(${name} PROPERTIES
            RUNTIME_OUTPUT_DIRECTORY ${QX_TEST_DIR}/${name}
            CROSSCOMPILING_EMULATOR "/usr/bin/env;BUILD_DIR=${CMAKE_BINARY_DIR};WINEPATH=${dll_dir};${CMAKE_SOURCE_DIR}/scripts/wine-run")
    endif()
    # Programs that take the display start and end with the default desktop down; the
    # others must leave it alone (scripts/wine-run).
    if("display" IN_LIST T_LOCKS)
        set(env QX_SETTLE_DESKTOP=1)
    else()
        set(env QX_LEAVE_DESKTOP=1)
    endif()
    if(T_OWN_DISPLAY)
        list(APPEND env QX_OWN_DISPLAY=1)
    endif()
    qx_ctest_list(env "${env}")
    set(props TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${env}")
    if(T_LOCKS)
        qx_ctest_list(locks "${T_LOCKS}")
        list(APPEND props RESOURCE_LOCK "${locks}")
    endif()
    list(APPEND props ${T_PROPERTIES})
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 120
        PROPERTIES ${props})
endfunction()
