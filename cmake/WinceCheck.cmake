# qx_check_compiles_for_wince(name source...): compiles the sources once more as a Windows
# CE build sees them (_WIN32_WCE and UNDER_CE defined), into objects that nothing links,
# so that the branches only the phone takes are compiled by every build. The headers are
# still the desktop's: what only the CE headers lack or change is not caught here.
function(qx_check_compiles_for_wince name)
    add_library(${name} OBJECT ${ARGN})
    target_compile_definitions(${name} PRIVATE _WIN32_WCE=0x501 UNDER_CE=0x501)
    target_link_libraries(${name} PRIVATE qx_common)
    # Only compiled to be checked: -Og keeps the optimiser's warnings at a fraction of the
    # time of -O3. The CE defines change what windows.h declares: a precompiled header
    # of its own.
    target_compile_options(${name} PRIVATE -Og)
    target_precompile_headers(${name} PRIVATE <windows.h>)
endfunction()
