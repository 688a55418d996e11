# zov_add_version_resource(<target> <file description>)
# Gives a DLL target a VERSIONINFO resource: file and product version from the
# project's version number, the description, and its file name.
include_guard(GLOBAL)
enable_language(RC)

function(zov_add_version_resource target description)
  get_target_property(ZOV_RC_INTERNAL_NAME ${target} OUTPUT_NAME)
  if(NOT ZOV_RC_INTERNAL_NAME)
    set(ZOV_RC_INTERNAL_NAME ${target})
  endif()
  set(ZOV_RC_FILE_NAME ${ZOV_RC_INTERNAL_NAME}.dll)
  set(ZOV_RC_DESCRIPTION ${description})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/package/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
