# The Debian package that `cpack -G DEB` builds, with what Debian expects of one: a copyright
# file, a changelog, an extended description, stripped programs and a manual page for each
# program. The manual pages are written in scdoc (docs/man/*.scd) and made into roff here.

set(BRISQUEL_PACKAGE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/brisquel)
find_program(GZIP_EXECUTABLE gzip REQUIRED)

# Debian wants the changelog and manual pages compressed at the highest level, without a time
# stamp in the header, so the package is the same each time it is built.
function(brisquel_gzip_file input output)
    add_custom_command(OUTPUT ${output}
        COMMAND ${GZIP_EXECUTABLE} -9nc ${input} > ${output}
        DEPENDS ${input})
endfunction()

set(changelog_gz ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/packaging)
brisquel_gzip_file(${PROJECT_SOURCE_DIR}/packaging/changelog ${changelog_gz})
set(package_files ${changelog_gz})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${changelog_gz}
    DESTINATION ${BRISQUEL_PACKAGE_DOC_DIR})

find_program(SCDOC_EXECUTABLE scdoc)
if(SCDOC_EXECUTABLE)
    # The pages carry the date of the latest changelog entry, not the day they were built.
    execute_process(COMMAND dpkg-parsechangelog -l ${PROJECT_SOURCE_DIR}/packaging/changelog
            -S Timestamp
        OUTPUT_VARIABLE release_time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    set(page_date)
    if(release_time)
        set(page_date SOURCE_DATE_EPOCH=${release_time})
    endif()
    foreach(program brisquel brisquel-practice brisquel-inspect brisquel-cut)
        if(NOT TARGET ${program})
            continue()
        endif()
        set(source ${PROJECT_SOURCE_DIR}/docs/man/${program}.1.scd)
        set(page ${CMAKE_CURRENT_BINARY_DIR}/packaging/${program}.1)
        add_custom_command(OUTPUT ${page}
            COMMAND ${CMAKE_COMMAND} -E env ${page_date} ${SCDOC_EXECUTABLE} < ${source} > ${page}
            DEPENDS ${source} ${PROJECT_SOURCE_DIR}/packaging/changelog
            COMMENT "Manual page of ${program}")
        brisquel_gzip_file(${page} ${page}.gz)
        list(APPEND package_files ${page} ${page}.gz)
        install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    endforeach()
else()
    message(WARNING "scdoc is not installed: the manual pages are not made")
endif()
add_custom_target(brisquel_package_files ALL DEPENDS ${package_files})

set(CPACK_PACKAGE_NAME brisquel)
set(CPACK_PACKAGE_VENDOR "Brisquel developers")
set(CPACK_PACKAGE_CONTACT "Brisquel developers <brisquel@brisquel.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "assistant for a browser card-matching game")
set(CPACK_PACKAGE_DESCRIPTION [=[
Brisquel watches a card-matching game played in a browser window on an X11
desktop. It finds the game's window, reads its pixels, recognises which screen
shows, remembers every card face it has seen, and either points at the best
next card or plays it for you with mouse clicks, whole games unattended if
you like.

The package also holds brisquel-practice, a complete card-matching game whose
screens Brisquel reads, and two tools for fitting Brisquel to another game's
look: brisquel-inspect prints what Brisquel reads in a screenshot, and
brisquel-cut cuts template pictures out of one.]=])
set(CPACK_GENERATOR DEB)
# Under /usr: the menu entry names the program by its full path there (share/).
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# An X11 desktop program: it reads and clicks other programs' windows. The practice game
# inside it is an aid to the assistant, not a game package of its own.
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package carries stripped programs; the debug symbols stay in the build folder.
set(CPACK_STRIP_FILES ON)
include(CPack)
