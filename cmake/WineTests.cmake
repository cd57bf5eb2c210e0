# GoogleTest from Debian's sources, built with the cross toolchain, and the
# helper that turns a test program into ctest cases run through Wine.
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Test programs are built for a quick build, not for speed: most of a test's compile time
# is the code of GoogleTest's macros, which -Og makes in half the time of -O3. The
# libraries under test keep the build type's flags.
set(QX_TEST_FLAGS -Og)
target_compile_options(gtest PRIVATE ${QX_TEST_FLAGS})

# Code only the tests run: built with QX_TEST_FLAGS, it takes GoogleTest and windows.h
# from the precompiled header of qx_test_main (tests/harness, SharedHeaders.cmake), and
# so GoogleTest's compile definitions too.
function(qx_test_code target)
    target_compile_options(${target} PRIVATE ${QX_TEST_FLAGS})
    target_link_libraries(${target} PRIVATE GTest::gtest)
endfunction()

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

# What wine-run may take after a program's time is up: ending what is left of it (5 s),
# emptying its screen (3 s) and passing on its output.
set(QX_TIMEOUT_MARGIN 20)

# add_wine_gtest(NAME SOURCES ... [LIBS ...] [LOCKS ...] [TIMEOUT s] [DEPENDS targets]
#                [DLL_DIR dir] [APART case ...] [PROPERTIES name value ...])
# The program is one ctest test of its own name: all its cases run in one Wine process,
# and a failure names its cases in the output. QX_GTEST_FILTER=Suite.Case chooses cases
# (scripts/wine-run). APART names cases that each need a process of their own: each runs
# as a test NAME.CASE while no other test runs. Those are the cases that draw on desktops
# of another size or depth than the phone's 480x800 (Wine keeps one screen per process
# and writes the last screen set up into the prefix's registry, where the other programs
# read theirs), and those that need a fresh process.
# LOCKS names shared state (for example "registry") that programs must not use at the
# same time. "display" is for programs that open windows, send input or draw with GDI:
# they run on a display and a Wine desktop of their own (scripts/wine-run), and the
# others fail if they bring a desktop up.
# DLL_DIR puts the program in a folder of its own and runs it with dir, not the
# deliverables' folder, on its DLL path: its libraries come from there and nowhere else
# of the build. PROPERTIES go to the test as they are.
# TIMEOUT (60 s unless given; several times what the program takes on a busy machine) is
# the time wine-run gives the program: one still running then is a hang, ended with what
# it started and reported as such. ctest's own limit comes a little later, for wine-run.
function(add_wine_gtest name)
    cmake_parse_arguments(T "" "TIMEOUT;DLL_DIR" "SOURCES;LIBS;LOCKS;DEPENDS;APART;PROPERTIES"
        ${ARGN})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 60)
    endif()
    math(EXPR ctest_timeout "${T_TIMEOUT} + ${QX_TIMEOUT_MARGIN}")
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} qx_test_main)
    qx_test_code(${name})
    if(T_DEPENDS)
        add_dependencies(${name} ${T_DEPENDS})
    endif()
    if(T_DLL_DIR)
        qx_wine_path(dll_dir ${T_DLL_DIR})
        set_target_properties(${name} PROPERTIES
            RUNTIME_OUTPUT_DIRECTORY ${QX_TEST_DIR}/${name}
            CROSSCOMPILING_EMULATOR "/usr/bin/env;BUILD_DIR=${CMAKE_BINARY_DIR};WINEPATH=${dll_dir};${CMAKE_SOURCE_DIR}/scripts/wine-run")
    endif()
    set(env QX_GTEST=1 QX_TIMEOUT=${T_TIMEOUT})
    set(locks ${T_LOCKS})
    if("display" IN_LIST locks)
        list(APPEND env QX_DISPLAY_PROGRAM=1)
        list(REMOVE_ITEM locks display)
    else()
        list(APPEND env QX_NO_DESKTOP=1)
    endif()
    set(tests ${name})
    if(T_APART)
        # One process of the program at a time: they share the program's desktop.
        list(APPEND locks ${name})
        string(REPLACE ";" ":" apart "${T_APART}")
        add_test(NAME ${name} COMMAND ${name} --gtest_filter=-${apart})
        foreach(case ${T_APART})
            add_test(NAME ${name}.${case} COMMAND ${name} --gtest_filter=${case})
            set_tests_properties(${name}.${case} PROPERTIES RUN_SERIAL TRUE)
            list(APPEND tests ${name}.${case})
        endforeach()
    else()
        add_test(NAME ${name} COMMAND ${name})
    endif()
    set_tests_properties(${tests} PROPERTIES TIMEOUT ${ctest_timeout} ENVIRONMENT "${env}"
        LABELS gtest)
    if(locks)
        set_tests_properties(${tests} PROPERTIES RESOURCE_LOCK "${locks}")
    endif()
    if(T_PROPERTIES)
        set_tests_properties(${tests} PROPERTIES ${T_PROPERTIES})
    endif()
endfunction()
