# The exit status with which a test that finds no display, compositor or browser to run on ends;
# CTest reports it as skipped rather than passed.
set(BRISQUEL_SKIP_STATUS 77)

# The tests of the Qt-free core (those that link neither Qt nor X11) are built and registered
# unless this is off: the test run runs them from the sanitizer build and leaves them out of the
# plain one.
option(BRISQUEL_CORE_TESTS "Build the tests of the Qt-free core" ON)

# Sets OUT to TRUE when one of the libraries, or a library they link, is Qt's or X11's.
function(brisquel_links_desktop out)
    set(queue ${ARGN})
    set(seen)
    while(queue)
        list(POP_FRONT queue library)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" library "${library}")
        if(library IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${library})
        if(library MATCHES "^(Qt6?::|X11::)")
            set(${out} TRUE PARENT_SCOPE)
            return()
        endif()
        if(TARGET ${library})
            get_target_property(aliased ${library} ALIASED_TARGET)
            if(aliased)
                list(APPEND queue ${aliased})
                continue()
            endif()
            foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
                get_target_property(links ${library} ${property})
                if(links)
                    list(APPEND queue ${links})
                endif()
            endforeach()
        endif()
    endwhile()
    set(${out} FALSE PARENT_SCOPE)
endfunction()

# brisquel_add_test(NAME name LABELS unit ... SOURCES a.cpp ... LIBS lib ... [NEEDS_DISPLAY]
#                   [QT_MAIN])
# One test executable per unit, registered with CTest under its labels. With NEEDS_DISPLAY the
# program runs only on an X display and is skipped without one; it then has the test run's X
# display to itself while the tests with displays of their own run beside it. With QT_MAIN it
# runs in a Qt application on the offscreen platform.
function(brisquel_add_test)
    cmake_parse_arguments(T "NEEDS_DISPLAY;QT_MAIN" "NAME" "LABELS;SOURCES;LIBS" ${ARGN})
    set(registered TRUE)
    if(NOT BRISQUEL_CORE_TESTS AND NOT T_NEEDS_DISPLAY)
        brisquel_links_desktop(registered ${T_LIBS})
    endif()
    if(NOT registered)
        # A test of the Qt-free core where those are left out: defined, so the folder's further
        # settings for it still apply, but neither built by default nor registered.
        add_executable(${T_NAME} EXCLUDE_FROM_ALL ${T_SOURCES})
    else()
        add_executable(${T_NAME} ${T_SOURCES})
    endif()
    set(main GTest::gtest_main)
    if(T_NEEDS_DISPLAY)
        set(main brisquel_display_test_main)
    elseif(T_QT_MAIN)
        set(main brisquel_qt_test_main)
    endif()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock ${main})
    if(NOT registered)
        return()
    endif()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    if(WIN32)
        # The Windows build's tests, which run through Wine here.
        list(APPEND T_LABELS windows)
        list(REMOVE_DUPLICATES T_LABELS)
    endif()
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}"
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        ENVIRONMENT "BRISQUEL_TEST_ARTIFACTS=${PROJECT_BINARY_DIR}/test-artifacts")
    if(T_NEEDS_DISPLAY)
        set_tests_properties(${T_NAME} PROPERTIES SKIP_RETURN_CODE ${BRISQUEL_SKIP_STATUS}
            RESOURCE_LOCK x_display)
    endif()
endfunction()

# brisquel_add_test_subset(NAME name PROGRAM test-program FILTER gtest-filter LABELS tsan ...)
# Some cases of a test program registered once more under their own name and labels, when the
# program's test is registered in this build. The program is named as a required file so the
# build scripts can tell which program a subset needs before it is built.
function(brisquel_add_test_subset)
    cmake_parse_arguments(T "" "NAME;PROGRAM;FILTER" "LABELS" ${ARGN})
    if(NOT TEST ${T_PROGRAM})
        return()
    endif()
    add_test(NAME ${T_NAME} COMMAND ${T_PROGRAM} --gtest_filter=${T_FILTER})
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}"
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        ENVIRONMENT "BRISQUEL_TEST_ARTIFACTS=${PROJECT_BINARY_DIR}/test-artifacts"
        REQUIRED_FILES $<TARGET_FILE:${T_PROGRAM}>)
endfunction()

# brisquel_add_script_test(NAME name SCRIPT file.sh LABELS x11 ... [TIMEOUT seconds]
#                          [SHARED_DISPLAY] ARGS ...)
# A test that bash runs from a script of the current source folder with the given arguments.
# SHARED_DISPLAY: it plays on the test run's X display, which it then has to itself.
function(brisquel_add_script_test)
    cmake_parse_arguments(T "SHARED_DISPLAY" "NAME;SCRIPT;TIMEOUT" "LABELS;ARGS" ${ARGN})
    add_test(NAME ${T_NAME} COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/${T_SCRIPT} ${T_ARGS})
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}"
        SKIP_RETURN_CODE ${BRISQUEL_SKIP_STATUS})
    if(T_TIMEOUT)
        set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT})
    endif()
    if(T_SHARED_DISPLAY)
        set_tests_properties(${T_NAME} PROPERTIES RESOURCE_LOCK x_display)
    endif()
endfunction()
