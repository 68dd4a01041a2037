# The Windows build (cross-built with cmake/mingw-w64-x86_64.cmake): what it needs before any
# target is made. Its tests run under Wine.

# Each program carries its C++ runtime, so that it imports only the system's own DLLs and runs
# from any folder without DLLs beside it.
add_link_options(-static)
# Release programs carry no symbols: a user downloads them.
add_link_options($<$<CONFIG:Release>:-s>)

# The test programs run under Wine, in the build's own prefix. Their data is named through
# Wine's Z: drive, which shows the whole Linux file system.
set(MORVO_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/wine-run ${MORVO_WINE_PREFIX})
set(MORVO_HOST_DRIVE "Z:")
