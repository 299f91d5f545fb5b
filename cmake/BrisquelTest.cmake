# brisquel_add_test(NAME name LABELS unit ... SOURCES a.cpp ... LIBS lib ...)
# One test executable per unit, registered with CTest under its labels.
function(brisquel_add_test)
    cmake_parse_arguments(T "" "NAME" "LABELS;SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}"
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        ENVIRONMENT "BRISQUEL_TEST_ARTIFACTS=${PROJECT_BINARY_DIR}/test-artifacts")
endfunction()
