# The outside libraries, all static. scripts/lib/libraries.sh builds those in LIBRARIES_DIR.
if(NOT EXISTS "${LIBRARIES_DIR}" OR NOT EXISTS "${FONTS_DIR}")
  message(FATAL_ERROR "Configure through scripts/build, which prepares the libraries and the fonts.")
endif()

# Nothing else is on these paths, so every target shares them and with them one precompiled header.
include_directories(SYSTEM ${LIBRARIES_DIR}/include)
add_compile_definitions(CURL_STATICLIB)

function(import_library name file)
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${file} INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

import_library(ZLIB::ZLIB /usr/x86_64-w64-mingw32/lib/libz.a)
import_library(minizip ${LIBRARIES_DIR}/lib/libminizip.a ZLIB::ZLIB)
import_library(jsoncpp ${LIBRARIES_DIR}/lib/libjsoncpp.a)
import_library(OpenSSL::Crypto ${LIBRARIES_DIR}/lib/libcrypto.a ws2_32 crypt32 bcrypt)
import_library(OpenSSL::SSL ${LIBRARIES_DIR}/lib/libssl.a OpenSSL::Crypto)
import_library(CURL::libcurl ${LIBRARIES_DIR}/lib/libcurl.a OpenSSL::SSL)
import_library(GTest::gtest ${LIBRARIES_DIR}/lib/libgtest.a)
import_library(GTest::gmock ${LIBRARIES_DIR}/lib/libgmock.a GTest::gtest)
import_library(GTest::main ${LIBRARIES_DIR}/lib/libgtest_main.a GTest::gmock)
