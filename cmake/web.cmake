# The browser build: the game as cricket.js + cricket.wasm, and the static site around it in
# ${CMAKE_BINARY_DIR}/site (page, manifest, icons, service worker). emcc's own HTML output is not
# used: the page is ours (frontend/web/site).
cricket_sources(WEB_SOURCES frontend/web)
add_executable(cricket_web ${WEB_SOURCES})
set_target_properties(cricket_web PROPERTIES OUTPUT_NAME cricket SUFFIX ".js")
target_link_libraries(cricket_web PRIVATE frontend_render frontend_session)
set(CRICKET_WEB_PRE_JS "${CMAKE_SOURCE_DIR}/frontend/web/pre.js")
# Built for size where size costs nothing: every library at -Os, except what runs every frame,
# the engine, the renderer and the page's own loop, at -O2, and the module linked at -O2 (its
# optimiser inlines across the files). All of it at -Os measured the module's frame work 0.9 ms
# against -O3's 0.6; this 0.6, for 20 KB of brotli more than all at -Os and 110 KB less than -O3.
# emcc keeps -Os for a command that has it anywhere, so each target gets one level of its own and
# the module's link leaves the compile flags out.
set(CRICKET_WEB_HOT engine frontend_render cricket_web)
get_property(web_targets DIRECTORY "${CMAKE_SOURCE_DIR}" PROPERTY BUILDSYSTEM_TARGETS)
foreach(t IN LISTS web_targets)
  get_target_property(kind ${t} TYPE)
  if(t IN_LIST CRICKET_WEB_HOT)
    target_compile_options(${t} PRIVATE -O2)
  elseif(kind STREQUAL "STATIC_LIBRARY")
    target_compile_options(${t} PRIVATE -Os)
  endif()
endforeach()
set(CMAKE_CXX_LINK_EXECUTABLE "<CMAKE_CXX_COMPILER> -O2 <CMAKE_CXX_LINK_FLAGS> <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES>")
# The page fetches the module itself, to show
# its bytes arriving (index.html's instantiateWasm), and pre.js reaches the runtime's functions
# from inside the script, so nothing of the runtime is exported and the filesystem is the one
# SQLite's files already pull in.
target_link_options(cricket_web PRIVATE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXPORTED_FUNCTIONS=[_main,_malloc,_free]
  -lidbfs.js
  "--pre-js=${CRICKET_WEB_PRE_JS}")
set_property(TARGET cricket_web APPEND PROPERTY LINK_DEPENDS "${CRICKET_WEB_PRE_JS}")

find_program(NODE_PROGRAM node REQUIRED)
file(GLOB SITE_FILES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/frontend/web/site/*")
set(SITE_DIR "${CMAKE_BINARY_DIR}/site")
add_custom_command(
  OUTPUT "${SITE_DIR}/index.html" "${SITE_DIR}/sw.js" "${SITE_DIR}/cricket.js" "${SITE_DIR}/cricket.wasm"
  COMMAND "${NODE_PROGRAM}" "${CMAKE_SOURCE_DIR}/frontend/web/tools/make_site.mjs"
          --source "${CMAKE_SOURCE_DIR}/frontend/web/site" --module "$<TARGET_FILE_DIR:cricket_web>/cricket"
          --out "${SITE_DIR}"
  DEPENDS cricket_web ${SITE_FILES} "${CMAKE_SOURCE_DIR}/frontend/web/tools/make_site.mjs"
  COMMENT "Writing the web site to ${SITE_DIR}")
add_custom_target(web_site ALL DEPENDS "${SITE_DIR}/index.html")
