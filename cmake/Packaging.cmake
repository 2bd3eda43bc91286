# `cpack -G DEB` in the build folder makes a Debian package of what `cmake --install` puts in
# place, under /usr. dpkg-shlibdeps finds the run-time libraries the programs link (SDL2,
# SDL2_ttf, SDL2_mixer, libpng, fontconfig); the font the game draws with is named here.
set(CPACK_PACKAGE_NAME twentynine)
set(CPACK_PACKAGE_VENDOR "The twentynine developers")
set(CPACK_PACKAGE_CONTACT "The twentynine developers <developers@twentynine.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "${TWENTYNINE_WEB_PAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "trick-taking card game Twenty-nine against the computer")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "You and your partner bid against two computer players; the highest bidder names a
trump that stays hidden until someone cannot follow suit, and eight tricks decide
the hand. The cards, the table and the sounds are made by the game itself.
Also holds twentynine-sim, which plays matches headless for testing.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
