# The browser build: the game as cricket.js + cricket.wasm, and the static site around it in
# ${CMAKE_BINARY_DIR}/site (page, manifest, icons, service worker). emcc's own HTML output is not
# used: the page is ours (frontend/web/site).
cricket_sources(WEB_SOURCES frontend/web)
add_executable(cricket_web ${WEB_SOURCES})
set_target_properties(cricket_web PROPERTIES OUTPUT_NAME cricket SUFFIX ".js")
target_link_libraries(cricket_web PRIVATE frontend_render frontend_session)
set(CRICKET_WEB_PRE_JS "${CMAKE_SOURCE_DIR}/frontend/web/pre.js")
target_link_options(cricket_web PRIVATE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXPORTED_RUNTIME_METHODS=[UTF8ToString,allocateUTF8,addRunDependency,removeRunDependency]
  -sEXPORTED_FUNCTIONS=[_main,_malloc,_free]
  -sFORCE_FILESYSTEM=1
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
