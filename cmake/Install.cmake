# What `cmake --install` puts under the prefix, and the Debian package cpack builds of it:
# the program, its assets and its font in share/phase-runner (where it looks for them), the
# menu entry and the icons.
include(GNUInstallDirs)
set(pr_data_dir ${CMAKE_INSTALL_DATADIR}/phase-runner)

install(TARGETS phase-runner RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${pr_data_dir}
        PATTERN "icons" EXCLUDE
        PATTERN "*.in" EXCLUDE)
install(FILES ${CMAKE_BINARY_DIR}/assets/settings/BuildInfo.json DESTINATION ${pr_data_dir}/settings)
install(FILES ${CMAKE_BINARY_DIR}/assets/fonts/game.ttf DESTINATION ${pr_data_dir}/fonts)
install(FILES ${CMAKE_SOURCE_DIR}/app/desktop/phase-runner.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 48 64 128 192 256 512)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME phase-runner.png)
endforeach()

set(CPACK_PACKAGE_NAME phase-runner)
set(CPACK_PACKAGE_VENDOR "Phase Runner")
set(CPACK_PACKAGE_CONTACT "${PR_CONTACT_EMAIL}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A small 3D runner of ice, water and cloud")
set(CPACK_PACKAGE_INSTALL_DIRECTORY phase-runner)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the program links, as Debian names them (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time rather than linked: the mixer and the text renderer.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0, libsdl2-ttf-2.0-0")
include(CPack)
