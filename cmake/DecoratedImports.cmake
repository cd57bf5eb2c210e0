# 32-bit import libraries that callers compiled with the Khronos headers can link.
#
# On 32-bit Windows EGLAPIENTRY and GL_APIENTRY are __stdcall: such a caller imports
# __imp__eglGetDisplay@4, while our DLLs export the plain name eglGetDisplay, as the
# phone's libraries do. An import library whose symbols keep the decoration and whose
# import names drop it serves both. The decoration of each Khronos function is the
# compiler's own: a file that takes the address of every declared function is compiled
# once per build folder, and the symbols it needs are read back. The plain symbols stay
# in the library beside the decorated ones.
#
# Included: defines qx_khronos_decorations() and qx_decorated_import_library().
# Run with cmake -P (DLL, NAME, OUT, TABLE, OBJDUMP, DLLTOOL): writes OUT, the import
# library of DLL under the name NAME, from the names DLL really exports.

# Writes TABLE: "plain decorated" per Khronos function, for this folder's compiler.
function(qx_khronos_decorations table)
    set(work ${CMAKE_BINARY_DIR}/khronos/decorations)
    file(MAKE_DIRECTORY ${work})
    # GLES 1 and GLES 2 headers declare some names twice: one file each.
    set(groups "EGL/egl.h EGL/eglext.h" "GLES/gl.h GLES/glext.h" "GLES2/gl2.h GLES2/gl2ext.h")
    set(lines)
    set(index 0)
    foreach(group IN LISTS groups)
        separate_arguments(headers UNIX_COMMAND "${group}")
        set(source "#define EGL_EGLEXT_PROTOTYPES\n#define GL_GLEXT_PROTOTYPES\n")
        set(names)
        foreach(header IN LISTS headers)
            string(APPEND source "#include <${header}>\n")
            file(READ ${QX_KHRONOS_INCLUDE}/${header} text)
            string(REGEX MATCHALL "APIENTRY[ \t]+(egl|gl)[A-Z][A-Za-z0-9_]*[ \t]*\\(" found
                   "${text}")
            foreach(match IN LISTS found)
                string(REGEX REPLACE "APIENTRY[ \t]+([A-Za-z0-9_]+).*" "\\1" name "${match}")
                list(APPEND names ${name})
            endforeach()
        endforeach()
        list(REMOVE_DUPLICATES names)
        string(APPEND source "void* const qx_decorations[] = {\n")
        foreach(name IN LISTS names)
            string(APPEND source "    (void*)&${name},\n")
        endforeach()
        string(APPEND source "};\n")
        file(WRITE ${work}/group${index}.c "${source}")
        execute_process(
            COMMAND ${CMAKE_C_COMPILER} -c -w -I${QX_KHRONOS_INCLUDE} group${index}.c
                    -o group${index}.o
            WORKING_DIRECTORY ${work}
            RESULT_VARIABLE failed
            ERROR_VARIABLE errors)
        if(failed)
            message(FATAL_ERROR "Khronos decorations: ${work}/group${index}.c: ${errors}")
        endif()
        execute_process(COMMAND ${CMAKE_NM} -u group${index}.o
                        WORKING_DIRECTORY ${work} OUTPUT_VARIABLE symbols)
        # "U _eglGetDisplay@4", or with __imp_ before it when the headers declare imports.
        string(REGEX MATCHALL "U (__imp_)?_[A-Za-z0-9_]+@[0-9]+" imports "${symbols}")
        foreach(import IN LISTS imports)
            string(REGEX REPLACE "^U (__imp_)?_([A-Za-z0-9_]+)@([0-9]+)$" "\\2 \\2@\\3" line
                   "${import}")
            list(APPEND lines "${line}")
        endforeach()
        math(EXPR index "${index} + 1")
    endforeach()
    list(REMOVE_DUPLICATES lines)
    list(JOIN lines "\n" text)
    file(WRITE ${table} "${text}\n")
endfunction()

# After target links, its import library (or, with NAME, a library at OUT for the same
# exports under another DLL name) is rewritten with decorated symbols. 32-bit only.
function(qx_decorated_import_library target)
    cmake_parse_arguments(arg "" "NAME;OUT" "" ${ARGN})
    if(NOT CMAKE_SIZEOF_VOID_P EQUAL 4)
        return()
    endif()
    set(name $<TARGET_FILE_NAME:${target}>)
    set(out $<TARGET_LINKER_FILE:${target}>)
    if(arg_NAME)
        set(name ${arg_NAME})
        set(out ${arg_OUT})
    endif()
    set(command ${CMAKE_COMMAND} -DDLL=$<TARGET_FILE:${target}> -DNAME=${name} -DOUT=${out}
        -DTABLE=${QX_KHRONOS_DECORATIONS} -DOBJDUMP=${CMAKE_OBJDUMP} -DDLLTOOL=${CMAKE_DLLTOOL}
        -P ${CMAKE_SOURCE_DIR}/cmake/DecoratedImports.cmake)
    if(arg_NAME)
        set(${target}_decorated_command ${command} PARENT_SCOPE)
    else()
        add_custom_command(TARGET ${target} POST_BUILD COMMAND ${command} VERBATIM)
    endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "cannot read the exports of ${DLL}")
    endif()
    # The exported names: "\t[index] name" per line after the name pointer table's heading.
    string(FIND "${dump}" "[Ordinal/Name Pointer] Table" start)
    if(start LESS 0)
        message(FATAL_ERROR "${DLL} exports nothing")
    endif()
    string(SUBSTRING "${dump}" ${start} -1 dump)
    string(REGEX MATCHALL "\n\t\\[ *[0-9]+\\] [A-Za-z_][A-Za-z0-9_]*" rows "${dump}")
    file(STRINGS ${TABLE} table)
    set(decorated)
    foreach(line IN LISTS table)
        string(REPLACE " " ";" pair "${line}")
        list(GET pair 0 plain)
        list(GET pair 1 full)
        set(decorated_${plain} ${full})
    endforeach()
    set(def "LIBRARY \"${NAME}\"\nEXPORTS\n")
    foreach(row IN LISTS rows)
        string(REGEX REPLACE ".* ([A-Za-z_][A-Za-z0-9_]*)$" "\\1" export "${row}")
        # The plain symbol stays too, for callers that declare the name themselves.
        if(DEFINED decorated_${export})
            string(APPEND def "    ${decorated_${export}}\n")
        endif()
        string(APPEND def "    ${export}\n")
    endforeach()
    get_filename_component(dir ${OUT} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(WRITE ${OUT}.def "${def}")
    execute_process(COMMAND ${DLLTOOL} -k -d ${OUT}.def -D ${NAME} -l ${OUT}
                    RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "dlltool could not write ${OUT}")
    endif()
endif()
