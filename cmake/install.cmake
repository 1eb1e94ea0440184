# Installing the game like a desktop game, and its Debian package:
#
#   cmake --install build/release --prefix ~/.local        # or /usr/local (the default), /opt/...
#   cd build/release && cpack                              # meme-arcade_<version>_amd64.deb
#
# PREFIX/bin/meme-arcade finds PREFIX/share/meme-arcade (see AssetPaths::Locate) wherever PREFIX
# is; the progress store stays in the player's own data folder.
include(GNUInstallDirs)

set(MEME_INSTALL_DATA ${CMAKE_INSTALL_DATADIR}/meme-arcade)

include(cmake/icon.cmake)
set(MEME_ICON_PNG ${CMAKE_BINARY_DIR}/meme-arcade.png)
meme_icon(${MEME_ICON_PNG} 256)
add_custom_target(meme_icon ALL DEPENDS ${MEME_ICON_PNG})

install(TARGETS meme-arcade RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The installed game carries no symbols (a fifth of the program, and of the download): stripped as it
# is installed, `--strip` or not, and so in the package too. The build's own copy keeps them.
if(CMAKE_STRIP)
  install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/meme-arcade\")")
endif()
install(DIRECTORY assets/ DESTINATION ${MEME_INSTALL_DATA} PATTERN "*.md" EXCLUDE)  # the notes stay behind
install(FILES ${MEME_CUT_FONT_FILES} DESTINATION ${MEME_INSTALL_DATA}/fonts)  # cmake/fonts.cmake
install(FILES ${MEME_ASSETS_BAKE} DESTINATION ${MEME_INSTALL_DATA})  # cmake/baked_assets.cmake
install(FILES config/settings.json DESTINATION ${MEME_INSTALL_DATA}/config)
install(FILES cmake/meme-arcade.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${MEME_ICON_PNG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

# The Debian package: the runtime libraries of Debian 12 that the game links (SQLite, zlib and
# libsodium are in the program where it takes their static archives), the font bundled.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME meme-arcade)
set(CPACK_PACKAGE_VENDOR "Meme Arcade")
set(CPACK_PACKAGE_CONTACT "Meme Arcade developers <dev@memearcade.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Collect meme heroes and play three arcade mini-games")
set(CPACK_PACKAGE_DESCRIPTION
    "A casual game: collect meme heroes from boxes bought with crystals, pick one and play the runner, the flyer and the arena with it to earn coins and set records.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://memearcade.example")
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.34), libstdc++6 (>= 12), libgcc-s1, libsdl2-2.0-0 (>= 2.26), libsdl2-ttf-2.0-0 (>= 2.0.18), libsdl2-mixer-2.0-0 (>= 2.6), libsdl2-image-2.0-0, libbox2d2 (>= 2.4), libfmt9")
if(NOT MEME_STATIC_ARCHIVES)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libsqlite3-0, zlib1g, libsodium23")
endif()
include(CPack)

# The install layout, checked by installing into a scratch prefix and starting the game from
# elsewhere; a build with sanitizers links their libraries too, which no package would.
if(MEME_BUILD_TESTS)
  set(MEME_CHECKED_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}")
  if(MEME_SANITIZE)
    set(MEME_CHECKED_DEPENDS "")
  endif()
  add_test(NAME install.layout
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install_test.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR}
                   ${CMAKE_BINARY_DIR}/install-test "${MEME_CHECKED_DEPENDS}")
  set_tests_properties(install.layout PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()
