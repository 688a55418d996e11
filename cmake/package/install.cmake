# cmake --install lays out the folder a host developer receives:
#   bin/      zovservices.dll and the stand-ins of its outside libraries
#   lib/      libzovservices.dll.a (MinGW), zovservices.lib (MSVC), zovservices.def
#   include/  zovservices.h and the declaration list it expands
#   share/zovservices/  README.md, cmake/ with the package config
include(CMakePackageConfigHelpers)
set(ZOV_PACKAGE_CONFIG_DIR share/zovservices/cmake)

install(FILES $<TARGET_FILE:zovservices>
  $<TARGET_FILE:quenza_marl> $<TARGET_FILE:standin_tevnote> $<TARGET_FILE:standin_plovis>
  $<TARGET_FILE:standin_zelth_launcher>
  DESTINATION bin)
install(FILES $<TARGET_LINKER_FILE:zovservices> ${ZOV_MSVC_IMPORT_LIBRARY} ${ZOV_DEF_FILE} DESTINATION lib)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/include/ DESTINATION include FILES_MATCHING PATTERN "*.h")
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION share/zovservices)

write_basic_package_version_file(${CMAKE_BINARY_DIR}/zovservicesConfigVersion.cmake
  VERSION ${zovservices_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/package/zovservicesConfig.cmake
  ${CMAKE_BINARY_DIR}/zovservicesConfigVersion.cmake
  DESTINATION ${ZOV_PACKAGE_CONFIG_DIR})
