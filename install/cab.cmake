# dist/quessor.cab: the CAB that the phone's installer opens, made with Debian's gcab
# (stored, not compressed). Its first file is the manifest (.000), then the setup library
# (.999), then the deliverables in falling order of their numbers; each is named in the
# CAB by its number, as the device's installer expects.
find_program(QX_GCAB gcab REQUIRED)

set(QX_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
set(cab_dir ${QX_DIST_DIR}/cab)
set(cab_file ${QX_DIST_DIR}/quessor.cab)
qx_wine_path(manifest_win ${cab_dir}/quessor.000)

add_library(qx_ce_manifest STATIC ce_manifest.cpp)
target_include_directories(qx_ce_manifest PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
add_executable(cabmanifest cabmanifest.cpp)
target_link_libraries(cabmanifest PRIVATE qx_ce_manifest)
set_target_properties(cabmanifest PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

# Number, name on the device, name in the CAB, file.
set(cab_entries
    "4|drvconf.exe|drvconf.004|$<TARGET_FILE:drvconf>"
    "3|qx3dconfhires.gfx|qx3dconf.003|${QX_BIN_DIR}/qx3dconfhires.gfx"
    "2|clforward.dll|clforwar.002|$<TARGET_FILE:clforward>"
    "1|eglshim.dll|eglshim.001|$<TARGET_FILE:eglshim>")
set(manifest_args)
set(copy_commands COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:qxsetup> ${cab_dir}/qxsetup.999)
set(cab_members ${cab_dir}/quessor.000 ${cab_dir}/qxsetup.999)
foreach(entry ${cab_entries})
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 number)
    list(GET fields 1 name)
    list(GET fields 2 member)
    list(GET fields 3 file)
    list(APPEND manifest_args "${number}=${name}")
    list(APPEND copy_commands COMMAND ${CMAKE_COMMAND} -E copy ${file} ${cab_dir}/${member})
    list(APPEND cab_members ${cab_dir}/${member})
endforeach()

add_custom_command(OUTPUT ${cab_file}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${cab_dir}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${cab_dir}
    ${copy_commands}
    COMMAND cabmanifest ${manifest_win} ${manifest_args}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${cab_file}
    COMMAND ${QX_GCAB} --create --nopath ${cab_file} ${cab_members}
    DEPENDS cabmanifest qxsetup eglshim clforward drvconf default_skin
        ${QX_BIN_DIR}/qx3dconfhires.gfx
    COMMENT "Packing ${cab_file}"
    VERBATIM)
add_custom_target(quessor_cab ALL DEPENDS ${cab_file})
