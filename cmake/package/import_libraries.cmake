# The module-definition file of zovservices.dll and the import library for
# MSVC's linker, both made from the one declaration list. The MinGW import
# library (libzovservices.dll.a) comes from linking the DLL itself.
set(ZOV_DEF_FILE ${CMAKE_BINARY_DIR}/lib/zovservices.def)
set(ZOV_MSVC_IMPORT_LIBRARY ${CMAKE_BINARY_DIR}/lib/zovservices.lib)

add_custom_command(OUTPUT ${ZOV_DEF_FILE}
  COMMAND ${CMAKE_C_COMPILER} -E -P -x c -I${CMAKE_SOURCE_DIR}/include
          ${CMAKE_SOURCE_DIR}/exports/zovservices.def.in -o ${ZOV_DEF_FILE}
  DEPENDS ${CMAKE_SOURCE_DIR}/exports/zovservices.def.in ${CMAKE_SOURCE_DIR}/include/zovservices_decl.h
  COMMENT "Module-definition file from the declaration list"
  VERBATIM)

add_custom_command(OUTPUT ${ZOV_MSVC_IMPORT_LIBRARY}
  COMMAND ${CMAKE_DLLTOOL} --machine i386:x86-64 --input-def ${ZOV_DEF_FILE}
          --dllname zovservices.dll --output-lib ${ZOV_MSVC_IMPORT_LIBRARY}
  DEPENDS ${ZOV_DEF_FILE}
  COMMENT "Import library for MSVC's linker"
  VERBATIM)

add_custom_target(zovservices_import_libraries ALL DEPENDS ${ZOV_DEF_FILE} ${ZOV_MSVC_IMPORT_LIBRARY})
