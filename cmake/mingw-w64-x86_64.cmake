# Cross-builds 64-bit Windows programs on Debian with MinGW-w64 (the g++-mingw-w64-x86-64-posix
# compilers: their std::thread and std::mutex need the POSIX-threads runtime).
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MORVO_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${MORVO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MORVO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER  ${MORVO_MINGW_TRIPLET}-windres)

# Headers and libraries come from the MinGW-w64 tree only; build tools from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${MORVO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
