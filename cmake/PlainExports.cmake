# On 32-bit Windows __stdcall decorates names (eglGetDisplay@4). The phone's libraries
# export plain names, so every DLL of ours must too: the export table gets the plain
# name, the import library keeps the decorated symbol that callers compiled with the
# same declaration look for. A module definition that lists plain names binds them to
# the decorated code without a warning.
function(qx_plain_exports target)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        target_link_options(${target} PRIVATE -Wl,--kill-at -Wl,--enable-stdcall-fixup)
        qx_decorated_import_library(${target})
    endif()
endfunction()

