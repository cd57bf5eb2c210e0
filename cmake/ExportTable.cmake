# Export tables kept as one checked-in text file per library: one name a line,
# "#" starts a comment, a name followed by "own" is implemented by the library,
# every other name forwards to the same name in another library.
#
# Included: defines qx_read_export_list(), qx_write_export_macros() and
# qx_export_definition().
# Run with cmake -P (LIST, DEF, LIBRARY, FORWARD_TO): writes the module definition.

# Names (sorted in byte order, as the PE export table wants them) and the own ones.
function(qx_read_export_list list_file out_names out_own)
    file(STRINGS ${list_file} lines)
    set(names)
    set(own)
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "#.*" "" line "${line}")
        string(STRIP "${line}" line)
        if(line STREQUAL "")
            continue()
        endif()
        if(line MATCHES "^([A-Za-z_][A-Za-z0-9_]*)([ \t]+own)?$")
            list(APPEND names ${CMAKE_MATCH_1})
            if(CMAKE_MATCH_2)
                list(APPEND own ${CMAKE_MATCH_1})
            endif()
        else()
            message(FATAL_ERROR "${list_file}: cannot read line '${line}'")
        endif()
    endforeach()
    list(SORT names COMPARE STRING CASE SENSITIVE)
    list(LENGTH names count)
    list(REMOVE_DUPLICATES names)
    list(LENGTH names unique)
    if(NOT count EQUAL unique)
        message(FATAL_ERROR "${list_file}: a name is listed twice")
    endif()
    set(${out_names} ${names} PARENT_SCOPE)
    set(${out_own} ${own} PARENT_SCOPE)
endfunction()

# Writes out a C++ include with one "macro(name, place)" line per listed name not in
# skip; place is the name's 1-based place in byte order, that is its ordinal.
function(qx_write_export_macros out list_file macro skip)
    qx_read_export_list(${list_file} names own)
    set(text "// Generated from ${list_file}.\n")
    set(place 0)
    foreach(name IN LISTS names)
        math(EXPR place "${place} + 1")
        if(NOT name IN_LIST skip)
            string(APPEND text "${macro}(${name}, ${place})\n")
        endif()
    endforeach()
    file(CONFIGURE OUTPUT ${out} CONTENT "${text}" @ONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
endfunction()

# Adds to target the module definition built from list_file; forwarders point at forward_to.
# An optional fourth argument names the library when it is not the target's name.
function(qx_export_definition target list_file forward_to)
    get_filename_component(list_file ${list_file} ABSOLUTE)
    set(library ${target})
    if(ARGC GREATER 3)
        set(library ${ARGV3})
    endif()
    set(def ${CMAKE_CURRENT_BINARY_DIR}/${target}.def)
    add_custom_command(OUTPUT ${def}
        COMMAND ${CMAKE_COMMAND} -DLIST=${list_file} -DDEF=${def} -DLIBRARY=${library}.dll
                -DFORWARD_TO=${forward_to} -P ${CMAKE_SOURCE_DIR}/cmake/ExportTable.cmake
        DEPENDS ${list_file} ${CMAKE_SOURCE_DIR}/cmake/ExportTable.cmake
        COMMENT "Module definition of ${library}.dll"
        VERBATIM)
    target_sources(${target} PRIVATE ${def})
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    cmake_minimum_required(VERSION 3.20)
    qx_read_export_list(${LIST} names own)
    set(text "LIBRARY \"${LIBRARY}\"\nEXPORTS\n")
    set(ordinal 0)
    foreach(name IN LISTS names)
        math(EXPR ordinal "${ordinal} + 1")
        if(name IN_LIST own)
            string(APPEND text "    ${name} @${ordinal}\n")
        else()
            string(APPEND text "    ${name} = ${FORWARD_TO}.${name} @${ordinal}\n")
        endif()
    endforeach()
    file(WRITE ${DEF} "${text}")
endif()
