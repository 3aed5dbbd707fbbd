// Tests dialog requests and the disk-space prompts.
#include "base/path_util.h"
#include "controller_test.h"
#include "services/files/paths.h"

namespace {

using DialogsTest = ControllerTest;

TEST_F(DialogsTest, OnlyShowMsgBoxSetsTheFlagsAndAClosedOwnerGivesWayToTheMainWindow) {
  StartAndRest();
  controller().PostMsgBoxRequest({.text = L"literal"});
  EXPECT_EQ(frontEnd().TakeBox().value().owner, controller().mainWindow());
  EXPECT_FALSE(controller().Snapshot().msgBoxOpen || controller().Snapshot().msgBoxEverShown);

  base::ScopedWindow owner(::CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
  const HWND handle = owner.get();
  controller().ShowMsgBox(handle, L"title", L"text", L"no", L"yes", {}, true);
  const MsgBoxRequest box = frontEnd().TakeBox().value();
  EXPECT_EQ(std::tuple(box.owner, box.titleId, box.textId, box.noButtonId, box.yesButtonId, box.swapButtons),
            std::tuple(handle, L"title", L"text", L"no", L"yes", true));
  EXPECT_TRUE(controller().Snapshot().msgBoxOpen && controller().Snapshot().msgBoxEverShown);

  owner.reset();
  controller().ShowMsgBox(handle, L"title", L"text", L"no", L"yes");
  EXPECT_EQ(frontEnd().TakeBox().value().owner, controller().mainWindow());
}

TEST_F(DialogsTest, ABoxThatDoesNotAppearIsNotLeftOpen) {
  const auto expect_no_box = [&] {
    controller().ShowMsgBox(nullptr, L"title", L"text", L"no", L"yes", [](int) { ADD_FAILURE(); });
    engine_.Flush();
    EXPECT_FALSE(controller().Snapshot().msgBoxOpen);
    EXPECT_TRUE(frontEnd().Boxes().empty());
  };
  StartAndRest();
  record().Set(&Record::boxesFail, true);
  expect_no_box();

  record().Set(&Record::boxesFail, false);
  engine_.RunOnUi([&] { controller().SetMainWindow(nullptr); });
  expect_no_box();

  engine_.Stop();
  expect_no_box();
}

TEST_F(DialogsTest, TheOptionsBoxNeedsTheMainWindow) {
  StartAndRest();
  const HWND main_window = controller().mainWindow();
  controller().ShowOptionsBox(L"text", L"group", {L"a", L"b"}, L"ok", {});
  engine_.RunOnUi([&] { controller().SetMainWindow(nullptr); });
  controller().ShowOptionsBox(L"late", L"group", {}, L"ok", {});
  engine_.Flush();

  const std::vector<OptionsBoxRequest> boxes = record().Copy().optionsBoxes;
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(std::tuple(boxes[0].owner, boxes[0].textId, boxes[0].groupName, boxes[0].confirmTextId),
            std::tuple(main_window, L"text", L"group", L"ok"));
  EXPECT_THAT(boxes[0].optionTextIds, testing::ElementsAre(L"a", L"b"));
}

class DiskSpaceTest : public ControllerTest {
 protected:
  static constexpr uint64_t kEnough = 4294967296;

  DiskSpaceTest() {
    record().Set(&Record::texts, {{L"STRING_ERROR_NEED_DISKSPACE_R", L"{p1}: needs{p2} ({p1})"},
                                  {L"STRING_ERROR_NEED_DISKSPACE", L"needs%ls %n %s"}});
    engine_.options().freeSpace = [this](const std::wstring& path) {
      return space_.Get(path.starts_with(L"Q:") ? &Space::game : &Space::launcher);
    };
    StartAndRest();
    controller().SetGamePath(L"Q:\\Game");
  }
  ~DiskSpaceTest() override { engine_.Stop(); }

  // The boxes that a check shows, given the space on each drive.
  std::vector<MsgBoxRequest> Check(bool (LauncherController::*check)(const DialogCallback&),
                                   std::optional<uint64_t> game, uint64_t launcher, bool passes) {
    space_.Update([&](Space& space) { space = {game, launcher}; });
    EXPECT_EQ((controller().*check)([this](int answer) { answer_ = answer; }), passes);
    engine_.Flush();
    return record().Exchange(&Record::boxes, {});
  }

  struct Space {
    std::optional<uint64_t> game, launcher;
  };
  Guarded<Space> space_;
  int answer_ = -1;
};

TEST_F(DiskSpaceTest, TheDownloadCheckNamesTheFirstDriveThatIsShort) {
  constexpr auto kCheck = &LauncherController::CheckSpaceForDownload;
  EXPECT_TRUE(Check(kCheck, kEnough, kEnough, true).empty());

  std::vector<MsgBoxRequest> boxes = Check(kCheck, kEnough - 1, 0, false);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(std::tuple(boxes[0].text, boxes[0].noButtonId, boxes[0].yesButtonId),
            std::tuple(L"Q: needs 4.00G (Q)", L"STRING_CANCEL", L"STRING_DOWNLOAD_CONTINUE"));
  EXPECT_EQ(answer_, -1);
  boxes[0].callback(kAnswerYes);
  EXPECT_EQ(answer_, kAnswerYes);

  boxes = Check(kCheck, kEnough, kEnough - 1, false);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].text.starts_with(GetPathDrive(base::GetModuleFilePath(nullptr)) + L":"));
}

TEST_F(DiskSpaceTest, TheInstallCheckHasOneButtonAndSurvivesAHostileText) {
  const std::vector<MsgBoxRequest> boxes = Check(&LauncherController::ValidateInstall, kEnough, 0, false);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(std::tuple(boxes[0].text, boxes[0].noButtonId, boxes[0].yesButtonId),
            std::tuple(L"needs 4.00G %n %s", L"", L"STRING_CONFIRM"));
}

TEST_F(DiskSpaceTest, UnreadableSpacePassesWithANotice) {
  const std::vector<MsgBoxRequest> boxes = Check(&LauncherController::ValidateInstall, std::nullopt, kEnough, true);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].textId, L"STRING_ERROR_INVALID_DISKSPACE");
  EXPECT_FALSE(boxes[0].callback);
}

}  // namespace
