# Precompiled headers shared across targets. Parsing windows.h is half the compile time of
# a typical source here, and GoogleTest's headers more than that of a test; a GCC
# precompiled header serves only sources compiled with the same options, so each set of
# compile options has one owner that precompiles, and every other C++ target of the tree
# with the same options uses the owner's header.
#
# Included at the end of the top-level CMakeLists.txt: defines qx_share_headers().

# Every target defined in dir and below it.
function(qx_targets_below dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        qx_targets_below(${sub} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(qx_own_compile_options target out)
    get_target_property(options ${target} COMPILE_OPTIONS)
    if(NOT options)
        set(options "")
    endif()
    set(${out} "${options}" PARENT_SCOPE)
endfunction()

# qx_share_headers(owner...): each owner has its precompiled header already; the targets
# of the tree's own folders (GoogleTest's are not) whose own compile options equal an
# owner's use its header. GCC checks each use (-Winvalid-pch, an error under -Werror): a
# source that a header does not fit fails to build instead of compiling slowly.
function(qx_share_headers)
    qx_targets_below(${CMAKE_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(sources ${target} SOURCES)
        get_target_property(own ${target} PRECOMPILE_HEADERS)
        get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
        get_target_property(dir ${target} SOURCE_DIR)
        string(FIND "${dir}/" "${CMAKE_SOURCE_DIR}/" in_tree)
        if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$"
           OR NOT sources MATCHES "\\.cpp(;|$)" OR own OR reused OR NOT in_tree EQUAL 0)
            continue()
        endif()
        qx_own_compile_options(${target} options)
        foreach(owner IN LISTS ARGN)
            qx_own_compile_options(${owner} owner_options)
            if(NOT target STREQUAL owner AND "${options}" STREQUAL "${owner_options}")
                target_precompile_headers(${target} REUSE_FROM ${owner})
                break()
            endif()
        endforeach()
    endforeach()
endfunction()
