# The desktop frontend: the SDL2 window, its input and its audio device, drawing through
# frontend_render.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)

cricket_sources(DESKTOP_SOURCES frontend/desktop)
add_library(frontend_desktop STATIC ${DESKTOP_SOURCES})
target_link_libraries(frontend_desktop PUBLIC frontend_render PkgConfig::SDL2)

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
