# What is compiled into the executable beside its code. Each is an object library that a program links directly.
function(add_resource_library name script)
  configure_file(${PROJECT_SOURCE_DIR}/resources/win32/${script}.in generated/${script} @ONLY)
  set_source_files_properties(${PROJECT_BINARY_DIR}/generated/${script} PROPERTIES OBJECT_DEPENDS "${ARGN}")
  add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/generated/${script})
endfunction()

add_resource_library(font_resources fonts.rc)
add_resource_library(program_resources program.rc ${PROJECT_SOURCE_DIR}/resources/win32/launcher.manifest)

set(ARCHIVE ${PROJECT_BINARY_DIR}/generated/resources.zip)
set(ICON ${PROJECT_BINARY_DIR}/generated/launcher.ico)
set(PACKER ${PROJECT_SOURCE_DIR}/scripts/lib/pack_resources.py)
file(GLOB_RECURSE packed CONFIGURE_DEPENDS resources/lang/* resources/themes/*)
add_custom_command(OUTPUT ${ARCHIVE} ${ICON} COMMAND /usr/bin/python3 ${PACKER} ${ARCHIVE} ${ICON}
  DEPENDS ${PACKER} ${packed} COMMENT "Packing the skins, pictures and languages" VERBATIM)
add_resource_library(skin_resources skin.rc ${ARCHIVE} ${ICON})
