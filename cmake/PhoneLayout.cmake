# build/phone: the libraries a phone with the shim installed has, under the names a
# GL program loads: the shim as libEGL.dll, the forwarder as libgles_cl.dll, and the
# GL driver beside them. Included after the deliverables and gldriver are defined.
#
# Defines the targets qx_phone_libegl and qx_phone_libgles_cl: import libraries of
# libEGL.dll and libgles_cl.dll, for programs that link as a phone's GL program
# does; linking one also builds the layout.
set(QX_PHONE_DIR ${CMAKE_BINARY_DIR}/phone)
set(QX_PHONE_LIB_DIR ${CMAKE_BINARY_DIR}/phone-lib)

set(phone_commands)
set(phone_targets)
function(qx_phone_copy target name)
    set(phone_commands ${phone_commands} COMMAND ${CMAKE_COMMAND} -E copy_if_different
        $<TARGET_FILE:${target}> ${QX_PHONE_DIR}/${name} PARENT_SCOPE)
    set(phone_targets ${phone_targets} ${target} PARENT_SCOPE)
endfunction()

qx_phone_copy(eglshim libEGL.dll)
qx_phone_copy(clforward libgles_cl.dll)
qx_phone_copy(gldriver_egl eglshim_org.dll)
# The GLES libraries join when their targets exist.
if(TARGET gldriver_gles_cm)
    qx_phone_copy(gldriver_gles_cm libgles_cm.dll)
endif()
if(TARGET gldriver_gles2)
    qx_phone_copy(gldriver_gles2 libGLESv2.dll)
endif()

add_custom_target(phone ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QX_PHONE_DIR}
    ${phone_commands}
    COMMENT "Phone layout in ${QX_PHONE_DIR}"
    VERBATIM)
add_dependencies(phone ${phone_targets})

# The import library of a deliverable under its phone name, from its module definition.
function(qx_phone_import_library target def name)
    set(lib ${QX_PHONE_LIB_DIR}/lib${name}.a)
    # On 32-bit the library keeps the callers' decorated symbols (DecoratedImports.cmake).
    set(command ${CMAKE_DLLTOOL} -d ${def} -D ${name}.dll -l ${lib})
    qx_decorated_import_library(${target} NAME ${name}.dll OUT ${lib})
    if(${target}_decorated_command)
        set(command ${${target}_decorated_command})
    endif()
    add_custom_command(OUTPUT ${lib}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${QX_PHONE_LIB_DIR}
        COMMAND ${command}
        DEPENDS ${target} ${def}
        COMMENT "Import library of ${name}.dll"
        VERBATIM)
    add_custom_target(qx_phone_${name}_implib DEPENDS ${lib})
    string(TOLOWER ${name} lower)
    add_library(qx_phone_${lower} INTERFACE)
    target_link_libraries(qx_phone_${lower} INTERFACE ${lib})
    add_dependencies(qx_phone_${lower} qx_phone_${name}_implib phone)
endfunction()

qx_phone_import_library(eglshim ${CMAKE_BINARY_DIR}/shim/eglshim.def libEGL)
qx_phone_import_library(clforward ${CMAKE_BINARY_DIR}/forwarder/clforward.def libgles_cl)
