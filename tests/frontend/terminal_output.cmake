# What a player's terminal shows of a headless match: stderr stays empty by default (the keeper's
# "Disabled Hered" at every take is the game's own log, not a fault), and --verbose shows that log.
# Run by ctest as `cmake -DCRICKET=<game binary> -P terminal_output.cmake`.
set(match --headless --seed 7 --overs 2 --quiet)

execute_process(COMMAND "${CRICKET}" ${match} OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the headless match ended with ${status}:\n${err}")
endif()
if(NOT err STREQUAL "")
  message(FATAL_ERROR "a headless match wrote to stderr without --verbose:\n${err}")
endif()

execute_process(COMMAND "${CRICKET}" ${match} --verbose OUTPUT_QUIET ERROR_VARIABLE err
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the headless match with --verbose ended with ${status}:\n${err}")
endif()
foreach(line "error: Disabled Hered" "Change Player")
  string(FIND "${err}" "${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "--verbose did not show the game's log line \"${line}\":\n${err}")
  endif()
endforeach()
