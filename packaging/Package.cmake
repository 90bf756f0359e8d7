# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages, made by `cpack -G DEB` in the build folder:
#   kitewell          the program, its desktop entry, icons, metainfo, udev rule and manual page
#   kitewell-boxsim   the simulated box and its manual page, to try the program without one
#   kitewell-dbgsym, kitewell-boxsim-dbgsym   the debug symbols (.ddeb), stripped from the programs
# CPack rather than a debian/ folder: the version, the build number and the install rules are
# the build's own, so the package cannot drift from what `cmake --install` puts on a machine.

# The copyright file and the changelog a Debian package carries, gzipped as Debian wants them.
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc)
if(KITEWELL_BUILD STREQUAL "")
  set(kitewell_package_version ${PROJECT_VERSION})
else()
  set(kitewell_package_version ${PROJECT_VERSION}-${KITEWELL_BUILD})
endif()
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian
               @ONLY)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz)
add_custom_command(
  OUTPUT ${changelog}
  COMMAND gzip -9nc ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian > ${changelog}
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian)
add_custom_target(kitewell-changelog ALL DEPENDS ${changelog})
foreach(package kitewell kitewell-boxsim)
  if(package STREQUAL "kitewell")
    set(component kitewell)
  else()
    set(component boxsim)
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${changelog}
          DESTINATION ${doc_dir}/${package} COMPONENT ${component})
endforeach()

set(CPACK_PACKAGE_NAME kitewell)
set(CPACK_PACKAGE_VENDOR "Larkspan")
set(CPACK_PACKAGE_CONTACT "Larkspan Kitewell maintainers <kitewell@larkspan.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://larkspan.example/kitewell")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# Not stripped by CPack itself: the debug package takes the symbols out and strips the program.
set(CPACK_STRIP_FILES OFF)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL kitewell boxsim)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
# The build number is the Debian revision: "1.0.0-212.g1a2b3c4", or "1.0.0-3" for -DKITEWELL_BUILD_NUMBER=3.
if(NOT KITEWELL_BUILD STREQUAL "")
  set(CPACK_DEBIAN_PACKAGE_RELEASE ${KITEWELL_BUILD})
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends from the libraries the programs link (dpkg-shlibdeps) ...
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)

set(CPACK_DEBIAN_KITEWELL_PACKAGE_NAME kitewell)
set(CPACK_DEBIAN_KITEWELL_DESCRIPTION "service tool for the box: console, commands and firmware over USB
Kitewell is the field technician's tool for the box, the controller that
drives an inverter, an EV charger and battery banks. Plug the box in by
USB and, in one window, watch its console as a classified log with a
parsed status, run catalogue commands, set its Wi-Fi, call its LAN API,
update its firmware (also unattended, without a display) and make a
support report with every secret masked. The package kitewell-boxsim
simulates a box to try it without one.")
# ... and the QML modules the window imports, which no library names: QtQuick, its controls
# with the Fusion style and their templates, layouts, shapes and dialogs (whose own file dialog
# uses the folder list model).
set(CPACK_DEBIAN_KITEWELL_PACKAGE_DEPENDS
    "qml6-module-qtqml, qml6-module-qtqml-workerscript, qml6-module-qtquick, qml6-module-qtquick-window, qml6-module-qtquick-controls, qml6-module-qtquick-templates, qml6-module-qtquick-layouts, qml6-module-qtquick-shapes, qml6-module-qtquick-dialogs, qml6-module-qt-labs-folderlistmodel")
set(CPACK_DEBIAN_KITEWELL_PACKAGE_RECOMMENDS "qt6-gtk-platformtheme, qt6-wayland, at-spi2-core")
set(CPACK_DEBIAN_KITEWELL_PACKAGE_SUGGESTS "kitewell-boxsim, qt6-translations-l10n")

set(CPACK_DEBIAN_BOXSIM_PACKAGE_NAME kitewell-boxsim)
set(CPACK_DEBIAN_BOXSIM_DESCRIPTION "simulated box for trying Kitewell without one
kitewell-boxsim plays the box on this machine: its console on a pseudo-
terminal with the firmware update protocol, its LAN HTTP API and the
firmware offer service on loopback. Start it, then point Kitewell at its
console with --port and --connect.")
set(CPACK_DEBIAN_BOXSIM_PACKAGE_SUGGESTS kitewell)

include(CPack)
