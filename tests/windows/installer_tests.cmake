# The installer and the portable zip made from this build, installed, run and uninstalled under
# Wine in a prefix and on an X server of the test's own. Included from this folder's
# CMakeLists.txt. The test runs on the build machine, not through Wine's program launcher.
if(NOT TARGET brisquel OR NOT TARGET brisquel-practice OR NOT CMAKE_HOST_UNIX)
    return()
endif()
find_program(BRISQUEL_MAKENSIS makensis)
if(NOT BRISQUEL_MAKENSIS)
    return()
endif()
add_test(NAME windows_installer_tests
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/installer_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(windows_installer_tests PROPERTIES LABELS windows TIMEOUT 300 RUN_SERIAL ON)
