// Registry access and the facts about the machine.
#include "services/system/machine_info.h"

#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/string_util.h"
#include "services/system/registry.h"

namespace {

using testing::MatchesRegex;

class RegistryTest : public testing::Test {
 protected:
  static constexpr wchar_t kKey[] = L"SOFTWARE\\OstrevainRegistryTest";
  static constexpr wchar_t kMissingKey[] = L"SOFTWARE\\OstrevainRegistryTest\\Missing";

  void SetUp() override {
    constexpr DWORD kNumber = 4'000'000'000;
    ASSERT_EQ(::RegSetKeyValueW(HKEY_LOCAL_MACHINE, kKey, L"number", REG_DWORD, &kNumber, sizeof kNumber), 0);
  }
  void TearDown() override { ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, kKey); }
};

TEST_F(RegistryTest, WritesOnlyChangesAndFallsBackOnTheSecondKey) {
  EXPECT_EQ(RegSetStringIfChanged(kKey, L"", L"名", L"值"), 1);
  EXPECT_EQ(RegSetStringIfChanged(kKey, L"", L"名", L"值"), 0);
  EXPECT_EQ(RegSetStringIfChanged(kMissingKey, kKey, L"名", L"值"), 0);
  EXPECT_EQ(RegSetStringIfChanged(kMissingKey, kKey, L"名", L"新"), 1);
  EXPECT_EQ(RegSetStringIfChanged(kMissingKey, L"", L"名", L"值"), -1);
  EXPECT_EQ(RegReadStringHKLM(kKey, "名"), "新");

  EXPECT_TRUE(RegDeleteValueHKLM(kMissingKey, kKey, L"名"));
  EXPECT_EQ(RegReadStringHKLM(kKey, "名"), "");
}

TEST_F(RegistryTest, UnreadableValuesComeBackEmpty) {
  EXPECT_EQ(RegReadDwordTextHKLM(kKey, "number"), "4000000000");
  EXPECT_EQ(RegReadDwordTextHKLM(kKey, "missing"), "0");
  EXPECT_EQ(RegReadStringHKLM(kMissingKey, "number"), "");
  ASSERT_EQ(RegSetStringIfChanged(kKey, L"", L"long", std::wstring(300, L'x')), 1);
  EXPECT_EQ(RegReadStringHKLM(kKey, "long"), "");
  EXPECT_EQ(RegReadDwordTextHKLM(kKey, "long"), "0");
}

TEST(MachineInfoTest, HashesAdapterAddresses) {
  using Address = std::vector<uint8_t>;
  EXPECT_EQ(FoldAdapterAddress(Address{1, 2, 3, 4, 5, 6}), 0x0c09);
  EXPECT_EQ(FoldAdapterAddress(Address{0xff, 0xff, 3}), 2);
  EXPECT_EQ(FoldAdapterAddress({}), 0);
  EXPECT_EQ(CombineAdapterFolds(5, 3), 0x30005u);
  EXPECT_EQ(CombineAdapterFolds(3, 5), 0x30005u);
  EXPECT_EQ(CombineAdapterFolds(0x1234, 0), 0x1234u);
}

TEST(MachineInfoTest, FactsHaveTheirForm) {
  wchar_t computer[MAX_PATH];
  DWORD size = std::size(computer);
  ASSERT_TRUE(::GetComputerNameW(computer, &size));
  const std::string name = base::WideToUtf8(computer);
  ASSERT_THAT(GetMachineId(), testing::StartsWith(name));
  EXPECT_THAT(GetMachineId().substr(name.size()), MatchesRegex("\\d+"));

  EXPECT_THAT(GetMachineGuid(), MatchesRegex("\\w+-\\w+-\\w+-\\w+-\\w+"));
  EXPECT_THAT(GetOsVersionString(), MatchesRegex("\\d+\\.\\d+\\.\\d+"));
  EXPECT_THAT(GetOsProductName(), testing::HasSubstr("Windows"));
  EXPECT_NE(GetCpuName(), "");
  EXPECT_THAT(GetFirstLocalIpv4(), testing::AnyOf("", MatchesRegex("\\d+\\.\\d+\\.\\d+\\.\\d+")));

  std::string date, time, country;
  GetUtcDateTime(date, time);
  EXPECT_THAT(date + " " + time, MatchesRegex("2\\d\\d\\d-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d"));
  EXPECT_TRUE(GetUserCountryCode(country));
  EXPECT_THAT(country, MatchesRegex("\\w\\w"));
}

}  // namespace
