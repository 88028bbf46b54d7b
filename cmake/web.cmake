# The browser edition (the `web` preset, emscripten): the game's portable layers, the web
# backend of the platform (platform/web/) and the app apps/bonbon-web/, linked into
# index.html + index.js + index.wasm + index.data in build/web/. The art is not drawn here:
# the start-up atlases and the map parts are drawn by the native build's bonbon-lab and shipped
# beside the page (web-art/), see scripts/web-art.sh.
#
# Included by the top-level CMakeLists.txt when the toolchain is emscripten's.

# Emscripten's libc++ 13 lacks a few C++20 headers the portable code uses; cmake/web/include
# stands first on the include path with small stand-ins (<coroutine>, Cairo's type names).
set(BONBON_WEB_SHIMS ${CMAKE_SOURCE_DIR}/cmake/web/include)
# fmt (header-only) and nlohmann_json come from the Debian packages' headers, seen through a
# folder of their own so that nothing else of /usr/include leaks into the browser build.
set(BONBON_WEB_THIRD_PARTY ${CMAKE_BINARY_DIR}/third_party)
file(MAKE_DIRECTORY ${BONBON_WEB_THIRD_PARTY})
foreach(dir fmt nlohmann)
  if(NOT EXISTS ${BONBON_WEB_THIRD_PARTY}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${BONBON_WEB_THIRD_PARTY}/${dir} SYMBOLIC)
  endif()
endforeach()
if(NOT EXISTS ${BONBON_WEB_THIRD_PARTY}/stb_image.h)
  file(CREATE_LINK /usr/include/stb/stb_image.h ${BONBON_WEB_THIRD_PARTY}/stb_image.h SYMBOLIC)
endif()

set(BONBON_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)

# Threads (the sound synthesis, the map's part worker, the asset packages) run as the
# browser's workers: the page must be served cross-origin isolated (make serve-web does).
set(BONBON_WEB_COMPILE -pthread -fwasm-exceptions)
set(BONBON_WEB_LINK
  -pthread -fwasm-exceptions
  -sPTHREAD_POOL_SIZE=10
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sMAXIMUM_MEMORY=2147483648
  -sFETCH=1 -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency,ccall,UTF8ToString]
  -sENVIRONMENT=web,worker
  # Debian's emscripten cannot run its HTML minifier.
  -sMINIFY_HTML=0
  --js-library ${CMAKE_SOURCE_DIR}/platform/web/bonbon_web.js
  --shell-file ${CMAKE_SOURCE_DIR}/apps/bonbon-web/shell.html)

set(web_sources)
foreach(folder base engine level leveldata game view/headless view sound shell ui levelmap
               platform/headless platform/web tools/bot apps/bonbon-web)
  file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND web_sources ${found})
endforeach()
file(GLOB platform_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/*.cpp)
# The desktop's own services: the SQLite record, the libcurl client, Cairo pictures.
list(FILTER platform_sources EXCLUDE REGEX "/(sqlite_store|curl_http|cairo_image)\\.cpp$")
list(APPEND web_sources ${platform_sources})
# The desktop's compositions of the game (the window's and the headless scenarios' session on
# SQLite and libcurl, their command line); the web app composes its own.
list(FILTER web_sources EXCLUDE REGEX
  "/shell/(game_window|game_session|game_args|scenario|scenario_run)\\.cpp$")
# Of the art only what needs no drawing, and the loader of the shipped atlases.
foreach(f colours cloud_slots map_part_layout atlas_image sprite_sheet)
  list(APPEND web_sources ${CMAKE_SOURCE_DIR}/art/${f}.cpp)
endforeach()
file(GLOB art_web CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/art/web/*.cpp)
list(APPEND web_sources ${art_web})

add_executable(bonbon-web ${web_sources})
set_target_properties(bonbon-web PROPERTIES OUTPUT_NAME index SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_include_directories(bonbon-web BEFORE PRIVATE ${BONBON_WEB_SHIMS})
target_include_directories(bonbon-web PRIVATE ${CMAKE_SOURCE_DIR} ${BONBON_WEB_THIRD_PARTY}
  ${BONBON_GENERATED_DIR})
target_compile_definitions(bonbon-web PRIVATE FMT_HEADER_ONLY=1
  BONBON_SOURCE_DATA_DIR="/data")
target_compile_options(bonbon-web PRIVATE ${BONBON_WEB_COMPILE})
target_link_options(bonbon-web PRIVATE ${BONBON_WEB_LINK}
  --preload-file ${CMAKE_SOURCE_DIR}/data@/data)
set_property(TARGET bonbon-web APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/platform/web/bonbon_web.js ${CMAKE_SOURCE_DIR}/apps/bonbon-web/shell.html)

# The sound cache is keyed by the hash of the sound code, as on the desktop.
file(GLOB sound_code CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/sound/*.cpp ${CMAKE_SOURCE_DIR}/sound/*.h)
add_custom_command(OUTPUT ${BONBON_GENERATED_DIR}/sound_code_hash.h
  COMMAND ${CMAKE_COMMAND} -DFOLDER=${CMAKE_SOURCE_DIR}/sound
    -DOUT=${BONBON_GENERATED_DIR}/sound_code_hash.h -DNAME=kSoundCodeHash
    -DNAMESPACE=bonbon::sound -P ${CMAKE_SOURCE_DIR}/cmake/code_hash.cmake
  DEPENDS ${sound_code} ${CMAKE_SOURCE_DIR}/cmake/code_hash.cmake
  VERBATIM)
target_sources(bonbon-web PRIVATE ${BONBON_GENERATED_DIR}/sound_code_hash.h)
add_custom_command(OUTPUT ${BONBON_GENERATED_DIR}/bonbon_version.h
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
    -DOUT=${BONBON_GENERATED_DIR}/bonbon_version.h -DVERSION=${PROJECT_VERSION}
    -P ${CMAKE_SOURCE_DIR}/cmake/write_version.cmake
  VERBATIM)
target_sources(bonbon-web PRIVATE ${BONBON_GENERATED_DIR}/bonbon_version.h)
