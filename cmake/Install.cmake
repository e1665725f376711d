# Install layout and the Debian package.
#
#   prefix/bin/                       stuntdrive, stuntdrive-adconfig, stunt-carfile
#   prefix/share/stuntdrive/assets/   cars, levels and the other authored files (no generator scripts,
#                                     never the plain ad configuration document)
#   prefix/share/stuntdrive/streaming-assets/Data.xml   the enciphered configuration
#   prefix/share/applications/, icons/hicolor/NxN/apps/, metainfo/, man/man6/
#
# The program finds its files relative to its own folder (prefix/bin/../share/stuntdrive), so the
# same package works under /usr, /usr/local or a scratch root. The player's data stays in the XDG
# data folder.
include(GNUInstallDirs)

set(STUNT_APP_ID io.stuntdrive.StuntDrive)
set(STUNT_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/stuntdrive)

if(TARGET stuntdrive)
  install(TARGETS stuntdrive RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
foreach(tool stuntdrive-adconfig stunt-carfile)
  if(TARGET ${tool})
    install(TARGETS ${tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${STUNT_SHARE_DIR}/assets
  PATTERN "*.py" EXCLUDE
  PATTERN "__pycache__" EXCLUDE
  PATTERN "ads/Data.xml" EXCLUDE)
if(EXISTS ${CMAKE_SOURCE_DIR}/app/adconfig/CMakeLists.txt)
  install(FILES ${CMAKE_BINARY_DIR}/streaming-assets/Data.xml DESTINATION ${STUNT_SHARE_DIR}/streaming-assets)
endif()

# Icons drawn by our own tool at the sizes desktops look for.
set(STUNT_ICON_SIZES 16 24 32 48 64 128 256 512)
add_executable(stuntdrive-icons ${CMAKE_SOURCE_DIR}/app/icons/main.cpp)
target_link_libraries(stuntdrive-icons PRIVATE PkgConfig::STUNT_ICON_STB)
set(icon_files "")
foreach(size ${STUNT_ICON_SIZES})
  list(APPEND icon_files ${CMAKE_BINARY_DIR}/icons/stuntdrive-${size}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
  COMMAND stuntdrive-icons ${CMAKE_BINARY_DIR}/icons ${STUNT_ICON_SIZES}
  DEPENDS stuntdrive-icons
  COMMENT "Drawing the application icons")
add_custom_target(stuntdrive_icons ALL DEPENDS ${icon_files})
foreach(size ${STUNT_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/stuntdrive-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${STUNT_APP_ID}.png)
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/packaging/${STUNT_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${STUNT_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
if(TARGET stuntdrive_manpage)
  install(FILES ${CMAKE_BINARY_DIR}/stuntdrive.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

# Debian package: dependencies come from the shared libraries the installed programs link
# (dpkg-shlibdeps), so they name exactly the Debian packages of this build. The libraries the game
# opens on first use (SDL for the window, OpenAL for sound, curl for the web) are not linked, so
# their packages are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stuntdrive)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The stuntdrive studio <studio@stuntdrive.io>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "stunt-driving game over ramps, gaps and narrow bridges")
set(CPACK_PACKAGE_DESCRIPTION "Buy and pick cars in a garage, choose a mode and a level of one of three\n tiers, and drive over ramps to the finish past fail zones, checkpoints and coins.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libsdl2-2.0-0, libopenal1, libcurl4")
set(CPACK_STRIP_FILES ON)
include(CPack)
