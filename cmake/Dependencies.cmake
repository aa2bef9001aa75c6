# Finding the libraries the build needs. A missing one stops configure with the Debian package
# that provides it (scripts/setup installs them all), never a build that quietly leaves a part out.

# warrior_find_package(<name> [<find_package arguments>...] DEBIAN <package>)
macro(warrior_find_package name)
  cmake_parse_arguments(_wfp "" "DEBIAN" "" ${ARGN})
  find_package(${name} ${_wfp_UNPARSED_ARGUMENTS} QUIET)
  if(NOT ${name}_FOUND)
    message(FATAL_ERROR "${name} was not found: install the Debian package ${_wfp_DEBIAN} "
                        "(scripts/setup installs every package the build needs)")
  endif()
endmacro()

# warrior_pkg_module(<prefix> <pkg-config module> DEBIAN <package> [GLOBAL]): an imported target
# PkgConfig::<prefix>.
macro(warrior_pkg_module prefix module)
  cmake_parse_arguments(_wpm "GLOBAL" "DEBIAN" "" ${ARGN})
  if(_wpm_GLOBAL)
    pkg_check_modules(${prefix} QUIET IMPORTED_TARGET GLOBAL ${module})
  else()
    pkg_check_modules(${prefix} QUIET IMPORTED_TARGET ${module})
  endif()
  if(NOT ${prefix}_FOUND)
    message(FATAL_ERROR "pkg-config module ${module} was not found: install the Debian package ${_wpm_DEBIAN} "
                        "(scripts/setup installs every package the build needs)")
  endif()
endmacro()

# warrior_find(<variable> HEADER|LIBRARY <name> DEBIAN <package> [PATH_SUFFIXES ...])
function(warrior_find variable kind name)
  cmake_parse_arguments(_wf "" "DEBIAN" "PATH_SUFFIXES" ${ARGN})
  if(kind STREQUAL "HEADER")
    find_path(${variable} ${name} PATH_SUFFIXES ${_wf_PATH_SUFFIXES})
  else()
    find_library(${variable} ${name})
  endif()
  if(NOT ${variable})
    message(FATAL_ERROR "${name} was not found: install the Debian package ${_wf_DEBIAN} "
                        "(scripts/setup installs every package the build needs)")
  endif()
endfunction()

# warrior_add_folder(<folder> [BINARY_DIR <dir>]): a folder the build lists must be there.
function(warrior_add_folder folder)
  cmake_parse_arguments(_waf "" "BINARY_DIR" "" ${ARGN})
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${folder}/CMakeLists.txt)
    message(FATAL_ERROR "${folder}/CMakeLists.txt is missing: the build lists the folder ${folder} "
                        "(top-level CMakeLists.txt); restore it, or take it off the list")
  endif()
  if(_waf_BINARY_DIR)
    add_subdirectory(${PROJECT_SOURCE_DIR}/${folder} ${_waf_BINARY_DIR})
  else()
    add_subdirectory(${PROJECT_SOURCE_DIR}/${folder})
  endif()
endfunction()
