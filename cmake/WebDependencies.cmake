# The browser build's libraries: built for WebAssembly by scripts/web-deps from Debian's source
# packages into WARRIOR_WEB_DEPS (build/web/deps), with the same target names the native build
# gets from the installed packages.
set(WARRIOR_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web/deps" CACHE PATH "Libraries built for the browser (scripts/web-deps)")
foreach(dep bullet recast sqlite imgui headers)
  if(NOT EXISTS "${WARRIOR_WEB_DEPS}/${dep}")
    message(FATAL_ERROR "${WARRIOR_WEB_DEPS}/${dep} is missing: run scripts/web-deps (scripts/web runs it)")
  endif()
endforeach()

# web_library(<target> <include dir> [<archive>...]): an imported interface target.
function(web_library target include)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${include}"
                                             INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${include}")
  if(ARGN)
    set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARGN}")
  endif()
endfunction()

set(_d ${WARRIOR_WEB_DEPS})
web_library(nlohmann_json::nlohmann_json ${_d}/headers)
web_library(glm::glm ${_d}/headers)
web_library(PkgConfig::STB ${_d}/headers/stb)
web_library(SQLite::SQLite3 ${_d}/sqlite/include ${_d}/sqlite/lib/libsqlite3.a)
web_library(PkgConfig::BULLET ${_d}/bullet/include/bullet
  ${_d}/bullet/lib/libBulletDynamics.a ${_d}/bullet/lib/libBulletCollision.a ${_d}/bullet/lib/libLinearMath.a)
web_library(PkgConfig::IMGUI ${_d}/imgui/include/imgui ${_d}/imgui/lib/libimgui.a)
# engine/nav finds Recast and Detour by these names.
set(RECAST_INCLUDE_DIR ${_d}/recast/include/recastnavigation CACHE PATH "" FORCE)
set(RECAST_LIBRARY ${_d}/recast/lib/libRecast.a CACHE FILEPATH "" FORCE)
set(DETOUR_LIBRARY ${_d}/recast/lib/libDetour.a CACHE FILEPATH "" FORCE)
set(DETOUR_CROWD_LIBRARY ${_d}/recast/lib/libDetourCrowd.a CACHE FILEPATH "" FORCE)
unset(_d)
