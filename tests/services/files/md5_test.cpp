// Digests of bytes and of files.
#include "services/files/md5.h"

#include <gtest/gtest.h>

#include "services/files/file_digest.h"
#include "services/files/file_io.h"
#include "support/temp_dir.h"

namespace {

constexpr char kMillionAsMd5[] = "7707d6ae4e027c70eea2a935c2296f21";

TEST(Md5Test, GivesKnownDigests) {
  const struct {
    std::string text;
    const char* digest;
  } kCases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      // Around the length at which the padding needs another block.
      {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
      {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
      {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
  };
  for (const auto& [text, digest] : kCases) EXPECT_EQ(Md5Hex(text), digest) << text;
}

TEST(Md5Test, PiecesAndInterimDigestsDoNotChangeTheResult) {
  const std::string bytes = test::RandomBytes(1000);
  MD5 md5;
  for (const size_t piece : {1, 63, 64, 65, 200}) {
    md5.Init();
    for (size_t at = 0; at < bytes.size(); at += piece) {
      md5.Update(bytes.data() + at, std::min(piece, bytes.size() - at));
      ASSERT_EQ(md5.HexDigest(), Md5Hex(bytes.substr(0, at + piece))) << piece;
    }
  }
}

TEST(FileDigestTest, MatchesOnlyTheExactDigest) {
  const test::TempDir dir;
  test::WriteFile(dir.Path("a"), std::string(1'000'000, 'a'));
  std::string actual;
  int32_t size = 0;
  EXPECT_TRUE(FileMd5Matches(dir.Path("a"), kMillionAsMd5, actual, size));
  EXPECT_EQ(size, 1'000'000);
  EXPECT_FALSE(FileMd5Matches(dir.Path("a"), "7707D6AE4E027C70EEA2A935C2296F21", actual, size));
  EXPECT_EQ(actual, kMillionAsMd5);

  EXPECT_FALSE(FileMd5Matches(dir.Path("missing"), "", actual, size));
  EXPECT_EQ(actual, "");
  EXPECT_EQ(size, 0);
}

TEST(FileDigestTest, FailedReadIsNotTheDigestOfAnEmptyFile) {
  const test::TempDir dir;
  const base::ScopedHandle write_only(
      ::CreateFileW(dir.WidePath("a").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  ASSERT_TRUE(write_only);
  std::string hex;
  int32_t size = 0;
  EXPECT_FALSE(ComputeStreamMd5(write_only.get(), hex, size));
  EXPECT_EQ(hex, "");
}

}  // namespace
