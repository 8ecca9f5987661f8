# The Debian package, `cpack -G DEB` in the build folder: vyx_VERSION_ARCH.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vyx)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vyx developers")
set(CPACK_PACKAGE_CONTACT "Vyx developers <vyx@vyx.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Polish word-guessing quiz game for two players")
set(CPACK_PACKAGE_DESCRIPTION "Vyx is a word-guessing quiz in Polish for two players, or for one player
against the computer, in a 640x480 window. A tournament has 20 words of five
letters; after every guess each letter is marked as in its place, elsewhere
in the word or absent. A found word brings draws from a number lottery onto
the finder's own board of numbers, and a full line pays into the money.
.
The options program vyx-setup and vyx-zordan, which writes fresh settings,
run in a terminal or, from the desktop's menu, in windows of their own. Each
player's settings and score list are kept in their own folder,
$XDG_DATA_HOME/vyx.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The runtime libraries (SDL2, ncurses, the C++ runtime) from the programs
# themselves, by dpkg-shlibdeps; it needs no network.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The same sources give the same package, byte for byte: cpack reads this when it
# runs, and every file is dated at the release unless the builder chose a date.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/cpack_release_date.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE} "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${VYX_RELEASE_EPOCH})
endif()
")
include(CPack)
