# Installing the game the way a Linux desktop expects it, and the Debian package made from
# that install (`make package`; in the package the programs are in /usr/games, as Debian
# keeps games):
#   bin/bonbon, bin/bonbon-lab
#   share/bonbon-trail/                  the data folder (found as <exe dir>/../share/bonbon-trail)
#   share/applications/, share/metainfo/ the desktop entry and the AppStream description
#   share/icons/hicolor/<N>x<N>/apps/    the icon, drawn by `bonbon-lab icons` at build time
#   share/man/man6/, share/man/man1/     the manual pages
#   share/doc/bonbon-trail/              copyright and changelog
set(BONBON_APP_ID org.bonbontrail.BonbonTrail)
set(BONBON_PACKAGE_NAME bonbon-trail)

install(TARGETS bonbon bonbon-lab RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/bonbon-trail)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${BONBON_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${BONBON_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/${BONBON_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${BONBON_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons, drawn by our own art code.
set(icon_dir ${CMAKE_BINARY_DIR}/icons)
set(icon_files)
foreach(size 48 64 128 256 512)
  list(APPEND icon_files ${icon_dir}/${size}x${size}/apps/${BONBON_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND bonbon-lab --quiet icons ${icon_dir} > /dev/null
  DEPENDS bonbon-lab
  COMMENT "Drawing the icons")
add_custom_target(bonbon_icons ALL DEPENDS ${icon_files})
install(DIRECTORY ${icon_dir}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# Manual pages and the changelog, compressed as Debian keeps them (gzip -n: no time stamp, so
# the same sources give the same files).
find_program(GZIP_PROGRAM gzip REQUIRED)
set(doc_outputs)
foreach(page bonbon.6 bonbon-lab.1)
  string(REGEX REPLACE ".*\\.([0-9])$" "\\1" section ${page})
  set(out ${CMAKE_BINARY_DIR}/packaging/man/${page}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/man
    COMMAND ${GZIP_PROGRAM} -9 -n -c ${CMAKE_SOURCE_DIR}/packaging/man/${page} > ${out}
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/man/${page})
  list(APPEND doc_outputs ${out})
  install(FILES ${out} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
set(changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${GZIP_PROGRAM} -9 -n -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${changelog}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog)
list(APPEND doc_outputs ${changelog})
add_custom_target(bonbon_docs ALL DEPENDS ${doc_outputs})
install(FILES ${changelog} ${CMAKE_SOURCE_DIR}/packaging/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${BONBON_PACKAGE_NAME})

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${BONBON_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Bonbon Trail developers")
set(CPACK_PACKAGE_CONTACT "The Bonbon Trail developers <developers@bonbontrail.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "match-3 puzzle game along a trail of 1010 levels")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Swap two neighbouring sweets to line up three or more of a colour, make line
pieces, wrapped pieces and colour bombs, and set them off together. Five kinds
of level (score in moves, score against the clock, ice, ingredients, orders),
a dozen kinds of blocker, boosters, coins and continues. English and Chinese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts the game finds through fontconfig: Latin text and CJK text.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://bonbontrail.org/")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Debian keeps games in /usr/games.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/deb_games_dir.cmake)
include(CPack)
