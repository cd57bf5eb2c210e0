# On 32-bit Windows __stdcall decorates names (eglGetDisplay@4). The phone's libraries
# export plain names, so every DLL of ours must too: the export table gets the plain
# name, the import library keeps the decorated symbol that callers compiled with the
# same declaration look for. A module definition that lists plain names binds them to
# the decorated code without a warning.
function(qx_plain_exports target)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        target_link_options(${target} PRIVATE -Wl,--kill-at -Wl,--enable-stdcall-fixup)
    endif()
endfunction()

# The import libraries made from those module definitions hold the plain symbols, while a
# program compiled with the Khronos headers looks for the decorated ones. A GL program
# linked against the phone's libraries needs the two matched; fuzzy linking does that
# for every 32-bit link, as it would for a program built against the vendor's libraries.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    add_link_options(-Wl,--enable-stdcall-fixup)
endif()
