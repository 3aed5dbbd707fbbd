// Installing and removing the built-in fonts. This changes the fonts of the Wine prefix that it runs in.
#include "services/system/font_installer.h"

#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <knownfolders.h>
#include <shlobj.h>

#include "base/string_util.h"
#include "services/files/file_io.h"
#include "services/files/json.h"
#include "services/system/built_in_fonts.h"
#include "services/system/command_line_overrides.h"
#include "services/system/registry.h"
#include "services/system/self_update.h"
#include "support/paths.h"
#include "support/temp_dir.h"

namespace {

const struct {
  std::string file, value;
} kFonts[] = {{"LomaN.ttf", "Loma (TrueType)"},
              {"LomaB.ttf", "Loma Bold (TrueType)"},
              {"SourceHanSansCNRegular.ttf", "思源黑体 CN Regular (TrueType)"},
              {"SourceHanSansCNBold.ttf", "思源黑体 CN Bold (TrueType)"}};

std::string Installed(const std::string& file) { return "C:\\Windows\\Fonts\\" + file; }

std::string Registered(const std::string& value) {
  return RegReadStringHKLM(L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", value);
}

bool IsFaceAvailable(const std::wstring& face) {
  LOGFONTW wanted{.lfCharSet = DEFAULT_CHARSET};
  face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  const FONTENUMPROCW stop_at_first = [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM) { return 0; };
  return ::EnumFontFamiliesExW(base::ScopedWindowDC(nullptr).get(), &wanted, stop_at_first, 0, 0) == 0;
}

class FontInstallerTest : public testing::Test {
 protected:
  void TearDown() override {
    UninstallBuiltInFonts(failures_);
    GetCommandLineOverrides() = {};
  }

  test::TempDir dir_;
  test::ScopedWorkingDirectory workingDirectory_{dir_.Path()};
  FontSetup setup_;
  std::map<std::wstring, uint32_t> failures_;
};

// Windows finds a registered font by its file name alone, in this folder, which need not lie on C:.
TEST(FontsFolderTest, IsTheOneThatTheShellNames) {
  wchar_t* known = nullptr;
  ASSERT_EQ(::SHGetKnownFolderPath(FOLDERID_Fonts, 0, nullptr, &known), S_OK);
  const base::ScopedCoTaskMemory<wchar_t> owner(known);
  EXPECT_TRUE(base::EqualsIgnoreCase(GetFontsFolder(), known)) << base::WideToUtf8(known);
}

TEST_F(FontInstallerTest, InstalledFontsAreUsableAtOnceAndCanBeRemovedAgain) {
  ASSERT_FALSE(IsFaceAvailable(L"思源黑体 CN Regular"));
  ASSERT_TRUE(InstallBuiltInFonts(setup_));
  for (const auto& [file, value] : kFonts) {
    EXPECT_TRUE(test::ReadFile(Installed(file)) == test::ReadFile(FONTS_DIR "/" + file)) << file;
    EXPECT_EQ(Registered(value), file);
  }
  for (const FontFaces& faces : {setup_.systemFontFaces, setup_.buttonFontFaces}) {
    EXPECT_EQ(faces.normal, L"思源黑体 CN Regular");
    EXPECT_EQ(faces.bold, L"思源黑体 CN Bold");
    EXPECT_EQ(faces.italic, faces.normal);
    EXPECT_TRUE(IsFaceAvailable(faces.normal));
    EXPECT_TRUE(IsFaceAvailable(faces.bold));
  }

  UninstallBuiltInFonts(failures_);
  EXPECT_TRUE(failures_.empty());
  EXPECT_FALSE(IsFaceAvailable(L"思源黑体 CN Regular"));
  for (const auto& [file, value] : kFonts) {
    EXPECT_FALSE(test::PathExists(Installed(file)));
    EXPECT_EQ(Registered(value), "");
  }
}

TEST_F(FontInstallerTest, KeepsAFileThatIsThereAndReportsOneThatIsInUse) {
  test::WriteFile(Installed("LomaB.ttf"), "another edition");
  ASSERT_TRUE(InstallBuiltInFonts(setup_));
  EXPECT_EQ(test::ReadFile(Installed("LomaB.ttf")), "another edition");
  EXPECT_EQ(Registered("Loma Bold (TrueType)"), "LomaB.ttf");

  const base::ScopedHandle in_use = OpenForReading(Installed("LomaB.ttf"), FILE_SHARE_READ);
  UninstallBuiltInFonts(failures_);
  EXPECT_THAT(failures_, testing::ElementsAre(testing::Pair(L"LomaB.ttf", ERROR_SHARING_VIOLATION)));
  EXPECT_EQ(Registered("Loma Bold (TrueType)"), "");
}

TEST_F(FontInstallerTest, StopsAtAFontThatCannotBeWritten) {
  const NativePath obstacle(Installed("LomaB.ttf"));
  ASSERT_TRUE(::CreateDirectoryW(obstacle.c_str(), nullptr));
  EXPECT_FALSE(InstallBuiltInFonts(setup_));
  ::RemoveDirectoryW(obstacle.c_str());
  EXPECT_FALSE(test::PathExists(Installed("SourceHanSansCNRegular.ttf")));
  EXPECT_EQ(setup_.systemFontFaces.normal, L"");
  EXPECT_FALSE(setup_.textAntiAlias);
}

TEST_F(FontInstallerTest, TextOptionDecidesOnAntiAliasing) {
  const std::pair<std::optional<std::wstring>, bool> kCases[] = {
      {std::nullopt, true}, {L"TAA", false}, {L"taa", true}, {L"x", false}, {L"text_anti_alias", true}};
  for (const auto& [option, anti_alias] : kCases) {
    GetCommandLineOverrides().textOption = option;
    ASSERT_TRUE(InstallBuiltInFonts(setup_));
    EXPECT_EQ(setup_.textAntiAlias, anti_alias);
  }
}

TEST_F(FontInstallerTest, FontUpdateThatFailedIsFinishedAtTheNextStart) {
  test::WriteFile(dir_.Path("update/LomaN.ttf"), "new regular");
  test::WriteFile(dir_.Path("update/LomaB.ttf"), "new bold");
  WriteStringListJson(GetFontUpdateListPath(), {"LomaN.ttf", "LomaB.ttf"});
  {
    const base::ScopedHandle in_use = CreateForWriting(Installed("LomaB.ttf"));
    ApplyPendingFontUpdate();
  }
  EXPECT_EQ(test::ReadFile(Installed("LomaN.ttf")), "new regular");
  EXPECT_EQ(test::ReadFile(dir_.Path("LomaN.ttf")), "new regular");
  EXPECT_FALSE(test::PathExists(dir_.Path("LomaB.ttf")));

  ASSERT_TRUE(InstallBuiltInFonts(setup_));
  EXPECT_EQ(test::ReadFile(Installed("LomaB.ttf")), "new bold");
  EXPECT_EQ(test::ReadFile(dir_.Path("LomaB.ttf")), "new bold");
  for (const char* gone : {"update/LomaN.ttf", "update/LomaB.ttf", "update/font_update.txt"}) {
    EXPECT_FALSE(test::PathExists(dir_.Path(gone))) << gone;
  }
}

}  // namespace
