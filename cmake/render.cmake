# The renderer both front ends draw with: OpenGL 3.3 core through libepoxy on the desktop,
# OpenGL ES 3.0 / WebGL 2 in the browser (CRICKET_GLES). stb packs and rasterises the font atlas
# and writes screenshots; DejaVu Sans, cut to the game's glyphs, is embedded into the binary, so no
# font path is needed at run time.
find_path(STB_INCLUDE_DIR stb/stb_truetype.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)

set(CRICKET_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH "Font embedded in the game")
# Only the glyphs the game can show are embedded (frontend/render/game_glyphs.txt): about 20 KB
# instead of the whole font's 750, in the browser's download and in the desktop binary alike.
find_program(PYFTSUBSET_PROGRAM pyftsubset NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(GAME_GLYPHS_FILE "${CMAKE_SOURCE_DIR}/frontend/render/game_glyphs.txt")
set(FONT_SUBSET "${CMAKE_BINARY_DIR}/generated/game_font.ttf")
add_custom_command(
  OUTPUT "${FONT_SUBSET}"
  COMMAND "${PYFTSUBSET_PROGRAM}" "${CRICKET_FONT_FILE}" "--unicodes-file=${GAME_GLYPHS_FILE}"
          "--output-file=${FONT_SUBSET}" --no-hinting --layout-features= --name-IDs=* --notdef-outline
  DEPENDS "${CRICKET_FONT_FILE}" "${GAME_GLYPHS_FILE}"
  COMMENT "Cutting the game font down to the game's glyphs")
set(FONT_SOURCE "${CMAKE_BINARY_DIR}/generated/embedded_font.cpp")
add_custom_command(
  OUTPUT "${FONT_SOURCE}"
  COMMAND ${CMAKE_COMMAND} -DINPUT=${FONT_SUBSET} -DOUTPUT=${FONT_SOURCE} -DSYMBOL=kEmbeddedFont
          -P "${CMAKE_SOURCE_DIR}/cmake/embed_file.cmake"
  DEPENDS "${FONT_SUBSET}" "${CMAKE_SOURCE_DIR}/cmake/embed_file.cmake"
  COMMENT "Embedding the game font")

cricket_sources(RENDER_SOURCES frontend/render)
add_library(frontend_render STATIC ${RENDER_SOURCES} "${FONT_SOURCE}")
target_link_libraries(frontend_render PUBLIC engine)
if(EMSCRIPTEN)
  # The system headers of the host must not leak into the browser build: only stb's folder is
  # copied next to the build.
  set(STB_WEB_DIR "${CMAKE_BINARY_DIR}/stb_include")
  file(COPY "${STB_INCLUDE_DIR}/stb" DESTINATION "${STB_WEB_DIR}" FILES_MATCHING PATTERN "stb_*.h")
  target_include_directories(frontend_render PRIVATE "${STB_WEB_DIR}")
  target_compile_definitions(frontend_render PUBLIC CRICKET_GLES)
else()
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
  target_include_directories(frontend_render PRIVATE ${STB_INCLUDE_DIR})
  target_link_libraries(frontend_render PUBLIC PkgConfig::EPOXY)
endif()
