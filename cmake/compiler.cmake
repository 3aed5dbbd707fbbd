# Options that every target shares.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_C_FLAGS_RELEASE "-O2")
set(CMAKE_CXX_FLAGS_RELEASE "-O2")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0A00 WINVER=0x0A00)
# Win32 records are filled as "{sizeof(record)}", and most overrides ignore some of their parameters. GCC 12 reports
# overlapping copies inside std::string that do not exist (its bug 105329).
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Werror;-Wsuggest-override>"
  "$<$<COMPILE_LANGUAGE:CXX>:-Wno-missing-field-initializers;-Wno-unused-parameter;-Wno-restrict;-fpch-preprocess>")
add_link_options(-static LINKER:--dynamicbase,--high-entropy-va,--nxcompat)

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_PCH_EXTSUM=1
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime CCACHE_DEPEND=1 ${CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_C_COMPILER_LAUNCHER})
endif()

set(COMMON_HEADERS <winsock2.h> <windows.h> <algorithm> <array> <atomic> <chrono> <filesystem> <functional> <map>
  <memory> <optional> <set> <span> <string> <string_view> <unordered_map> <vector>)

# Precompiles outside headers for `target`, and for the targets that reuse them. The result is over 100 MB, which ccache
# would hash again for every source file; the ".sum" beside it tells ccache what it stands for instead.
function(precompile_headers target)
  target_precompile_headers(${target} PRIVATE ${ARGN})
  file(TIMESTAMP /usr/share/mingw-w64/include/windows.h headers_date UTC)
  file(CONFIGURE OUTPUT CMakeFiles/${target}.dir/cmake_pch.hxx.gch.sum CONTENT "${headers_date} ${ARGN}")
endfunction()
