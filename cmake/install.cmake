# Installed: the game in libexec, its data in share, and a launcher in bin that starts the game from the
# data folder (the game reads its files relative to the current folder); for the desktop, an entry,
# the icon in the hicolor theme's sizes and AppStream metadata, all under the application's id.
include(GNUInstallDirs)
set(GB_APP_ID io.github.gridbrawl.Gridbrawl)
set(GB_DATA_DIR ${CMAKE_INSTALL_DATADIR}/gridbrawl)
set(GB_BINARY_DIR ${CMAKE_INSTALL_LIBEXECDIR}/gridbrawl)
file(RELATIVE_PATH GB_LAUNCHER_TO_DATA /${CMAKE_INSTALL_BINDIR} /${GB_DATA_DIR})
file(RELATIVE_PATH GB_LAUNCHER_TO_BINARY /${CMAKE_INSTALL_BINDIR} /${GB_BINARY_DIR})
configure_file(${PROJECT_SOURCE_DIR}/src/app/gridbrawl-launcher.sh.in ${PROJECT_BINARY_DIR}/gridbrawl-launcher @ONLY)
install(TARGETS gridbrawl RUNTIME DESTINATION ${GB_BINARY_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/Textures ${PROJECT_SOURCE_DIR}/assets/sound DESTINATION ${GB_DATA_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/assets/logo.png ${PROJECT_SOURCE_DIR}/assets/icon-32.png DESTINATION ${GB_DATA_DIR})
install(PROGRAMS ${PROJECT_BINARY_DIR}/gridbrawl-launcher DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME gridbrawl)
# Started from another folder, the game looks for its data where the install puts it beside the
# binary, then in this source tree.
file(RELATIVE_PATH GB_BINARY_TO_DATA /${GB_BINARY_DIR} /${GB_DATA_DIR})
set_property(SOURCE ${PROJECT_SOURCE_DIR}/src/app/data_folder.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  GB_INSTALLED_DATA_FROM_BINARY="${GB_BINARY_TO_DATA}" GB_SOURCE_DATA_DIR="${PROJECT_SOURCE_DIR}/assets")

set(GB_DESKTOP_SOURCES ${PROJECT_SOURCE_DIR}/assets/desktop)
install(FILES ${GB_DESKTOP_SOURCES}/${GB_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${GB_DESKTOP_SOURCES}/${GB_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Every size tools/make-assets.sh renders (assets/icon-SIZE.png), and the drawing itself as the
# scalable one.
file(GLOB GB_ICONS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/icon-*.png)
foreach(icon ${GB_ICONS})
  string(REGEX REPLACE ".*/icon-([0-9]+)\\.png$" "\\1" size ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${GB_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/src/ui/icon.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${GB_APP_ID}.svg)
