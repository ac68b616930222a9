# The desktop frontend: the SDL2 window, its input and its audio device, drawing through
# frontend_render.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)

cricket_sources(DESKTOP_SOURCES frontend/desktop)
add_library(frontend_desktop STATIC ${DESKTOP_SOURCES})
target_link_libraries(frontend_desktop PUBLIC frontend_render frontend_session PkgConfig::SDL2)

# The window tests need a display: ctest runs them as one entry under an X server of their own
# (tools/with_xvfb starts it and stops it), with the real game binary named for the tests that
# start it. CMakeLists.txt keeps them out of desktop_tests' per-test entries, which have none.
# Deferred to the end of the configure step, when the test binary and the game exist as targets.
set(CRICKET_WINDOW_TESTS "*Window*")
function(cricket_desktop_window_test)
  if(NOT TARGET desktop_tests)
    return()
  endif()
  # The leak check's test opens this stand-in for the GL driver's dynamic TLS at run time.
  add_library(driver_tls_stand_in MODULE ${CMAKE_SOURCE_DIR}/tests/desktop/driver_tls_stand_in.c)
  add_dependencies(desktop_tests driver_tls_stand_in)
  target_compile_definitions(desktop_tests PRIVATE
                             CRICKET_DRIVER_TLS_LIBRARY="$<TARGET_FILE:driver_tls_stand_in>")
  target_link_libraries(desktop_tests PRIVATE ${CMAKE_DL_LIBS})
  # Entries each under its own X server, so that ctest runs them side by side: the seeded
  # moments play up to twenty minutes of four matches (about five minutes under the sanitizers),
  # the other window tests about one; their cost has ctest start them first.
  # The replays' traces play six seeded matches and replay each twice (about a minute and a half).
  foreach(entry "desktop_window;*Window*-WindowMoments.*:*WindowReplayTrace.*;400"
                "desktop_window_moments;WindowMoments.*;1200"
                "desktop_window_replay_trace;*WindowReplayTrace.*;600")
    list(GET entry 0 name)
    list(GET entry 1 filter)
    list(GET entry 2 timeout)
    add_test(NAME ${name}
             COMMAND ${CMAKE_SOURCE_DIR}/tools/with_xvfb $<TARGET_FILE:desktop_tests>
                     --gtest_filter=${filter}
             WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    set_tests_properties(${name} PROPERTIES
                         ENVIRONMENT "CRICKET_BINARY=$<TARGET_FILE:cricket>"
                         LABELS desktop_window TIMEOUT ${timeout} COST ${timeout})
  endforeach()
endfunction()
cmake_language(DEFER CALL cricket_desktop_window_test)
