# SQLite 3.40.1 from Debian's source package (Debian's patches applied, security
# fixes included), as the single-file amalgamation, built as a static library.
# It goes into quenza_marl.dll (and the benchmark that compares against raw
# SQLite), never into zovservices.dll, which reaches the database only through
# quenza_marl.dll loaded at run time. The amalgamation is generated into the
# third-party cache at configure time and never enters the tracked tree.
execute_process(
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/fetch-sqlite-amalgamation.sh
  OUTPUT_VARIABLE ZOV_SQLITE_DIR
  OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE zov_sqlite_fetch_result)
if(NOT zov_sqlite_fetch_result EQUAL 0 OR NOT EXISTS "${ZOV_SQLITE_DIR}/sqlite3.c")
  message(FATAL_ERROR "Could not build the SQLite amalgamation (scripts/fetch-sqlite-amalgamation.sh): ${zov_sqlite_fetch_result}")
endif()
message(STATUS "SQLite amalgamation: ${ZOV_SQLITE_DIR}")

add_library(zov_sqlite STATIC ${ZOV_SQLITE_DIR}/sqlite3.c)
target_include_directories(zov_sqlite SYSTEM PUBLIC ${ZOV_SQLITE_DIR})
target_compile_definitions(zov_sqlite PRIVATE
  # Connections are handed between threads, one user at a time; the core
  # keeps its own mutexes.
  SQLITE_THREADSAFE=1
  SQLITE_DEFAULT_MEMSTATUS=0
  SQLITE_DQS=0
  SQLITE_OMIT_DEPRECATED
  SQLITE_OMIT_LOAD_EXTENSION
  SQLITE_OMIT_SHARED_CACHE
  SQLITE_TEMP_STORE=2)
# The library's own warnings are not ours to fix.
target_compile_options(zov_sqlite PRIVATE -w -O2)
