# The Windows program's main window, started as a user starts it, beside a plain window of
# another program; run through Wine on a private display or on Windows itself. Included from
# this folder's CMakeLists.txt, which makes brisquel_test_window.
if(NOT TARGET brisquel OR NOT TARGET brisquel_test_window)
    return()
endif()
brisquel_add_test(NAME win32_window_tests LABELS windows
    SOURCES win32_window_test.cpp
    LIBS brisquel_test_window brisquel_control brisquel_screen gdi32 user32)
# The test starts a copy of the program that lies beside it.
add_dependencies(win32_window_tests brisquel)
add_custom_command(TARGET win32_window_tests POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:brisquel>
        $<TARGET_FILE_DIR:win32_window_tests>/brisquel.exe
    VERBATIM)
set_tests_properties(win32_window_tests PROPERTIES TIMEOUT 120)
