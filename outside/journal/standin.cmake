# zov_add_standin(<target> <file name without .dll> <sources...>)
# One stand-in DLL of an outside library, linking the shared journal. Its
# sources include a .def file that lists exactly the names it exports.
include_guard(GLOBAL)

function(zov_add_standin target output)
  add_library(${target} SHARED ${ARGN})
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${output})
  target_link_libraries(${target} PRIVATE standin_journal)
  target_compile_options(${target} PRIVATE ${ZOV_WARNINGS})
  zov_add_version_resource(${target} "Stand-in of ${output}.dll")
endfunction()
