# The Debian package, made by CPack from the install rules (scripts/package.sh
# builds it into build/package, with the program in /usr/games as Debian keeps
# games). Its dependencies are worked out from the
# program and the web view's module by dpkg-shlibdeps when cpack runs
# (cmake/PackageDependencies.cmake.in): the program's libraries become Depends,
# the module's (WebKitGTK, read only when a page first shows) Recommends.

# Libraries the game reads with dlopen when it first needs them, which no
# tool can see in the binary: sound (SDL_mixer, backends/sdl/SdlAudioDevice.cpp),
# remote values and events (libcurl, platform/Http.cpp), spoken feedback
# (speech-dispatcher); xdg-open hands addresses to the desktop.
set(LEXIGROVE_PACKAGE_RECOMMENDS libsdl2-mixer-2.0-0 libcurl4 libspeechd2 xdg-utils)
# Data the game reads from other packages: its fonts.
set(LEXIGROVE_PACKAGE_DATA_DEPENDS fonts-quicksand fonts-league-spartan)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lexigrove)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Lexigrove developers")
set(CPACK_PACKAGE_CONTACT "The Lexigrove developers <support@lexigrove.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word-search puzzle game")
# CPack puts the summary first and indents these lines under it.
set(CPACK_PACKAGE_DESCRIPTION "Lexigrove is a word-search puzzle game. Drag across the grid to mark the
words that the word bank lists; every grid is made fresh from the game's
word lists, so no two plays are the same. It has a ladder of levels, a daily
challenge against the clock, hints, a spin of the board and a first-game
tutorial.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://lexigrove.example/)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# dpkg-shlibdeps runs from the project's own script, which can tell the
# program's libraries from the module's.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/PackageDependencies.cmake)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR})

string(REPLACE ";" ", " LEXIGROVE_PACKAGE_RECOMMENDS_TEXT "${LEXIGROVE_PACKAGE_RECOMMENDS}")
string(REPLACE ";" ", " LEXIGROVE_PACKAGE_DATA_DEPENDS_TEXT "${LEXIGROVE_PACKAGE_DATA_DEPENDS}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/PackageDependencies.cmake.in
  ${PROJECT_BINARY_DIR}/PackageDependencies.cmake.gen @ONLY)
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/PackageDependencies.cmake
  INPUT ${PROJECT_BINARY_DIR}/PackageDependencies.cmake.gen)

include(CPack)
