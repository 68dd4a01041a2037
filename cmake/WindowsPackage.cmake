# The Windows build's resources for the converter and the zip that users download; included after
# every program target is made.

# ---- The converter's resources: MAINICON, the version, the manifest ----------
enable_language(RC)
set(MORVO_RESOURCE_DIR ${CMAKE_BINARY_DIR}/windows-resources)

# The icon is made from the same pictures as the Linux one, so the two never drift apart: the
# sizes for 96, 144 and 192 pixels per inch, of which Windows shows the one for the screen.
set(MORVO_ICON ${MORVO_RESOURCE_DIR}/mainicon.ico)
set(MORVO_ICON_PICTURES ${CMAKE_SOURCE_DIR}/resources/mainicon.xpm ${CMAKE_SOURCE_DIR}/resources/mainicon-48.xpm
                        ${CMAKE_SOURCE_DIR}/resources/mainicon-64.xpm)
add_custom_command(
  OUTPUT ${MORVO_ICON}
  COMMAND ${CMAKE_SOURCE_DIR}/cmake/xpm-to-ico.sh ${MORVO_ICON} ${MORVO_ICON_PICTURES}
  DEPENDS ${MORVO_ICON_PICTURES} ${CMAKE_SOURCE_DIR}/cmake/xpm-to-ico.sh
  COMMENT "Making mainicon.ico from mainicon.xpm in its three sizes"
  VERBATIM)
configure_file(${CMAKE_SOURCE_DIR}/resources/windows/morvo54-converter.rc.in
               ${MORVO_RESOURCE_DIR}/morvo54-converter.rc @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/resources/windows/morvo54-converter.manifest.in
               ${MORVO_RESOURCE_DIR}/morvo54-converter.manifest @ONLY)
set_source_files_properties(${MORVO_RESOURCE_DIR}/morvo54-converter.rc PROPERTIES
  OBJECT_DEPENDS "${MORVO_ICON};${MORVO_RESOURCE_DIR}/morvo54-converter.manifest")
add_library(morvo_windows_resources OBJECT ${MORVO_RESOURCE_DIR}/morvo54-converter.rc)
target_include_directories(morvo_windows_resources PRIVATE ${MORVO_RESOURCE_DIR})

# The window program: no console of its own, and the resources above.
if(TARGET morvo54-converter)
  set_target_properties(morvo54-converter PROPERTIES WIN32_EXECUTABLE ON)
  target_link_libraries(morvo54-converter PRIVATE morvo_windows_resources)
endif()

# The command-line tool's manifest: its Windows versions and long paths.
configure_file(${CMAKE_SOURCE_DIR}/resources/windows/morvo54-cli.rc.in ${MORVO_RESOURCE_DIR}/morvo54-cli.rc @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/resources/windows/morvo54-cli.manifest.in
               ${MORVO_RESOURCE_DIR}/morvo54-cli.manifest @ONLY)
set_source_files_properties(${MORVO_RESOURCE_DIR}/morvo54-cli.rc PROPERTIES
  OBJECT_DEPENDS ${MORVO_RESOURCE_DIR}/morvo54-cli.manifest)
target_sources(morvo54-cli PRIVATE ${MORVO_RESOURCE_DIR}/morvo54-cli.rc)

# ---- morvo54-converter-<version>-windows-x64.zip -----------------------------
# The programs that this build makes (the window programs join once the platform layer runs on
# Windows), a README.txt with Windows' CR LF line ends and the example old file.
set(MORVO_ZIP_PROGRAMS)
set(MORVO_ZIP_PROGRAM_LIST "")
foreach(program_and_text
        "morvo54-converter|the converter's window: press Convert and pick the old file"
        "morvo54-cli|the same conversion on the command line, for many files at once"
        "qovmesg-demo|shows one message dialog of the converter's message component")
  string(REPLACE "|" ";" program_and_text "${program_and_text}")
  list(GET program_and_text 0 program)
  list(GET program_and_text 1 text)
  if(TARGET ${program})
    list(APPEND MORVO_ZIP_PROGRAMS ${program})
    string(LENGTH "${program}.exe" length)
    math(EXPR padding "24 - ${length}")
    string(REPEAT " " ${padding} spaces)
    string(APPEND MORVO_ZIP_PROGRAM_LIST "${program}.exe${spaces}${text}\n")
  endif()
endforeach()
string(STRIP "${MORVO_ZIP_PROGRAM_LIST}" MORVO_ZIP_PROGRAM_LIST)

set(MORVO_ZIP_NAME morvo54-converter-${PROJECT_VERSION}-windows-x64)
set(MORVO_ZIP_STAGE ${CMAKE_BINARY_DIR}/zip/${MORVO_ZIP_NAME})
configure_file(${CMAKE_SOURCE_DIR}/resources/windows/README.txt.in ${CMAKE_BINARY_DIR}/zip/README.txt
               @ONLY NEWLINE_STYLE CRLF)
set(MORVO_ZIP_FILES ${CMAKE_BINARY_DIR}/zip/README.txt ${CMAKE_SOURCE_DIR}/examples/Morvo53.ini)
foreach(program ${MORVO_ZIP_PROGRAMS})
  list(APPEND MORVO_ZIP_FILES $<TARGET_FILE:${program}>)
endforeach()
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/${MORVO_ZIP_NAME}.zip
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${MORVO_ZIP_STAGE} ${CMAKE_BINARY_DIR}/${MORVO_ZIP_NAME}.zip
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MORVO_ZIP_STAGE}
  COMMAND ${CMAKE_COMMAND} -E copy ${MORVO_ZIP_FILES} ${MORVO_ZIP_STAGE}
  COMMAND zip -q -X -r ${CMAKE_BINARY_DIR}/${MORVO_ZIP_NAME}.zip ${MORVO_ZIP_NAME}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/zip
  DEPENDS ${MORVO_ZIP_FILES} ${MORVO_ZIP_PROGRAMS}
  COMMENT "Packing ${MORVO_ZIP_NAME}.zip"
  VERBATIM)
add_custom_target(windows-zip DEPENDS ${CMAKE_BINARY_DIR}/${MORVO_ZIP_NAME}.zip)
