# `make package`: a Debian package of the programs, their manual pages and the
# licence, made by CPack from the install rules. Depends comes from
# dpkg-shlibdeps over the programs (the runtime libraries they link);
# dosbox runs the DOS game. The character set is compiled in: no font package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trkedit)
set(CPACK_PACKAGE_VENDOR "trkedit")
set(CPACK_PACKAGE_CONTACT "trkedit maintainers <trkedit@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen track editor for an old DOS racing game")
# Lines of the description as dpkg shows them, no wider than 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "trkedit edits the 1802-byte track files of an old DOS racing game in a
terminal (trkedit), in a window (trkedit-window), as pictures
(trkedit-render) and in scripted runs (trkedit-headless).")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "dosbox")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/compress_manual_pages.cmake)
include(CPack)

# Debian's place for the licence of a package.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
