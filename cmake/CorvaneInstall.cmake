# Installation and the Debian package. The program lives in its own folder with its data
# folders beside it, because it finds them beside its executable; a link in bin starts it. The
# desktop entry, the icon and the AppStream metadata go where desktops look for them.
include(GNUInstallDirs)

# The program finds its pictures beside itself, in the build tree as in an installation.
add_custom_target(corvane_graphics_data
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/resources/Graphics $<TARGET_FILE_DIR:Corvane>/Graphics
  COMMENT "Copying the program's pictures")
add_dependencies(Corvane corvane_graphics_data)
# And its button sounds (made by scripts/make_sounds.py).
add_custom_target(corvane_sounds_data
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/resources/Sounds $<TARGET_FILE_DIR:Corvane>/Sounds
  COMMENT "Copying the program's sounds")
add_dependencies(Corvane corvane_sounds_data)

set(CORVANE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/corvane)
install(TARGETS Corvane RUNTIME DESTINATION ${CORVANE_INSTALL_DIR})
foreach(data Graphics Languages Sounds)
  if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/resources/${data})
    install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/${data} DESTINATION ${CORVANE_INSTALL_DIR})
  else()
    install(DIRECTORY DESTINATION ${CORVANE_INSTALL_DIR}/${data})
  endif()
endforeach()
file(RELATIVE_PATH corvane_link_target
  ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${CORVANE_INSTALL_DIR}/Corvane)
install(CODE "
  set(bindir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(MAKE_DIRECTORY \"\${bindir}\")
  file(CREATE_LINK \"${corvane_link_target}\" \"\${bindir}/corvane\" SYMBOLIC)
")

# The desktop's name of the program: the project's domain reversed, in small letters as the
# desktop's software catalogues ask.
set(CORVANE_APP_ID org.example.corvane)
target_compile_definitions(Corvane PRIVATE CORVANE_APP_ID="${CORVANE_APP_ID}")
set(desktop ${CMAKE_SOURCE_DIR}/resources/desktop)
# The web site serves the pictures of resources/screenshots (scripts/make_screenshots.sh) there.
string(REGEX REPLACE "/+$" "" CORVANE_SCREENSHOTS "${CORVANE_WEB}")
string(APPEND CORVANE_SCREENSHOTS /screenshots/)
configure_file(${desktop}/corvane.desktop.in ${CMAKE_BINARY_DIR}/desktop/${CORVANE_APP_ID}.desktop @ONLY)
configure_file(${desktop}/corvane.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/desktop/${CORVANE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${CORVANE_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop}/corvane.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${CORVANE_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The type of the scene files; the package's trigger of the MIME database reads it.
install(FILES ${desktop}/corvane-scene.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${CORVANE_APP_ID}.xml)

# The manual page, the copyright and the changelog, compressed the way Debian packages carry
# them: at the highest level and without a time stamp, so that every build gives the same bytes.
find_program(CORVANE_GZIP gzip REQUIRED)
set(docs ${CMAKE_BINARY_DIR}/docs)
configure_file(${CMAKE_SOURCE_DIR}/resources/man/corvane.1.in ${docs}/corvane.1 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/resources/debian/copyright.in ${docs}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/resources/debian/changelog ${docs}/changelog COPYONLY)
add_custom_command(OUTPUT ${docs}/corvane.1.gz ${docs}/changelog.gz
  COMMAND ${CORVANE_GZIP} -9 -n -f -k corvane.1 changelog
  DEPENDS ${docs}/corvane.1 ${docs}/changelog
  WORKING_DIRECTORY ${docs}
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(corvane_docs ALL DEPENDS ${docs}/corvane.1.gz ${docs}/changelog.gz)
install(FILES ${docs}/corvane.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${docs}/copyright ${docs}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/corvane)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvane)
set(CPACK_PACKAGE_VENDOR "${CORVANE_COMPANY}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CORVANE_DESCRIPTION}")
# Read here rather than named as the description file, which CPack would escape for XML.
file(READ ${CMAKE_SOURCE_DIR}/resources/debian/description CPACK_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CORVANE_AUTHOR} <${CORVANE_EMAIL}>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CORVANE_WEB}")
# The libraries it links come from the package's own dependency scan.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows' icon is a scalable picture, read by the toolkit's SVG plug-ins.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, libqt6svg6")
set(CPACK_STRIP_FILES ON)
include(CPack)
