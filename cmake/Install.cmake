# What `cmake --install` puts where (GNU install directories): the three programs under bin/ with
# the package's name, and the data folder they look for beside bin/ (app/DataPaths.h) under
# share/warrior/.
include(GNUInstallDirs)

install(PROGRAMS $<TARGET_FILE:game-headless> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME warrior-headless
        COMPONENT game)
install(PROGRAMS $<TARGET_FILE:game-bot> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME warrior-bot COMPONENT game)
install(DIRECTORY ${WARRIOR_DATA_DIR}/levels ${WARRIOR_NAVMESH_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/warrior
        COMPONENT game PATTERN "*.stamp" EXCLUDE)
if(TARGET game)
  install(PROGRAMS $<TARGET_FILE:game> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME warrior COMPONENT game)
  install(DIRECTORY ${WARRIOR_DATA_DIR}/fonts DESTINATION ${CMAKE_INSTALL_DATADIR}/warrior COMPONENT game)
endif()
