# The desktop frontend: SDL2 window, OpenGL 3.3 core through libepoxy, stb for the font atlas and
# screenshots, and DejaVu Sans embedded into the binary so no font path is needed at run time.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
find_path(STB_INCLUDE_DIR stb/stb_truetype.h REQUIRED)

set(CRICKET_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH "Font embedded in the game")
set(FONT_SOURCE "${CMAKE_BINARY_DIR}/generated/embedded_font.cpp")
add_custom_command(
  OUTPUT "${FONT_SOURCE}"
  COMMAND ${CMAKE_COMMAND} -DINPUT=${CRICKET_FONT_FILE} -DOUTPUT=${FONT_SOURCE} -DSYMBOL=kEmbeddedFont
          -P "${CMAKE_SOURCE_DIR}/cmake/embed_file.cmake"
  DEPENDS "${CRICKET_FONT_FILE}" "${CMAKE_SOURCE_DIR}/cmake/embed_file.cmake"
  COMMENT "Embedding the game font")

cricket_sources(DESKTOP_SOURCES frontend/desktop frontend/render)
add_library(frontend_desktop STATIC ${DESKTOP_SOURCES} "${FONT_SOURCE}")
target_include_directories(frontend_desktop PRIVATE ${STB_INCLUDE_DIR})
target_link_libraries(frontend_desktop PUBLIC frontend_headless PkgConfig::SDL2 PkgConfig::EPOXY)

# The window tests need a display: ctest runs them as one entry under an X server of their own
# (tools/with_xvfb starts it and stops it), with the real game binary named for the tests that
# start it. CMakeLists.txt keeps them out of desktop_tests' per-test entries, which have none.
# Deferred to the end of the configure step, when the test binary and the game exist as targets.
set(CRICKET_WINDOW_TESTS "*Window*")
function(cricket_desktop_window_test)
  if(NOT TARGET desktop_tests)
    return()
  endif()
  add_test(NAME desktop_window
           COMMAND ${CMAKE_SOURCE_DIR}/tools/with_xvfb $<TARGET_FILE:desktop_tests>
                   --gtest_filter=${CRICKET_WINDOW_TESTS}
           WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(desktop_window PROPERTIES
                       ENVIRONMENT "CRICKET_BINARY=$<TARGET_FILE:cricket>"
                       LABELS desktop_window TIMEOUT 400)
endfunction()
cmake_language(DEFER CALL cricket_desktop_window_test)
