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

# The window tests need a display: ctest runs them under a virtual X server, with the real game
# binary named for the tests that start it. Deferred to the end of the configure step, when the
# test binary and the game exist as targets.
find_program(XVFB_RUN xvfb-run)
function(cricket_desktop_window_test)
  if(NOT XVFB_RUN OR NOT TARGET desktop_tests)
    message(STATUS "desktop window tests: xvfb-run or the desktop tests are missing; not run")
    return()
  endif()
  add_test(NAME desktop_window
           COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" $<TARGET_FILE:desktop_tests> --gtest_filter=*Window*
           WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(desktop_window PROPERTIES
                       ENVIRONMENT "CRICKET_BINARY=$<TARGET_FILE:cricket>"
                       LABELS desktop_window TIMEOUT 400 RUN_SERIAL TRUE)
endfunction()
cmake_language(DEFER CALL cricket_desktop_window_test)
