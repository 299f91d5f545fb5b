# brisquel_wayland_protocols(OUT XML...): the client header (NAME-client-protocol.h) and the
# glue code (NAME-protocol.c) that wayland-scanner makes from each protocol's XML file, in the
# current build folder; OUT lists them, to be added to a library's sources. The caller's folder
# enables C and finds BRISQUEL_WAYLAND_SCANNER.
function(brisquel_wayland_protocols out)
    set(sources)
    foreach(xml IN LISTS ARGN)
        get_filename_component(protocol ${xml} NAME_WE)
        set(header ${CMAKE_CURRENT_BINARY_DIR}/${protocol}-client-protocol.h)
        set(code ${CMAKE_CURRENT_BINARY_DIR}/${protocol}-protocol.c)
        add_custom_command(OUTPUT ${header}
            COMMAND ${BRISQUEL_WAYLAND_SCANNER} client-header ${xml} ${header}
            DEPENDS ${xml} VERBATIM)
        add_custom_command(OUTPUT ${code}
            COMMAND ${BRISQUEL_WAYLAND_SCANNER} private-code ${xml} ${code}
            DEPENDS ${xml} VERBATIM)
        list(APPEND sources ${header} ${code})
    endforeach()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()
