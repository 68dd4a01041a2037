# The Debian package. `make package` runs CPack in the build folder, which installs the build
# under /usr into a staging folder and leaves build/morvo54-converter_<version>_amd64.deb. The
# package holds what `cmake --install` puts in place: both programs, the menu entry, the
# software-centre entry and the icons (resources/), and from here the manual pages and the two
# documents Debian asks of every package.
include(GNUInstallDirs)

set(MORVO_PACKAGE morvo54-converter)
set(MORVO_PACKAGE_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/${MORVO_PACKAGE})

# Gzips FILE into FILE.gz as Debian keeps manual pages and changelogs: best compression, and no
# name or time in the gzip header, so the same sources always give the same package.
function(morvo_gzip file)
  add_custom_command(OUTPUT ${file}.gz
                     COMMAND gzip -9nkf ${file}
                     DEPENDS ${file}
                     VERBATIM)
endfunction()

# ---- Manual pages: the version filled in, then gzipped --------------------------------------
set(man_pages)
foreach(page morvo54-converter.1 morvo54-cli.1)
  configure_file(${CMAKE_SOURCE_DIR}/man/${page}.in ${CMAKE_BINARY_DIR}/man/${page} @ONLY)
  morvo_gzip(${CMAKE_BINARY_DIR}/man/${page})
  list(APPEND man_pages ${CMAKE_BINARY_DIR}/man/${page}.gz)
endforeach()

# ---- The package's copyright and changelog ---------------------------------------------------
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/packaging/changelog COPYONLY)
morvo_gzip(${CMAKE_BINARY_DIR}/packaging/changelog)

add_custom_target(morvo_package_documents ALL
                  DEPENDS ${man_pages} ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${MORVO_PACKAGE_DOCDIR})

# ---- CPack -----------------------------------------------------------------------------------
# Folders made by the staging install are 0755 whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${MORVO_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)   # morvo54-converter_<version>_<architecture>.deb
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Morvo54 converter developers <developers@morvo54.example>")
# The first line is the package's summary, the rest its description (at most 80 columns each).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"convert Morvo 51, 52 or 53 configuration files to the Morvo54 layout
A small desktop window converts a Morvo configuration file from its version
51, 52 or 53 layout to the version 54 layout: press Convert, pick the old
file, and the new Morvo54.ini is written beside it and shown in the window.
File managers offer the window in their Open With menu for the old files.

The command-line tool morvo54-cli does the same conversion for many files at
once, or on a machine without a desktop such as a dedicated game server.")
# Dependencies are what the programs link to, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The control files (md5sums) are 0644 as Debian asks, not as the umask makes them.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
