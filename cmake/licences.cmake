# The notices of everything that is compiled into the launcher go beside it.
file(GLOB notices ${LIBRARIES_DIR}/licences/* ${FONTS_DIR}/licences/*)
file(COPY ${notices} DESTINATION ${PROJECT_SOURCE_DIR}/dist/licences)
configure_file(/usr/share/doc/libz-mingw-w64-dev/copyright ${PROJECT_SOURCE_DIR}/dist/licences/zlib.txt COPYONLY)
configure_file(/usr/share/doc/mingw-w64-common/copyright ${PROJECT_SOURCE_DIR}/dist/licences/mingw-w64.txt COPYONLY)
