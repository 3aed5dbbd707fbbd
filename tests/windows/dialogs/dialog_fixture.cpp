// Opens the dialogs from the shipped skin, over a plain main window and with the real controller behind them.
#include "dialog_fixture.h"

#include <shlobj.h>

#include <algorithm>
#include <stdexcept>

#include "base/thread_manager.h"
#include "support/wait.h"
#include "ui/controls/register_controls.h"
#include "ui/core/global_manager.h"
#include "windows/dialogs/async_modal_runner_manager.h"
#include "windows/dialogs/msg_box.h"
#include "windows/dialogs/options_box.h"

namespace test {
namespace {

using ui::GlobalManager;

class DialogFrontEnd : public TestFrontEnd {
 public:
  bool OpenMsgBox(const MsgBoxRequest& request) override { return MsgBox::Open(request); }
  void OpenOptionsBox(const OptionsBoxRequest& request) override { OptionsBox::Open(request); }
  std::optional<std::string> ReadThemeFile(const std::wstring& name) override {
    return GlobalManager::GetFileContent(name);
  }
};

class RecordingWindow : public SkinWindow {
 public:
  explicit RecordingWindow(std::vector<UINT>& messages) : SkinWindow(L"main.xml"), messages_(messages) {}

  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override {
    messages_.push_back(message);
    return SkinWindow::HandleMessage(message, wparam, lparam);
  }

 private:
  std::vector<UINT>& messages_;
};

class IdleWorker : public base::FrameworkThread {
 public:
  IdleWorker() : FrameworkThread("IdleWorker") { StartWithLoop(base::MessageLoopType::Default); }
  ~IdleWorker() override { Stop(); }

 private:
  void Init() override { base::ThreadManager::RegisterThread(base::LauncherThreadId::kWorker); }
  void Cleanup() override {
    LauncherController::GetInstance().Shutdown();
    base::ThreadManager::UnregisterThread();
  }
};

std::wstring SelectedFolderName(HWND dialog) {
  const HWND tree = ::FindWindowExW(dialog, nullptr, WC_TREEVIEWW, nullptr);
  wchar_t name[MAX_PATH] = {};
  TVITEMW item{.mask = TVIF_TEXT, .hItem = TreeView_GetSelection(tree), .pszText = name, .cchTextMax = MAX_PATH};
  ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  return name;
}

void LoadShippedSkin() {
  constexpr int kArchiveId = 129;
  const HRSRC resource = ::FindResourceW(nullptr, MAKEINTRESOURCEW(kArchiveId), L"RESOURCES");
  const auto* bytes = static_cast<const char*>(::LockResource(::LoadResource(nullptr, resource)));
  GlobalManager::SetResourceZip(ui::ZipArchive::OpenMemory({bytes, ::SizeofResource(nullptr, resource)}));
  GlobalManager::SetLanguage(L"en");
  GlobalManager::ReloadSkin();
}

}  // namespace

DialogTest::DialogTest() : frontEnd_(std::make_unique<DialogFrontEnd>()) {
  ui::RegisterControls();
  EngineOptions options = files_.options();
  options.freeSpace = [this](const std::wstring&) { return freeSpace_; };
  options.openUrl = [this](HWND, const std::wstring& url) { openedUrls_.push_back(url); };
  controller_ = std::make_unique<LauncherController>(*frontEnd_, options);
  controller_->SetGamePath(base::Utf8ToWide(files_.GamePath()));
  worker_ = std::make_unique<IdleWorker>();

  AddFile("test/main.xml", R"(<Window size="900,600" shadowattached="false"><Box/></Window>)");
  controller_->SetMainWindow(Open(std::make_unique<RecordingWindow>(mainMessages_)).GetHWND());
  LoadShippedSkin();
}

DialogTest::~DialogTest() {
  AsyncModalRunnerManager::GetInstance().QuitAllRunners();
  ::DestroyWindow(mainWindow());
  controller_->SetMainWindow(nullptr);
  worker_.reset();
  Settle();
}

int DialogTest::CountMessages(LauncherWindowMessage message) const {
  Settle();
  return static_cast<int>(std::ranges::count(mainMessages_, static_cast<UINT>(message)));
}

DialogCallback DialogTest::RecordAnswer() {
  return [this](int answer) { answers_.push_back(answer); };
}

void DialogTest::UseNewest(std::wstring_view class_name) {
  Skip(kAnimationTime);
  ui::Window& newest = *GlobalManager::GetWindows().back();
  if (newest.GetWindowClassName() != class_name) throw std::logic_error("No window: " + base::WideToUtf8(class_name));
  UseWindow(newest);
}

void DialogTest::Act(std::wstring_view action) {
  if (action == L"Esc" || action == L"Enter") {
    PressKey(action == L"Esc" ? VK_ESCAPE : VK_RETURN);
  } else if (action == L"Alt+F4") {
    Send(WM_SYSCOMMAND, SC_CLOSE);
  } else if (action == L"WM_CLOSE") {
    Send(WM_CLOSE);
  } else {
    Click(action);
  }
}

HWND DialogTest::WaitForFolderDialog(HWND owner) {
  HWND dialog = nullptr;
  const bool found = RunUntil([&] {
    do {
      dialog = ::FindWindowExW(nullptr, dialog, WC_DIALOG, nullptr);
    } while (dialog && ::GetWindow(dialog, GW_OWNER) != owner);
    return dialog && ::IsWindowVisible(dialog);
  });
  if (!found) throw std::logic_error("No folder dialog");
  return dialog;
}

void DialogTest::PickFolder(const std::wstring& folder, const std::function<bool()>& done) {
  const HWND dialog = WaitForFolderDialog(hwnd());
  // The dialog shows before its tree is ready.
  ASSERT_TRUE(folder.empty() || RunUntil([&] {
                ::SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(folder.c_str()));
                return folder.ends_with(L"\\" + SelectedFolderName(dialog));
              }));
  ::PostMessageW(dialog, WM_COMMAND, folder.empty() ? IDCANCEL : IDOK, 0);
  EXPECT_TRUE(RunUntil([&] { return !::IsWindow(dialog) && done(); }));
}

}  // namespace test
