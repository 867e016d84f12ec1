# The Debian package: `cpack --preset package` after a build of the release
# preset (scripts/package.sh does both). Whatever `cmake --install` installs
# goes into it; dist/debian/ adds what only a package carries (copyright,
# changelog) and compresses the manual page as Debian expects.

# The project has no public address. The maintainer field must hold an
# address, so the default is one that can never be delivered (the reserved
# .invalid domain) rather than one that looks real; whoever distributes the
# package names themselves here. There is no Homepage field for the same
# reason.
set(EXPCALC_PACKAGE_MAINTAINER "expcalc developers <expcalc@example.invalid>"
  CACHE STRING "Maintainer of the Debian package: Name <address>")

set(EXPCALC_DEBIAN_DIR ${PROJECT_SOURCE_DIR}/dist/debian)

# The changelog's newest entry names the version the package is built as; a
# version raised in project() without a changelog entry would ship a package
# whose changelog speaks of an older release.
file(STRINGS ${EXPCALC_DEBIAN_DIR}/changelog.in changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^expcalc \\(([^)]+)\\) ")
  message(FATAL_ERROR "dist/debian/changelog.in does not start with an entry for expcalc")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "dist/debian/changelog.in starts with version ${CMAKE_MATCH_1}, "
    "but the project is version ${PROJECT_VERSION}: add an entry for it")
endif()
configure_file(${EXPCALC_DEBIAN_DIR}/changelog.in ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME expcalc)
set(CPACK_PACKAGE_VENDOR "expcalc developers")
set(CPACK_PACKAGE_CONTACT "${EXPCALC_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "experience and character point calculator for role-playing games")
set(CPACK_PACKAGE_DESCRIPTION
  "A desktop calculator for planning a role-playing game character. Pick a race
and a class and see the experience needed for every level from 1 to 200 under
their combined experience percentage; spend character points on six
attributes within the race's limits, see which level pays for them, and read
the derived figures: hit points, mana or kai, mana regeneration and
encumbrance.

Race and class data are read from two XML files; a sample pair is installed
with the program. Plans are saved to files of their own and can be opened
from a file manager.")

# The packaged tree is installed with DESTDIR and the final prefix, as a
# distribution build does: the launcher then names /usr/bin/expcalc, and the
# install step leaves the file type and menu databases alone (the triggers of
# shared-mime-info and desktop-file-utils rebuild them on the user's machine
# when dpkg puts files under /usr/share/mime/packages or
# /usr/share/applications, so the package has no maintainer scripts).
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# A calculator used beside a game rather than a game: its program goes to
# /usr/bin, where lintian expects a package of section utils, not games.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its display plugins at run time, so the libraries the program
# links name them only as a recommendation; without them no window opens.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")

set(CPACK_PRE_BUILD_SCRIPTS ${EXPCALC_DEBIAN_DIR}/finish_package_tree.cmake)
set(CPACK_EXPCALC_DEBIAN_DIR ${EXPCALC_DEBIAN_DIR})
set(CPACK_EXPCALC_CHANGELOG ${PROJECT_BINARY_DIR}/debian/changelog)

include(CPack)
