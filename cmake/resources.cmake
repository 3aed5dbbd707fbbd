# What is compiled into the executable beside its code. Each is an object library that a program links directly.
function(add_resource_library name script)
  configure_file(${PROJECT_SOURCE_DIR}/resources/win32/${script}.in generated/${script} @ONLY)
  set_source_files_properties(${PROJECT_BINARY_DIR}/generated/${script} PROPERTIES OBJECT_DEPENDS "${ARGN}")
  add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/generated/${script})
endfunction()

add_resource_library(font_resources fonts.rc)
add_resource_library(program_resources program.rc ${PROJECT_SOURCE_DIR}/resources/win32/launcher.manifest)
