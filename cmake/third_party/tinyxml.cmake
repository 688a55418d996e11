# TinyXML 2.6.2 from Debian's source package (Debian's patches applied, security
# fixes included), built as a static library that goes into zovservices.dll.
# The sources are unpacked into the third-party cache at configure time and
# never enter the tracked tree.
execute_process(
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/fetch-source.sh tinyxml
  OUTPUT_VARIABLE ZOV_TINYXML_DIR
  OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE zov_tinyxml_fetch_result)
if(NOT zov_tinyxml_fetch_result EQUAL 0 OR NOT EXISTS "${ZOV_TINYXML_DIR}/tinyxml.h")
  message(FATAL_ERROR "Could not fetch the TinyXML sources (scripts/fetch-source.sh tinyxml): ${zov_tinyxml_fetch_result}")
endif()
message(STATUS "TinyXML sources: ${ZOV_TINYXML_DIR}")

add_library(zov_tinyxml STATIC
  ${ZOV_TINYXML_DIR}/tinyxml.cpp
  ${ZOV_TINYXML_DIR}/tinyxmlparser.cpp
  ${ZOV_TINYXML_DIR}/tinyxmlerror.cpp
  ${ZOV_TINYXML_DIR}/tinystr.cpp)
# Debian's header insists on the STL form; every user must see the same
# definition or the classes' layouts disagree.
target_compile_definitions(zov_tinyxml PUBLIC TIXML_USE_STL)
# SYSTEM: the library's own warnings are not ours to fix.
target_include_directories(zov_tinyxml SYSTEM PUBLIC ${ZOV_TINYXML_DIR})
target_compile_options(zov_tinyxml PRIVATE -w)
