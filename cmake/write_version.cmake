# Writes the header with the game's version and the commit it is built from:
#   cmake -DSOURCE_DIR=... -DOUT=.../bonbon_version.h -DVERSION=x.y.z -P write_version.cmake
# The file is rewritten only when its text changes, so nothing rebuilds for nothing.
execute_process(
  COMMAND git -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR commit STREQUAL "")
  set(commit "unknown")
endif()
execute_process(
  COMMAND git -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
  OUTPUT_VARIABLE dirty OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT dirty STREQUAL "" AND NOT commit STREQUAL "unknown")
  string(APPEND commit "-modified")
endif()
set(text "// Written by the build (cmake/write_version.cmake): the version and the commit.
#pragma once
#define BONBON_VERSION \"${VERSION}\"
#define BONBON_COMMIT \"${commit}\"
")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
else()
  set(old "")
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
