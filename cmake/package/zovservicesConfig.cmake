# find_package(zovservices) for a host: the imported target
# zovservices::zovservices (the DLL, its import library and the header), and
# zovservices_RUNTIME_DLLS, the files a host places beside its executable.
get_filename_component(_zov_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)

if(NOT TARGET zovservices::zovservices)
  # MSVC's linker (cl, clang-cl) takes the .lib made from the module-definition
  # file; GNU linkers take the MinGW import library.
  if(MSVC OR CMAKE_C_COMPILER_FRONTEND_VARIANT STREQUAL "MSVC" OR CMAKE_CXX_COMPILER_FRONTEND_VARIANT STREQUAL "MSVC")
    set(_zov_import_library "${_zov_prefix}/lib/zovservices.lib")
  else()
    set(_zov_import_library "${_zov_prefix}/lib/libzovservices.dll.a")
  endif()
  add_library(zovservices::zovservices SHARED IMPORTED)
  set_target_properties(zovservices::zovservices PROPERTIES
    IMPORTED_LOCATION "${_zov_prefix}/bin/zovservices.dll"
    IMPORTED_IMPLIB "${_zov_import_library}"
    INTERFACE_INCLUDE_DIRECTORIES "${_zov_prefix}/include")
  unset(_zov_import_library)
endif()

set(zovservices_RUNTIME_DLLS
  "${_zov_prefix}/bin/zovservices.dll"
  "${_zov_prefix}/bin/quenza_marl.dll"
  "${_zov_prefix}/bin/tevnote.dll"
  "${_zov_prefix}/bin/plovis.dll"
  "${_zov_prefix}/bin/Quenza_Zelth_Launcher.dll")
unset(_zov_prefix)
