# The Debian package (cpack -G DEB, see scripts/package): everything `cmake --install` puts under
# /usr, its library dependencies worked out by dpkg-shlibdeps from the programs themselves.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME warrior)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Warrior developers")
set(CPACK_PACKAGE_CONTACT "The Warrior developers <developers@warriorgame.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debian keeps the "games" section for packages whose programs are in /usr/games; ours are in
# /usr/bin, as GNU's directories have them.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://warriorgame.org/)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "third-person melee action game")
set(CPACK_PACKAGE_DESCRIPTION
    "Walk a warrior through six levels of soldiers on guard, at rest or on patrol.\n"
    "Fight with five melee weapons and homing spears, buy weapons and potions with\n"
    "the gold of each kill, answer patrols and gate keepers, and never strike a\n"
    "villager. Played with the keyboard and mouse. The package also\n"
    "holds a headless runner and a bot that plays the whole game, for testing.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
if(WARRIOR_PACKAGE_FONT_LINKS)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
endif()
include(CPack)
