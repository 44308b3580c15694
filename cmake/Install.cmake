# cmake --install: the program, its shipped data and the desktop menu entry with its icons, in the usual
# places under the prefix, so <prefix>/bin/cardeloom finds <prefix>/share/cardeloom.
include(GNUInstallDirs)
install(TARGETS cardeloom RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CARDELOOM_DATA_DIR}/Cardeloom-Coins-GooglePlay ${CARDELOOM_DATA_DIR}/Resources
        DESTINATION ${CMAKE_INSTALL_DATADIR}/cardeloom)
install(DIRECTORY ${CARDELOOM_DATA_DIR}/generated/desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/cardeloom/generated)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/cardeloom.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 48 128 256)
  install(FILES ${CARDELOOM_DATA_DIR}/generated/desktop/cardeloom-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME cardeloom.png)
endforeach()
