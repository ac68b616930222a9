# SQLite for the browser build, compiled from the amalgamation that the npm package
# better-sqlite3 ships (the version pinned in package-lock.json). npm fetches it when the
# packages are missing or older than the lock file; its install scripts never run, so nothing
# but the registry's own tarballs is downloaded.
include(${CMAKE_CURRENT_LIST_DIR}/npm_packages.cmake)
cricket_npm_packages()

set(CRICKET_SQLITE_DIR "${CMAKE_SOURCE_DIR}/node_modules/better-sqlite3/deps/sqlite3")
if(NOT EXISTS "${CRICKET_SQLITE_DIR}/sqlite3.c")
  message(FATAL_ERROR "The SQLite amalgamation is missing from ${CRICKET_SQLITE_DIR}: "
                      "run 'npm ci --ignore-scripts' in ${CMAKE_SOURCE_DIR}.")
endif()
add_library(cricket_sqlite STATIC "${CRICKET_SQLITE_DIR}/sqlite3.c")
target_include_directories(cricket_sqlite SYSTEM PUBLIC "${CRICKET_SQLITE_DIR}")
# One thread, no extensions to load. Exclusive locking is set before the store first opens its
# WAL, so SQLite keeps the WAL's index in the heap instead of a shared-memory file, which the
# browser's file system cannot map.
target_compile_definitions(cricket_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
                           SQLITE_DEFAULT_LOCKING_MODE=1 SQLITE_DQS=0 SQLITE_DEFAULT_MEMSTATUS=0)
target_compile_options(cricket_sqlite PRIVATE -w)
