# The desktop install: `cmake --install build/release --prefix P` puts the
# program in P/bin, its data in P/share/lexigrove (where the program looks for
# it, relative to itself; P/games for the Debian package), the web view's module in P/lib/lexigrove, and the
# freedesktop files (menu entry, icons, AppStream metainfo, manual page).
# cmake/Package.cmake makes a Debian package of the same files.

set(LEXIGROVE_RELEASE_DATE 2027-01-02)
set(LEXIGROVE_LICENSE LicenseRef-proprietary)
set(LEXIGROVE_APP_ID com.lexigrove.game)
# Where the metainfo's screenshots are published: the files of docs/screenshots.
set(LEXIGROVE_SCREENSHOT_BASE https://lexigrove.example/screenshots)

# The program's folder: bin, or games as Debian keeps games (the package). Either
# way the data is ../share/lexigrove from it.
set(LEXIGROVE_INSTALL_BINDIR bin CACHE STRING "Where the program is installed, under the prefix (bin or games)")
if(NOT LEXIGROVE_INSTALL_BINDIR MATCHES "^(bin|games)$")
  message(FATAL_ERROR "LEXIGROVE_INSTALL_BINDIR must be bin or games: the program finds its data at ../share/lexigrove")
endif()
set(LEXIGROVE_INSTALL_DATADIR share/lexigrove)
# Also written into the program's web view lookup (src/platform/DesktopWebView.cpp).
set(LEXIGROVE_INSTALL_MODULEDIR lib/lexigrove)

set(desktop_out ${PROJECT_BINARY_DIR}/desktop)
set(desktop_outputs)

# The icon: the game's own artwork as the scalable icon, and PNG sizes drawn
# from it at build time.
find_program(LEXIGROVE_RSVG_CONVERT rsvg-convert REQUIRED)
set(app_icon ${PROJECT_SOURCE_DIR}/assets/sprites/app_icon.svg)
foreach(size 16 22 24 32 48 64 128 256 512)
  set(png ${desktop_out}/icons/hicolor/${size}x${size}/apps/${LEXIGROVE_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${desktop_out}/icons/hicolor/${size}x${size}/apps
    COMMAND ${LEXIGROVE_RSVG_CONVERT} --width ${size} --height ${size} --keep-aspect-ratio
      --output ${png} ${app_icon}
    DEPENDS ${app_icon}
    COMMENT "Drawing the ${size}x${size} icon"
    VERBATIM)
  list(APPEND desktop_outputs ${png})
endforeach()

# The metainfo's screenshots, each a file of docs/screenshots and its caption.
set(screenshots
  "theme-largest-plain.png|The largest board: each word found keeps its coloured line"
  "daily-clock-plain.png|The daily challenge against the clock"
  "tutorial-plain-6x6.png|The first game's tutorial traces a word"
  "hint-plain-11x10.png|Words hide in any of eight directions")
set(LEXIGROVE_METAINFO_SCREENSHOTS "")
set(kind default)
foreach(entry ${screenshots})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 file)
  list(GET fields 1 caption)
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/docs/screenshots/${file})
    message(FATAL_ERROR "The metainfo names docs/screenshots/${file}, which is missing")
  endif()
  string(APPEND LEXIGROVE_METAINFO_SCREENSHOTS
    "    <screenshot type=\"${kind}\">\n"
    "      <caption>${caption}</caption>\n"
    "      <image type=\"source\" width=\"540\" height=\"960\">${LEXIGROVE_SCREENSHOT_BASE}/${file}</image>\n"
    "    </screenshot>\n")
  set(kind extra)
endforeach()
string(REGEX REPLACE "\n$" "" LEXIGROVE_METAINFO_SCREENSHOTS "${LEXIGROVE_METAINFO_SCREENSHOTS}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/${LEXIGROVE_APP_ID}.metainfo.xml.in
  ${desktop_out}/${LEXIGROVE_APP_ID}.metainfo.xml @ONLY)

# The manual page and the changelog, compressed as Debian keeps them (no time stamp).
set(LEXIGROVE_MAN_DATADIR ${CMAKE_INSTALL_PREFIX}/${LEXIGROVE_INSTALL_DATADIR})
configure_file(${PROJECT_SOURCE_DIR}/packaging/lexigrove.6.in ${desktop_out}/lexigrove.6 @ONLY)
execute_process(COMMAND date -u -R -d ${LEXIGROVE_RELEASE_DATE}
  OUTPUT_VARIABLE changelog_date OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${desktop_out}/changelog @ONLY)
foreach(doc lexigrove.6 changelog)
  add_custom_command(OUTPUT ${desktop_out}/${doc}.gz
    COMMAND sh -c "gzip -9n < '${desktop_out}/${doc}' > '${desktop_out}/${doc}.gz'"
    DEPENDS ${desktop_out}/${doc}
    VERBATIM)
  list(APPEND desktop_outputs ${desktop_out}/${doc}.gz)
endforeach()
add_custom_target(lexigrove_desktop_files ALL DEPENDS ${desktop_outputs})

install(TARGETS lexigrove RUNTIME DESTINATION ${LEXIGROVE_INSTALL_BINDIR})
install(TARGETS lexigrove_webkit LIBRARY DESTINATION ${LEXIGROVE_INSTALL_MODULEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/assets/settings.json DESTINATION ${LEXIGROVE_INSTALL_DATADIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/jsons ${PROJECT_SOURCE_DIR}/assets/sprites
  ${PROJECT_SOURCE_DIR}/assets/web DESTINATION ${LEXIGROVE_INSTALL_DATADIR})
install(DIRECTORY ${LEXIGROVE_RUNTIME_SOUNDS_DIR}/ DESTINATION ${LEXIGROVE_INSTALL_DATADIR}/sounds
  FILES_MATCHING PATTERN "*.wav")
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${LEXIGROVE_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${desktop_out}/${LEXIGROVE_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${app_icon} DESTINATION share/icons/hicolor/scalable/apps RENAME ${LEXIGROVE_APP_ID}.svg)
install(DIRECTORY ${desktop_out}/icons/hicolor DESTINATION share/icons)
install(FILES ${desktop_out}/lexigrove.6.gz DESTINATION share/man/man6)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${desktop_out}/changelog.gz
  DESTINATION share/doc/lexigrove)
