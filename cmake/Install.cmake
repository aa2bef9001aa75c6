# What `cmake --install` puts where (GNU install directories): the three programs under bin/ with
# the package's name, and the data folder they look for beside bin/ (app/DataPaths.h) under
# share/warrior/.

# warrior_install_program(TARGET NAME): the program under bin/ as NAME, stripped when the install
# strips (cmake --install --strip, and CPack's packages): install(PROGRAMS) would not strip it.
function(warrior_install_program target name)
  install(PROGRAMS $<TARGET_FILE:${target}> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ${name} COMPONENT game)
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded --remove-section=.comment --remove-section=.note
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${name}\")
endif()" COMPONENT game)
endfunction()

warrior_install_program(game-headless warrior-headless)
warrior_install_program(game-bot warrior-bot)
install(DIRECTORY ${WARRIOR_DATA_DIR}/levels ${WARRIOR_NAVMESH_DIR} ${WARRIOR_DATA_DIR}/locale DESTINATION ${CMAKE_INSTALL_DATADIR}/warrior
        COMPONENT game PATTERN "*.stamp" EXCLUDE)
if(TARGET game)
  warrior_install_program(game warrior)
  # A distribution's package links the font to the system's copy (its package a dependency)
  # rather than carry a second one (relative links, for a /usr prefix: share/fonts/truetype/dejavu
  # is where Debian's fonts-dejavu-core puts them); otherwise the font is copied with its licence.
  option(WARRIOR_PACKAGE_FONT_LINKS "Install the font as links to the system's DejaVu fonts" OFF)
  if(WARRIOR_PACKAGE_FONT_LINKS)
    install(FILES ${WARRIOR_DATA_DIR}/fonts/LICENSE.DejaVu DESTINATION ${CMAKE_INSTALL_DATADIR}/warrior/fonts
            COMPONENT game)
    foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
      install(CODE "file(CREATE_LINK ../../fonts/truetype/dejavu/${font}
  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/warrior/fonts/${font}\" SYMBOLIC)" COMPONENT game)
    endforeach()
  else()
    install(DIRECTORY ${WARRIOR_DATA_DIR}/fonts DESTINATION ${CMAKE_INSTALL_DATADIR}/warrior COMPONENT game)
  endif()
endif()
