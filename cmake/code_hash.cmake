# The hash of a folder of code: SHA-256 over the name and the SHA-256 of every .cpp and .h file
# in FOLDER, in name order. Caches of what that code makes (drawn sprites, rendered sounds) are
# keyed by it, so that any change to the code makes them again.
#
#   cmake -DFOLDER=dir -DOUT=header -DNAME=kConstant -DNAMESPACE=ns -P code_hash.cmake
#     writes a header defining `inline constexpr char NAME[]` in namespace NAMESPACE (only
#     when its text changes, so that touching a file without changing it rebuilds nothing);
#   cmake -DFOLDER=dir -P code_hash.cmake
#     prints the hash alone.
if(NOT FOLDER OR NOT IS_DIRECTORY "${FOLDER}")
  message(FATAL_ERROR "code_hash.cmake: FOLDER '${FOLDER}' is not a folder")
endif()
file(GLOB files RELATIVE "${FOLDER}" "${FOLDER}/*.cpp" "${FOLDER}/*.h")
list(SORT files)
set(listing "")
foreach(f IN LISTS files)
  file(SHA256 "${FOLDER}/${f}" file_hash)
  string(APPEND listing "${f} ${file_hash}\n")
endforeach()
string(SHA256 hash "${listing}")
list(LENGTH files count)

if(NOT OUT)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${hash}")
  return()
endif()
if(NOT NAME OR NOT NAMESPACE)
  message(FATAL_ERROR "code_hash.cmake: OUT needs NAME and NAMESPACE")
endif()
get_filename_component(folder_name "${FOLDER}" NAME)
file(CONFIGURE OUTPUT "${OUT}" CONTENT
"// Written by the build (cmake/code_hash.cmake) from the ${count} source files of
// ${folder_name}/: do not edit.
#pragma once

namespace ${NAMESPACE} {

inline constexpr char ${NAME}[] = \"${hash}\";

}  // namespace ${NAMESPACE}
" @ONLY)
