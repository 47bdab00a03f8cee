# Cross-build for 64-bit Windows with MinGW-w64, tests run under Wine.
#
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# The posix-thread variant of the compiler is used: the win32 variant has no
# std::mutex, which GoogleTest needs. Everything is linked -static, so the DLL
# and the test programs import only DLLs that ship with Windows.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PLM_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PLM_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PLM_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PLM_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${PLM_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -static)

# Test programs run under Wine, through run-under-wine beside this file. The
# prefix and the server are the caller's business (scripts/test gives each
# run its own prefix under the build tree).
find_program(PLM_WINE_PROGRAM NAMES wine wine64)
if(PLM_WINE_PROGRAM)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/run-under-wine ${PLM_WINE_PROGRAM})
endif()

# Tests are listed when CTest runs, not at build time: the build itself never
# starts a Windows program, so it needs neither Wine nor a prefix.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
