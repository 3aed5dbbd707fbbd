// The command line: its overrides, and its modes as the real executable runs them.
#include "app/command_line.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "services/files/file_io.h"
#include "services/files/json.h"
#include "services/files/md5.h"
#include "services/system/self_update.h"
#include "support/paths.h"
#include "support/temp_dir.h"
#include "support/wait.h"

namespace {

TEST(CommandLineTest, OverridesNeedTheExactKeywordAndWordCount) {
  const std::pair<std::wstring, CommandLineOverrides> kCases[] = {
      {L"set_language en", {.languageCode = L"en"}},
      {L"set_language en taa", {.languageCode = L"en", .textOption = L"taa"}},
      {L"set_language \"\" x", {.textOption = L"x"}},
      {L"set_platform \"my store\"", {.platformName = L"my store"}},
      {L"set_platform " + std::wstring(500, L'p'), {.platformName = std::wstring(31, L'p')}},
      {L"", {}},
      {L"set_language", {}},
      {L"set_language a b c", {}},
      {L"Set_Language en", {}},
      {L"set_platform \"\"", {}},
      {L"set_platform a b", {}},
      {L"replace a b", {}},
      {L"replace a b c d", {}},
      {L"Replace a b c", {}},
      {L"make_version", {}},
  };
  for (const auto& [arguments, overrides] : kCases) {
    SCOPED_TRACE(testing::Message() << arguments);
    const std::vector<std::wstring> words = SplitCommandLine((L"\"C:\\My Games\\launcher.exe\" " + arguments).c_str());
    EXPECT_FALSE(RunCommandLineMode(words));
    EXPECT_EQ(ParseCommandLineOverrides(words), overrides);
  }
}

// A copy of the launcher in a folder whose name has a blank and fits no single code page.
class CommandLineModeTest : public testing::Test {
 protected:
  void SetUp() override { Write("launcher.exe", launcher_); }

  std::string Path(const std::string& name) const { return dir_.Path("启动器 ไทย/" + name); }
  void Write(const std::string& name, std::string_view content) { test::WriteFile(Path(name), content); }

  // Runs it from another working directory, and expects it to end with code 0.
  void RunLauncher(const std::wstring& arguments) {
    std::wstring command_line = L"launcher.exe " + arguments;
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(::CreateProcessW(NativePath(Path("launcher.exe")).c_str(), command_line.data(), nullptr, nullptr, FALSE,
                                 0, nullptr, dir_.WidePath().c_str(), &startup, &started));
    const base::ScopedHandle process(started.hProcess), thread(started.hThread);
    DWORD exit_code = STILL_ACTIVE;
    EXPECT_TRUE(
        test::WaitUntil([&] { return ::GetExitCodeProcess(process.get(), &exit_code) && exit_code != STILL_ACTIVE; }));
    EXPECT_EQ(exit_code, 0u);
  }

  void ExpectMap(const std::string& map, const char* version, const std::vector<std::string>& files) {
    Json::Value expected;
    expected["version"] = version;
    expected["list"] = Json::objectValue;
    for (const std::string& file : files) {
      const std::string content = test::ReadFile(Path(file));
      expected["list"][file]["md5"] = Md5Hex(content);
      expected["list"][file]["size"] = static_cast<int>(content.size());
    }
    EXPECT_EQ(test::ReadFile(Path(map)), ToIndentedJson(expected));
  }

  void Replace(const std::wstring& restart_program, bool launcher_changed) {
    const test::ScopedWorkingDirectory working_directory(Path(""));
    StartSelfUpdate(restart_program, launcher_changed);
    ASSERT_TRUE(FileExists("launcher_temp.exe"));
    ASSERT_TRUE(test::WaitUntil([] { return !FileExists("launcher_temp.exe"); }));
  }

  test::TempDir dir_;
  const std::string launcher_ = test::ReadFile(LAUNCHER_EXE);
};

TEST_F(CommandLineModeTest, MakeVersionListsTheLaunchersOwnFiles) {
  for (const char* file : {"resources.zip", "LomaN.ttf", "SourceHanSansCNBold.ttf", "cef/libcef.dll",
                           "cef/locales/中文.pak", "save/Log.json", "other.ttf"}) {
    Write(file, file);
  }
  RunLauncher(L"make_version 1_2_版");
  ExpectMap("launcher_version_map.txt", "1_2_版",
            {"launcher.exe", "resources.zip", "LomaN.ttf", "SourceHanSansCNBold.ttf", "cef/libcef.dll",
             "cef/locales/中文.pak"});
}

TEST_F(CommandLineModeTest, MakeDependenceVersionListsItsFolder) {
  RunLauncher(L"make_dependence_version \"\"");
  ExpectMap("dependence_version_map.txt", "1.0.0", {});

  Write("dependence/empty", "");
  Write("dependence/x64/runtime.dll", "runtime");
  RunLauncher(L"make_dependence_version 7");
  ExpectMap("dependence_version_map.txt", "7", {"dependence/empty", "dependence/x64/runtime.dll"});
}

TEST_F(CommandLineModeTest, ReplaceInstallsTheNewLauncherAndThenRestarts) {
  Write("update/launcher.exe", launcher_ + "a newer edition");
  Write("restart.bat", "@copy launcher.exe seen_at_restart >nul\r\n@echo.>restarted\r\n");
  ASSERT_NO_FATAL_FAILURE(Replace(L".\\restart.bat", true));
  ASSERT_TRUE(test::WaitUntil([&] { return FileExists(Path("restarted")); }));
  EXPECT_TRUE(test::ReadFile(Path("seen_at_restart")) == launcher_ + "a newer edition");
}

TEST_F(CommandLineModeTest, ReplaceAppliesTheListsAndLeavesAnUnchangedLauncherAlone) {
  constexpr char kInstalledFont[] = "C:\\Windows\\Fonts\\ReplaceTest.ttf";
  Write("update/launcher.exe", "half a download");
  Write("update/cef/libcef.dll", "runtime");
  Write("update/cef_update.txt", R"(["cef/libcef.dll"])");
  Write("update/ReplaceTest.ttf", "font");
  Write("update/font_update.txt", R"(["ReplaceTest.ttf"])");
  ASSERT_NO_FATAL_FAILURE(Replace({}, false));
  EXPECT_TRUE(test::ReadFile(Path("launcher.exe")) == launcher_);
  EXPECT_EQ(test::ReadFile(Path("cef/libcef.dll")), "runtime");
  EXPECT_EQ(test::ReadFile(kInstalledFont), "font");
  EXPECT_FALSE(FileExists(Path("update/cef_update.txt")));
  EXPECT_FALSE(FileExists(Path("update/font_update.txt")));
  RemoveFile(kInstalledFont);
}

}  // namespace
