# The npm packages of package.json at the versions of package-lock.json, installed into
# node_modules/ with `npm ci` when they are missing or older than the lock file. Install scripts
# are turned off: the packages are used for their files (the SQLite amalgamation) and their
# JavaScript (the browser test's driver), never built or downloaded further.
function(cricket_npm_packages)
  set(lock "${CMAKE_SOURCE_DIR}/package-lock.json")
  set(stamp "${CMAKE_SOURCE_DIR}/node_modules/.package-lock.json")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${lock}")
  if(EXISTS "${stamp}" AND NOT "${lock}" IS_NEWER_THAN "${stamp}")
    return()
  endif()
  find_program(NPM_PROGRAM npm)
  if(NOT NPM_PROGRAM)
    message(FATAL_ERROR "npm is needed for the web build's packages (tools/setup.sh installs it)")
  endif()
  message(STATUS "Installing the npm packages of package-lock.json")
  execute_process(COMMAND "${NPM_PROGRAM}" ci --ignore-scripts --no-audit --no-fund
                  WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "npm ci failed (${result})")
  endif()
endfunction()
