// The real main window with the shipped skin, on the real engine and the local publisher.
#include "main_form_fixture.h"

#include <algorithm>

#include "base/format_text.h"
#include "engine/engine_threads.h"
#include "services/download/downloader.h"
#include "services/files/json.h"
#include "services/system/quit_requested.h"
#include "support/wait.h"
#include "ui/controls/register_controls.h"
#include "ui/core/global_manager.h"
#include "ui/core/tab_box.h"
#include "windows/skin_parts.h"

namespace test {

using ui::GlobalManager;

// Brings up the launcher around a local publisher, drives it from the test's thread and takes it
// down again. StartWithoutWaiting builds it in a fixed order: the controller before the worker
// that refers to it, then the controls and resources before the window that is made from them. The
// other waits rest on Await, which moves the UI clock, and the dialog helpers switch which window
// the clicks go to.
MainFormTest::MainFormTest() {
  engine_.options().openUrl = [this](HWND, const std::wstring& url) { openedUrls_.push_back(url); };
  publisher_.Publish(Product::kGame, Game("10077_1_0"));
}

MainFormTest::~MainFormTest() {
  if (!controller_) return;
  if (const HWND main_window = controller_->mainWindow()) ::SendMessageW(main_window, WM_CLOSE, 0, 0);
  // Several tests end with a stalled download, so the downloader is stopped before the worker is
  // taken down.
  controller_->downloader().Stop();
  worker_.reset();
  // The tasks that are left refer to the controller.
  Settle();
  // The flag is global, and a close sets it; left set, it would carry over into the next test.
  QuitRequested = false;
}

Release MainFormTest::Game(const std::string& version) {
  // The version at the end makes data.bin differ between releases, so an update has a file to
  // fetch; the executable is the same in each.
  return {.version = version,
          .files = {{"ZEPH.exe", GameDriver::Executable()}, {kDataFile, RandomBytes(200'000) + version}}};
}

void MainFormTest::Install(const Release& release) {
  for (const auto& [path, content] : release.files) WriteFile(engine_.GamePath(path), content);
  WriteFile(engine_.GamePath("version_map.txt"), MakeVersionMap(release.version, release.files));
}

void MainFormTest::WriteSetting(const char* key, bool value) {
  Json::Value settings;
  settings["gamePath"] = engine_.GamePath();
  settings[key] = value;
  WriteFile(engine_.LauncherPath("save/EnvConfig.json"), ToIndentedJson(settings));
}

void MainFormTest::Start() {
  StartWithoutWaiting();
  Await([this] { return GameButton().IsEnabled(); });
}

void MainFormTest::StartWithoutWaiting() {
  controller_ = std::make_unique<LauncherController>(ui_, engine_.options());
  controller_->Initialize();
  worker_ = std::make_unique<MiscThread>(*controller_);
  worker_->StartWithLoop(base::MessageLoopType::Default);

  ui::RegisterControls();
  controller_->OpenResourceZip();
  ui_.ReloadSkin();
  controller_->LoadCommonConfig();
  ui_.CreateMainWindow();
  UseDialog(L"Launcher");
}

void MainFormTest::Await(const std::function<bool()>& condition, std::source_location where) {
  const bool reached = WaitUntil([&] {
    Advance(std::chrono::milliseconds(16));
    return condition();
  });
  // Throws instead of only recording a failure, because the steps after a wait depend on it. A
  // wait inside a helper such as Start names the helper's line.
  if (!reached)
    throw std::runtime_error(base::StringPrintf("Waited in vain at %s:%u", where.file_name(), where.line()));
}

void MainFormTest::AwaitGameButton(std::wstring_view text_id) {
  Await([&] { return GameButton().IsEnabled() && GameButton().GetTextId() == text_id; });
}

// The marker queues up behind what was posted before, first at the worker and then at the window,
// so its return shows that both have got there. Work that takes a second round trip needs a second
// call.
void MainFormTest::Flush() {
  Settle();
  // Shared, because the tasks may still be queued when Await throws and this function's locals are
  // gone.
  const auto back = std::make_shared<bool>(false);
  PostToWorker([back] { PostToUi([back] { *back = true; }); });
  Await([&] { return *back; });
}

ui::Window* MainFormTest::FindWindowOfClass(const std::wstring& class_name) {
  const auto& windows = GlobalManager::GetWindows();
  const auto found = std::ranges::find(windows, class_name, &ui::Window::GetWindowClassName);
  return found == windows.end() ? nullptr : *found;
}

void MainFormTest::UseDialog(const std::wstring& class_name) {
  Await([&] { return FindWindowOfClass(class_name); });
  UseWindow(*FindWindowOfClass(class_name));
  Advance(kAnimationTime);
}

void MainFormTest::AnswerDialog(std::wstring_view button) {
  Click(button);
  Await([this] { return !IsWindowAlive(); });
  // After an answer that exits, the main window may be gone too. The current window is then a
  // closed one, and the tests ask controller().mainWindow() instead.
  if (ui::Window* main_window = FindWindowOfClass(L"Launcher")) UseWindow(*main_window);
}

MainFormTest::AssetPage MainFormTest::ShownAssetPage() const {
  return static_cast<AssetPage>(Find<ui::TabBox>(L"tab_assets").GetCurSel());
}

PreDlcPanelId MainFormTest::ShownPanel() const {
  return static_cast<PreDlcPanelId>(Find<ui::TabBox>(L"tab_predlc").GetCurSel());
}

ui::Label& MainFormTest::OnShownPage(std::wstring_view tabs, std::wstring_view name) const {
  auto* const label = FindPart<ui::Label>(*ShownPage<ui::Box>(&Find<ui::TabBox>(tabs)), name);
  if (!label) throw std::logic_error("Not on the page that shows: " + base::WideToUtf8(name));
  return *label;
}

ui::Point MainFormTest::Center(const ui::Control& control) {
  Settle();
  const ui::Rect rect = control.GetPos();
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

std::wstring MainFormTest::Text(std::wstring_view id, std::wstring_view argument) {
  const std::wstring text = LanguageText(id);
  // A missing text would otherwise compare equal to an empty label.
  EXPECT_FALSE(text.empty());
  return base::FormatText(text, {argument});
}

bool MainFormTest::WasReported(const std::string& text) const {
  const auto has_text = [&](const std::string& report) { return report.find(text) != std::string::npos; };
  return std::ranges::any_of(publisher_.Events(), has_text) || std::ranges::any_of(publisher_.Attributions(), has_text);
}

}  // namespace test
