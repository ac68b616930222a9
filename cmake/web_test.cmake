# The browser test (tests/web): the web build's site served on loopback and played in Debian's
# Chromium held as a phone, by touch. It needs the site (cmake --build --preset web; ./test builds
# it first), Node.js, the npm packages of package-lock.json and chromium on PATH.
find_program(NODE_PROGRAM node)
find_program(CHROMIUM_PROGRAM NAMES chromium chromium-browser)
if(NOT NODE_PROGRAM OR NOT CHROMIUM_PROGRAM)
  message(STATUS "web browser test: node or chromium is missing (tools/setup.sh installs them); not run")
  return()
endif()
add_test(NAME web_phone
         COMMAND "${NODE_PROGRAM}" --test --test-reporter=spec "${CMAKE_SOURCE_DIR}/tests/web/phone.test.mjs"
         WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(web_phone PROPERTIES
                     ENVIRONMENT "CRICKET_SITE=${CMAKE_SOURCE_DIR}/build/web/site;CRICKET_CHROMIUM=${CHROMIUM_PROGRAM}"
                     LABELS web TIMEOUT 600 RUN_SERIAL TRUE)
# The first load: compression, one download of the module, the progress bar on a slow link and
# a failed download.
add_test(NAME web_load
         COMMAND "${NODE_PROGRAM}" --test --test-reporter=spec "${CMAKE_SOURCE_DIR}/tests/web/load.test.mjs"
         WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(web_load PROPERTIES
                     ENVIRONMENT "CRICKET_SITE=${CMAKE_SOURCE_DIR}/build/web/site;CRICKET_CHROMIUM=${CHROMIUM_PROGRAM}"
                     LABELS web TIMEOUT 600 RUN_SERIAL TRUE)
# The game's sound in the browser: the first tap, the AudioWorklet, the background.
add_test(NAME web_sound
         COMMAND "${NODE_PROGRAM}" --test --test-reporter=spec "${CMAKE_SOURCE_DIR}/tests/web/sound.test.mjs"
         WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(web_sound PROPERTIES
                     ENVIRONMENT "CRICKET_SITE=${CMAKE_SOURCE_DIR}/build/web/site;CRICKET_CHROMIUM=${CHROMIUM_PROGRAM}"
                     LABELS web TIMEOUT 300 RUN_SERIAL TRUE)
# A tournament by touch: started, the first match played, left and resumed.
add_test(NAME web_tournament
         COMMAND "${NODE_PROGRAM}" --test --test-reporter=spec "${CMAKE_SOURCE_DIR}/tests/web/tournament.test.mjs"
         WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(web_tournament PROPERTIES
                     ENVIRONMENT "CRICKET_SITE=${CMAKE_SOURCE_DIR}/build/web/site;CRICKET_CHROMIUM=${CHROMIUM_PROGRAM}"
                     LABELS web TIMEOUT 600 RUN_SERIAL TRUE)
# The daily challenge from its address: the day's page, PLAY by touch, the match on its situation.
add_test(NAME web_challenge
         COMMAND "${NODE_PROGRAM}" --test --test-reporter=spec "${CMAKE_SOURCE_DIR}/tests/web/challenge.test.mjs"
         WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(web_challenge PROPERTIES
                     ENVIRONMENT "CRICKET_SITE=${CMAKE_SOURCE_DIR}/build/web/site;CRICKET_CHROMIUM=${CHROMIUM_PROGRAM}"
                     LABELS web TIMEOUT 600 RUN_SERIAL TRUE)
# The last ball's replay, tapped on a phone.
add_test(NAME web_replay
         COMMAND "${NODE_PROGRAM}" --test --test-reporter=spec "${CMAKE_SOURCE_DIR}/tests/web/replay.test.mjs"
         WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(web_replay PROPERTIES
                     ENVIRONMENT "CRICKET_SITE=${CMAKE_SOURCE_DIR}/build/web/site;CRICKET_CHROMIUM=${CHROMIUM_PROGRAM}"
                     LABELS web TIMEOUT 600 RUN_SERIAL TRUE)
# A match that survives a reload and a killed browser, the back action, HOME's question, the
# game's own page, SHARE, refused taps, the chase line and the margin, by touch.
add_test(NAME web_play
         COMMAND "${NODE_PROGRAM}" --test --test-reporter=spec "${CMAKE_SOURCE_DIR}/tests/web/play.test.mjs"
         WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(web_play PROPERTIES
                     ENVIRONMENT "CRICKET_SITE=${CMAKE_SOURCE_DIR}/build/web/site;CRICKET_CHROMIUM=${CHROMIUM_PROGRAM}"
                     LABELS web TIMEOUT 600 RUN_SERIAL TRUE)
# A match recorded on the desktop plays in the browser from a link, one shared from the browser
# plays on the desktop, each with the other's trace; a damaged link says so.
add_test(NAME web_match_replay
         COMMAND "${NODE_PROGRAM}" --test --test-reporter=spec "${CMAKE_SOURCE_DIR}/tests/web/match_replay.test.mjs"
         WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(web_match_replay PROPERTIES
                     ENVIRONMENT "CRICKET_SITE=${CMAKE_SOURCE_DIR}/build/web/site;CRICKET_CHROMIUM=${CHROMIUM_PROGRAM};CRICKET_BIN=${CMAKE_SOURCE_DIR}/build/dev/cricket"
                     LABELS web TIMEOUT 600 RUN_SERIAL TRUE)
# Seeded matches by the autopilot's touches with a HOME and a RESTART: each replay (in another
# browser, on the desktop, and a desktop match in the browser) has its match's trace.
add_test(NAME web_replay_trace
         COMMAND "${NODE_PROGRAM}" --test --test-reporter=spec "${CMAKE_SOURCE_DIR}/tests/web/replay_trace.test.mjs"
         WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(web_replay_trace PROPERTIES
                     ENVIRONMENT "CRICKET_SITE=${CMAKE_SOURCE_DIR}/build/web/site;CRICKET_CHROMIUM=${CHROMIUM_PROGRAM};CRICKET_BIN=${CMAKE_SOURCE_DIR}/build/dev/cricket"
                     LABELS web TIMEOUT 900 RUN_SERIAL TRUE)

# A recorded match watched again on a phone, its bar tapped: 4x, SKIP, BACK.
add_test(NAME web_replay_bar
         COMMAND "${NODE_PROGRAM}" --test --test-reporter=spec "${CMAKE_SOURCE_DIR}/tests/web/replay_bar.test.mjs"
         WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(web_replay_bar PROPERTIES
                     ENVIRONMENT "CRICKET_SITE=${CMAKE_SOURCE_DIR}/build/web/site;CRICKET_CHROMIUM=${CHROMIUM_PROGRAM}"
                     LABELS web TIMEOUT 600 RUN_SERIAL TRUE)
