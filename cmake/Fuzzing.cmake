# libFuzzer targets: with BRISQUEL_FUZZ (clang only) every library is built for coverage-guided
# fuzzing with AddressSanitizer and UndefinedBehaviorSanitizer, and fuzz/ adds one program per
# reader of outside data.
option(BRISQUEL_FUZZ "Build the libFuzzer targets (clang, Qt-free core only)" OFF)
if(BRISQUEL_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "BRISQUEL_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
        -fsanitize-coverage-ignorelist=${PROJECT_SOURCE_DIR}/fuzz/coverage_ignore.txt
        -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=address,undefined)
endif()
