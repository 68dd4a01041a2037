# The Windows build's tests: GoogleTest built for Windows, test programs listed and run under Wine.
# Included where the Linux build finds its installed GoogleTest.

# GoogleTest from Debian's googletest sources (which name their targets GTest::gtest and
# GTest::gtest_main, as the Linux build's installed package does).
set(MORVO_GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest's sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${MORVO_GOOGLETEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

include(GoogleTest)
# The test programs are listed when CTest runs, under Wine, not while they are built.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# Wine may take several seconds to start the first program of a run, past GoogleTest's 5 seconds
# for listing a program's tests. A caller's own DISCOVERY_TIMEOUT still wins.
function(gtest_discover_tests target)
  _gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 ${ARGN})
endfunction()
