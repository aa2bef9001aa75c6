# Run at every build (cmake -P): writes OUT, the source's commit as a C++ definition, but only
# when the commit changed, so an unchanged build recompiles nothing. Without git (a source
# tarball) the commit reads "unknown".
execute_process(COMMAND git describe --always --dirty --abbrev=12
                WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_VARIABLE commit ERROR_QUIET RESULT_VARIABLE failed
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(failed OR commit STREQUAL "")
  set(commit unknown)
endif()
set(text "// Written by the build (cmake/BuildCommit.cmake).\n#include \"app/Version.h\"\n\nconst char* app::buildCommit() { return \"${commit}\"; }\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
