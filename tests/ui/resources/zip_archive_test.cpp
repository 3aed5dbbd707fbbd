// The resource archive, sound and damaged, and the reader that falls back from it to the disk.
#include "ui/resources/zip_archive.h"

#include <gtest/gtest.h>

#include <bit>
#include <set>

#include "support/temp_dir.h"
#include "support/ui/zip_builder.h"
#include "ui/resources/resource_file.h"
#include "ui/resources/resource_reader.h"

namespace ui {
namespace {

using enum ZipResult;
using namespace std::string_literals;

constexpr std::string_view kDirectorySignature = "PK\x01\x02";

ZipEntry Describe(const test::ZipItem& item) {
  const std::string bytes = test::MakeZip({item});
  ZipEntry entry;
  EXPECT_EQ(ZipArchive::OpenMemory(bytes).archive->GetItem(0, entry), kOk);
  return entry;
}

TEST(ZipArchive, ReadsFromMemoryAFileAndTheMiddleOfAHandle) {
  const std::string contents = test::RandomBytes(100'000);
  const std::string bytes = test::MakeZip({{"first", ""}, {"lang/简体.ini", contents}});
  const test::TempDir folder;
  test::WriteFile(folder.Path("plain.zip"), bytes);
  test::WriteFile(folder.Path("embedded"), "head" + bytes);
  const base::ScopedHandle file = OpenResourceFile(folder.WidePath("embedded"));
  ::SetFilePointer(file.get(), 4, nullptr, FILE_BEGIN);

  for (const auto& [archive, code] : {ZipArchive::OpenMemory(bytes), ZipArchive::OpenFile(folder.WidePath("plain.zip")),
                                      ZipArchive::OpenHandle(file.get())}) {
    ASSERT_EQ(code, kOk);
    int index = 0;
    ZipEntry entry;
    ASSERT_EQ(archive->Find(L"LANG/简体.INI", &index, &entry), kOk);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(entry.name, L"lang/简体.ini");
    std::string unpacked(entry.uncompressedSize, '\0');
    EXPECT_EQ(archive->Unzip(index, unpacked), kOk);
    EXPECT_TRUE(unpacked == contents);
    EXPECT_EQ(archive->Unzip(0, {}), kOk);
  }
  EXPECT_EQ(::GetFileType(file.get()), DWORD{FILE_TYPE_DISK}) << "The handle stays the caller's";
}

TEST(ZipArchive, RefusesWhatIsNotThere) {
  const test::TempDir folder;
  EXPECT_EQ(ZipArchive::OpenFile(folder.WidePath("missing.zip")).code, kCannotOpen);
  EXPECT_EQ(ZipArchive::OpenMemory("not an archive at all, really").code, kCannotOpen);
  EXPECT_EQ(ZipArchive::OpenMemory({}).code, kCannotOpen);
  EXPECT_EQ(ZipArchive::OpenHandle(nullptr).code, kCannotSeek);

  const std::string bytes = test::MakeZip({{"a", "1"}, {"b", "2"}});
  const auto archive = ZipArchive::OpenMemory(bytes).archive;
  int index = 0;
  ZipEntry entry;
  char buffer[1];
  EXPECT_EQ(archive->Find(L"c", &index, &entry), kNotFound);
  EXPECT_EQ(index, -1);
  for (const int bad : {-2, 2}) EXPECT_EQ(archive->GetItem(bad, entry), kBadArguments);
  for (const int bad : {-1, 2}) EXPECT_EQ(archive->Unzip(bad, buffer), kBadArguments);
  EXPECT_EQ(archive->GetItem(-1, entry), kOk);
  EXPECT_EQ(entry.index, 2);
}

TEST(ZipArchive, ContinuesAnEntryThatOverflowedTheBuffer) {
  for (const bool compressed : {false, true}) {
    for (const char* password : {"", "secret"}) {
      const std::string bytes = test::MakeZip({{"a", "abcde", compressed, password}});
      const auto archive = ZipArchive::OpenMemory(bytes, password).archive;
      std::string buffer(4, '.');
      EXPECT_EQ(archive->Unzip(0, buffer), kMoreData);
      EXPECT_EQ(buffer, "abcd");
      EXPECT_EQ(archive->Unzip(0, buffer), kOk);
      EXPECT_EQ(buffer, "ebcd");
    }
  }
}

TEST(ZipArchive, ReportsAWrongPassword) {
  // The format lets one wrong password in 256 through to the checksum.
  const std::string bytes = test::MakeZip({{.name = "a", .contents = "abcde", .password = "key"}});
  std::string buffer(5, '.');
  std::set<ZipResult> results;
  for (const char* guess : {"", "a", "b", "c", "d", "e"}) {
    results.insert(ZipArchive::OpenMemory(bytes, guess).archive->Unzip(0, buffer));
  }
  EXPECT_TRUE(results.contains(kWrongPassword));
  EXPECT_FALSE(results.contains(kOk));
}

TEST(ZipArchive, NamesCannotLeaveTheirFolder) {
  const struct {
    const char* stored;
    const wchar_t* expected;
  } kCases[] = {{"../../x.txt", L"x.txt"}, {"../x", L"x"},        {"..", L""},
                {"C:\\a\\b", L"a\\b"},     {"/a/..\\D:/b", L"b"}, {"a/..b/c..", L"a/..b/c.."}};
  for (const auto& [stored, expected] : kCases) EXPECT_EQ(Describe({stored}).name, expected);
  EXPECT_EQ(Describe({std::string(1000, 'x')}).name.size(), size_t{MAX_PATH - 1});
}

TEST(ZipArchive, TranslatesAttributesAndTimes) {
  constexpr uint16_t kMadeOnUnix = 3 << 8;
  EXPECT_EQ(Describe({.name = "a", .externalAttributes = 0xFF03}).attributes,
            DWORD{FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN});
  EXPECT_EQ(Describe({.name = "a/", .versionMadeBy = kMadeOnUnix, .externalAttributes = 040555u << 16}).attributes,
            DWORD{FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ARCHIVE});

  // Another record, then the times of modification and creation: 1 and 2 seconds into 1970.
  const ZipEntry entry = Describe({.name = "a", .localExtraData = "XY\1\0.UT\x09\0\5\1\0\0\0\2\0\0\0"s});
  EXPECT_EQ(std::bit_cast<uint64_t>(entry.modifyTime), 116'444'736'010'000'000u);
  EXPECT_EQ(std::bit_cast<uint64_t>(entry.createTime), 116'444'736'020'000'000u);
  FILETIME local{};
  SYSTEMTIME accessed{};
  ::FileTimeToLocalFileTime(&entry.accessTime, &local);
  ::FileTimeToSystemTime(&local, &accessed);
  EXPECT_EQ(accessed.wYear, 2020);
  EXPECT_EQ(accessed.wHour, 12);
}

TEST(ResourceReader, NeverDeliversADamagedEntry) {
  const std::string contents = "<Window><Box/><Box/><Box/></Window>";
  for (const bool compressed : {false, true}) {
    const std::string sound = test::MakeZip({{"a.xml", contents, compressed}});
    std::set<ZipResult> errors;
    for (size_t i = 0; i < sound.size(); ++i) {
      for (const char flipped_bits : {'\x01', '\x04', '\xFF'}) {
        std::string damaged = sound;
        damaged[i] ^= flipped_bits;
        ResourceReader reader;
        reader.SetArchive(ZipArchive::OpenMemory(damaged));
        EXPECT_EQ(reader.GetZipData(L"a.xml").value_or(contents), contents) << "Byte " << i;
        errors.insert(reader.GetLastZipError());
      }
    }
    for (const ZipResult error : {kCannotOpen, kNotFound, kCorruptHeader, kCorruptData}) {
      EXPECT_TRUE(errors.contains(error)) << static_cast<int>(error);
    }
  }
}

TEST(ResourceReader, DoesNotAllocateWhatAnEntryMerelyClaims) {
  constexpr size_t kLocalSizeTopByte = 25;
  constexpr size_t kDirectorySizeTopByte = 27;
  std::string bytes = test::MakeZip({{"a", "tiny"}});
  bytes[kLocalSizeTopByte] = bytes[bytes.find(kDirectorySignature) + kDirectorySizeTopByte] = '\xF0';
  ResourceReader reader;
  ASSERT_TRUE(reader.SetArchive(ZipArchive::OpenMemory(bytes)));
  EXPECT_EQ(reader.GetZipData(L"a"), std::nullopt);
  EXPECT_EQ(reader.GetLastZipError(), kCorruptData);
}

TEST(ResourceReader, TurnsPathsIntoEntryNames) {
  const struct {
    const wchar_t *path, *expected;
  } kCases[] = {{LR"(a\b\.\c\..\d)", L"a/b/d"},
                {LR"(a\\b\)", L"a/b/"},
                {LR"(\x)", L"x"},
                {L"../../x", L"x"},
                {L"a/.b/..c", L"a/.b/..c"},
                {L"", L""}};
  for (const auto& [path, expected] : kCases) EXPECT_EQ(GetZipPath(path), expected);
}

TEST(ResourceReader, PrefersTheArchiveToTheDisk) {
  const test::TempDir folder;
  const test::ScopedWorkingDirectory working_directory(folder.Path());
  test::WriteFile(folder.Path("theme/both.txt"), "disk");
  test::WriteFile(folder.Path("theme/loose.txt"), "loose\r\n");
  const std::string bytes = test::MakeZip({{"theme/both.txt", "archive"}});

  ResourceReader reader;
  reader.SetResourceRoot(L"theme");
  ASSERT_TRUE(reader.SetArchive(ZipArchive::OpenMemory(bytes)));
  EXPECT_EQ(reader.GetFileContent(L"main/../both.txt"), "archive");
  EXPECT_EQ(reader.GetFileContent(L"loose.txt"), "loose\r\n");
  EXPECT_EQ(reader.GetFileContent(folder.WidePath("theme/both.txt")), "disk");
  EXPECT_EQ(reader.GetFileContent(L"missing.txt"), std::nullopt);
  EXPECT_TRUE(reader.Exists(L"theme\\both.txt"));
  EXPECT_FALSE(reader.Exists(L"theme\\loose.txt"));

  reader.CloseZip();
  EXPECT_EQ(reader.GetFileContent(L"both.txt"), "disk");
  EXPECT_TRUE(reader.Exists(L"theme\\loose.txt"));
}

}  // namespace
}  // namespace ui
