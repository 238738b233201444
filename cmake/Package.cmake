# The Debian package (cpack -G DEB in the build tree): the default install
# component under /usr, its library dependencies worked out by dpkg-shlibdeps.
set(GLIMMERLOT_MAINTAINER "Glimmerlot developers <maintainers@glimmerlot.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glimmerlot)
set(CPACK_PACKAGE_VENDOR "The Glimmerlot developers")
set(CPACK_PACKAGE_CONTACT "${GLIMMERLOT_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "spot-the-difference game")
# The long description's lines stay within the 80 columns Debian allows.
set(CPACK_PACKAGE_DESCRIPTION
    "Two nearly identical pictures stand side by side; tap the places where\nthey differ before the 100-second countdown runs out. Two chapters of 25\ngenerated levels, hints, coins, a store, a tutorial and achievements.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Only the player's component: the art tools stay out of the package.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};game;/")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Found at run time rather than linked: the fonts the art names, libcurl
# (opened at the first web request), and the opener of outside links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comfortaa, fonts-dejavu-core, libcurl4")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")

# lintian --pedantic passes with no error or warning. The one piece of
# information left, arch-dep-package-has-big-usr-share (the pictures and
# sounds are 70% of the package), would be answered by a separate
# architecture-independent glimmerlot-data package; for one 11 MB package
# that split buys nothing, so the data stays in the game's package.
include(CPack)
