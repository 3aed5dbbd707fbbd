// The install-path window.
#include "windows/dialogs/setup_path_form.h"

#include <gmock/gmock.h>

#include "dialog_fixture.h"
#include "ui/resources/language_table.h"

namespace {

using testing::HasSubstr;

class SetupPathFormTest : public test::DialogTest {
 protected:
  // The form is already open when a test body starts. firstPath_ is older still, as members are
  // initialized before this body runs.
  SetupPathFormTest() {
    SetupPathForm::Open(mainWindow(), RecordAnswer());
    UseNewest(L"SetupPathForm");
  }

  // Throws if the current window is another one, for example after UseNewest has moved to a
  // message box.
  SetupPathForm& form() { return dynamic_cast<SetupPathForm&>(window()); }
  // The label may show a shortened path; its tooltip holds the full one.
  std::wstring ShownPath() const { return Find(L"text_set_path").GetToolTipText(); }

  const std::wstring firstPath_ = controller().settings().gamePath;
};

TEST_F(SetupPathFormTest, ShowsTheSpaceInRedWhenItIsShort) {
  EXPECT_EQ(ShownPath(), firstPath_);
  EXPECT_EQ(TextOf(L"lable_need_space"), L"Space required:  4.00G");

  // The game needs 4 GB, which is 4096 MB. Exactly that much is enough, while 3584 MB, or 3.5 GB,
  // is shown in red.
  const struct {
    uint64_t megabytes;
    const wchar_t *text, *color;
  } kCases[] = {{3584, L" 3.50G", L"red"}, {4096, L" 4.00G", L"graya2"}, {500, L"500.00M", L"red"}};
  for (const auto& [megabytes, text, color] : kCases) {
    // Changed before UpdatePath, which reads the space anew for each path.
    freeSpace_ = megabytes << 20;
    form().UpdatePath(L"D:\\", /*save=*/false);
    EXPECT_EQ(TextOf(L"lable_free_space"), L"Space available: " + std::wstring(text));
    EXPECT_EQ(Find<ui::Label>(L"lable_free_space").GetStateTextColor(ui::ControlStateType::kNormal), color);
  }
  // The game's own folder name is added to the folder that was given.
  EXPECT_EQ(TextOf(L"text_set_path"), L"D:\\Ostrevain Game");
  EXPECT_EQ(controller().settings().gamePath, firstPath_);
}

TEST_F(SetupPathFormTest, ALongPathKeepsItsDriveAndItsEnd) {
  form().UpdatePath(L"E:\\" + std::wstring(80, L'w') + L"\\Games", /*save=*/false);
  // Only the 80 letters in the middle give way to dots.
  EXPECT_EQ(TextOf(L"text_set_path"), L"E:\\...\\Games\\Ostrevain Game");
}

TEST_F(SetupPathFormTest, ALanguageTextIsNoPrintfFormat) {
  // Just the first placeholder is filled in. A real printf would look for arguments that nobody
  // passed, and %n would even write through one.
  ui::LanguageTable::GetInstance().SetOverride(L"STRING_INSTALL_FREE_SPACE", L"%ls %s %n");
  form().UpdatePath(L"D:\\", /*save=*/false);
  EXPECT_EQ(TextOf(L"lable_free_space"), L"100.00G %s %n");
}

TEST_F(SetupPathFormTest, APickedFolderIsSavedAtOnceAndOutlastsACancel) {
  test::WriteFile(files_.LauncherPath("picked/file"), "");
  const std::wstring folder = base::Utf8ToWide(files_.LauncherPath("picked"));
  Click(L"btn_change");
  PickFolder(folder, [&] { return ShownPath() != firstPath_; });
  EXPECT_EQ(ShownPath(), folder + L"\\Ostrevain Game");
  // JSON escapes the backslash, so the file holds two.
  EXPECT_THAT(test::ReadFile(files_.LauncherPath("save/EnvConfig.json")), HasSubstr("picked\\\\Ostrevain Game"));
  EXPECT_EQ(CountMessages(LauncherWindowMessage::RefreshState), 1);

  Act(L"Esc");
  EXPECT_EQ(controller().settings().gamePath, folder + L"\\Ostrevain Game");
}

// A picked folder may hold an unfinished download, which continues by itself behind the window.
TEST_F(SetupPathFormTest, TheFolderStaysWhileTheGameIsBeingUpdated) {
  controller().status().Set(&LauncherStatus::phase, StatePhase::kGame);
  controller().status().Set(&LauncherStatus::stateId, StateId::kDownloadFiles);
  // Saving is asked for, yet neither the label nor the settings may move.
  form().UpdatePath(L"D:\\", /*save=*/true);
  EXPECT_EQ(ShownPath(), firstPath_);
  EXPECT_EQ(controller().settings().gamePath, firstPath_);
}

TEST_F(SetupPathFormTest, ADriveThatCannotBeReadChangesNothing) {
  freeSpace_.reset();
  form().UpdatePath(L"\\\\server\\share", /*save=*/true);
  EXPECT_EQ(ShownPath(), firstPath_);
  EXPECT_EQ(controller().settings().gamePath, firstPath_);
  UseNewest(L"MsgBox");
  // Compares the text's id, so the check does not depend on the language.
  EXPECT_EQ(Find<ui::Label>(L"content").GetTextId(), L"STRING_ERROR_INVALID_DISKSPACE");
}

}  // namespace
