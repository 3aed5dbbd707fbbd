// The outside libraries link into a Windows program and run, with the features that the launcher relies on.
#include <curl/curl.h>
#include <gmock/gmock.h>
#include <json/json.h>
#include <minizip/unzip.h>
#include <openssl/crypto.h>
#include <zlib.h>

namespace {

TEST(Libraries, CurlSpeaksOnlyHttpOverOpenSslAndResolvesInTheBackground) {
  const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
  std::vector<std::string> protocols;
  for (const char* const* protocol = info->protocols; *protocol; ++protocol) protocols.emplace_back(*protocol);

  EXPECT_THAT(protocols, testing::UnorderedElementsAre("http", "https"));
  EXPECT_EQ(info->ssl_version, std::string("OpenSSL/") + OpenSSL_version(OPENSSL_VERSION_STRING));
  EXPECT_TRUE(info->features & CURL_VERSION_ASYNCHDNS);
}

TEST(Libraries, ZlibMinizipAndJsoncppRun) {
  EXPECT_EQ(crc32(0, reinterpret_cast<const Bytef*>("123456789"), 9), 0xCBF43926u);
  EXPECT_EQ(unzOpen64("missing.zip"), nullptr);
  EXPECT_EQ(Json::Value(7).toStyledString(), "7\n");
}

}  // namespace
