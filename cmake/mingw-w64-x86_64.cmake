# Cross-compiling the Windows edition with mingw-w64 (64-bit, posix threads). Programs link
# statically, so they import only Windows' own DLLs, and run here through Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(BRISQUEL_MINGW_TRIPLET x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${BRISQUEL_MINGW_TRIPLET}-gcc-posix ${BRISQUEL_MINGW_TRIPLET}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${BRISQUEL_MINGW_TRIPLET}-g++-posix ${BRISQUEL_MINGW_TRIPLET}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${BRISQUEL_MINGW_TRIPLET}-windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${BRISQUEL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Programs made here that the build or the tests run go through Wine.
find_program(BRISQUEL_WINE wine)
if(BRISQUEL_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${BRISQUEL_WINE})
endif()
