// The launcher's main window.
#include "windows/main/main_form.h"

#include "base/string_util.h"
#include "browser/cef_manager.h"
#include "engine/engine_threads.h"
#include "engine/launcher_controller.h"
#include "services/system/quit_requested.h"
#include "windows/app_icon.h"
#include "windows/main/carousel.h"
#include "windows/main/close_flow.h"
#include "windows/main/flow_start.h"
#include "windows/main/game_area.h"
#include "windows/main/jump_links.h"
#include "windows/main/news_tabs.h"
#include "windows/main/pre_download_area.h"
#include "windows/main/web_view.h"
#include "windows/settings/setting_form.h"
#include "windows/skin_parts.h"
#include "windows/tray/notify_tray.h"

using namespace MainComponents;

namespace {

// Builds the parts of the main window and routes to them what arrives: messages from the engine
// and the game, clicks and system commands. The parts live from InitWindow to OnClose, and outside
// that span HandleMessage leaves everything to the base class. Their content comes from the
// controller's common config through ReloadContent and ReloadConfig. A wish to close goes to
// RequestClose and may come back as HideMain or ExitApp; OnClose no longer asks and only takes
// things down.
constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
constexpr wchar_t kCloseButton[] = L"btn_close";

std::wstring TitleText(const CommonConfig& config, const std::string& key) {
  // A title that the config lacks becomes an empty text, not an error.
  const auto title = config.titles.find(key);
  return title == config.titles.end() ? std::wstring() : title->second;
}

}  // namespace

// The members are destroyed in reverse order, so the tray goes first. The constructors look up
// their controls in the window, which therefore has to have its skin loaded already.
struct MainForm::Pieces {
  explicit Pieces(ui::Window& window)
      : carousel(window),
        newsTabs(window),
        gameArea(window),
        preDownloadArea(window),
        webView(window),
        tray(window.GetHWND()) {}

  Carousel carousel;
  NewsTabs newsTabs;
  GameArea gameArea;
  PreDownloadArea preDownloadArea;
  WebView webView;
  NotifyTray tray;
};

MainForm::MainForm() : controller_(LauncherController::GetInstance()) {}

// Defined here because Pieces is complete only in this file, and a unique_ptr needs the complete
// type to destroy it.
MainForm::~MainForm() = default;

bool MainForm::Show() {
  MainForm* const form = Open(std::make_unique<MainForm>(), /*owner=*/nullptr, kStyle);
  if (!form) return false;
  // Moved before it is shown, so the user does not see it jump.
  form->CenterWindow();
  form->ShowWindow();
  return true;
}

std::unique_ptr<ui::Control> MainForm::CreateControl(std::wstring_view name) {
  return name == L"CefControl" ? CreateBrowserControl() : nullptr;
}

void MainForm::InitWindow() {
  ::SendMessageW(GetHWND(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(LoadLargeAppIcon()));
  ::SendMessageW(GetHWND(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(LoadSmallAppIcon()));
  if (ui::Box* root = GetRoot()->AsBox()) {
    // Clicks bubble up to the root, so this one handler finds the close and settings buttons
    // wherever the skin puts them.
    root->AddBubbledHandler(ui::EventType::Click,
                            ToWeakCallback([this](ui::EventArgs* event) { return OnRootClick(event); }));
  }

  pieces_ = std::make_unique<Pieces>(*this);
  pieces_->carousel.StartTicking();
  RefreshTitles();
  ReloadContent();
  BuildJumpLinks(*this, controller_.commonConfig().links);
  // Handed out last: once the controller knows the window, messages may be sent to it, and by now
  // the parts they need are built and filled.
  controller_.SetMainWindow(GetHWND());
}

LRESULT MainForm::OnClose(UINT, WPARAM, LPARAM, bool& handled) {
  // WM_CLOSE can also come from outside, without an ExitApp before it.
  QuitRequested = true;
  // The parts hold pointers to the window's controls, so they go while those still exist. From
  // here on HandleMessage passes them by.
  pieces_.reset();
  // A close question answered after this finds no window, and HideOrExit does nothing.
  controller_.SetMainWindow(nullptr);
  browser::CefManager::GetInstance()->QuitWhenBrowsersClosed(0);
  // The loop does not wait for that: browsers that are still open close when the runtime shuts down.
  ::PostQuitMessage(0);
  // Lets WM_CLOSE go on to its further handling instead of ending here.
  handled = false;
  return 0;
}

LRESULT MainForm::OnSysCommand(UINT message, WPARAM wparam, LPARAM lparam, bool& handled) {
  if (wparam != SC_CLOSE) return WindowImplBase::OnSysCommand(message, wparam, lparam, handled);
  // Alt+F4 and the system menu thus ask the same questions as the close button. Passed on,
  // SC_CLOSE would become a WM_CLOSE, which quits without asking.
  RequestClose();
  return 0;
}

LRESULT MainForm::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  const auto custom = static_cast<LauncherWindowMessage>(message);
  // The first handler that takes the message ends the chain. The check of pieces_ comes first
  // because messages also arrive during creation and after OnClose, and the handlers use the parts
  // unchecked.
  if (pieces_ && (pieces_->tray.HandleMessage(message, wparam, lparam) || HandleWindowMessage(custom, wparam, lparam) ||
                  HandleProgressMessage(custom, wparam, lparam) || HandleGameMessage(custom, lparam))) {
    return 0;
  }
  return WindowImplBase::HandleMessage(message, wparam, lparam);
}

bool MainForm::HandleWindowMessage(LauncherWindowMessage message, WPARAM wparam, LPARAM lparam) {
  using enum LauncherWindowMessage;
  switch (message) {
    case ShowMain:
      OnShowMain(static_cast<ShowMainAction>(wparam), /*launch_after=*/lparam == 1);
      return true;
    case HideMain:
      OnHideMain();
      return true;
    case ExitApp:
      // Nothing is asked here: where the user is to be asked, RequestClose has done so before
      // sending this.
      QuitRequested = true;
      Close();
      return true;
    case RefreshState:
      OnRefreshState();
      return true;
    case ConfigReloaded:
      ReloadConfig();
      return true;
    case ContentReload:
      ReloadContent();
      return true;
    case GameButtonRefresh:
      pieces_->gameArea.UpdateGameButton();
      return true;
    case PreDlcPanel:
      pieces_->preDownloadArea.SelectPreDlcTab(static_cast<PreDlcPanelId>(wparam), static_cast<int32_t>(lparam));
      return true;
    case UiTick:
      pieces_->preDownloadArea.Tick();
      return true;
    case TopWindowChanged:
      ApplyPendingLanguage();
      return true;
    default:
      return false;
  }
}

bool MainForm::HandleProgressMessage(LauncherWindowMessage message, WPARAM wparam, LPARAM lparam) {
  using enum LauncherWindowMessage;
  if (message == CheckProgress) {
    pieces_->gameArea.UpdateCheckProgress(wparam, lparam);
    return true;
  }
  if (message != DownloadSpeed && message != DownloadBytes && message != DownloadPaused) return false;

  // The download engine does not say whose transfers it reports.
  const bool pre_downloading = IsPreDownloading(controller_.Snapshot());
  // At most one of `panel` and `page` is set. When the one concerned is not in front both are
  // null, and the speed or byte count is dropped, to be replaced by the next message.
  TabPreDlcDownload* const panel = pre_downloading ? pieces_->preDownloadArea.ShownDownloadPanel() : nullptr;
  TabAssetDownload* const page = pre_downloading ? nullptr : pieces_->gameArea.ShownDownloadPage();
  if (message == DownloadSpeed) {
    if (panel) panel->SetSpeedAndTime(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam));
    if (page) page->SetSpeedAndTime(static_cast<int32_t>(wparam), lparam);
  } else if (message == DownloadBytes) {
    const ByteProgress bytes{.total = static_cast<int64_t>(wparam), .done = lparam};
    if (panel) panel->SetProgress(bytes);
    if (page) page->SetBytes(bytes);
  } else {
    if (panel) panel->SetPaused(lparam == 1);
    // A pause goes to the whole game area and not just to `page`, since the button's label and a
    // hidden download page must follow it too.
    if (!pre_downloading) pieces_->gameArea.SetPaused(lparam == 1);
  }
  return true;
}

bool MainForm::HandleGameMessage(LauncherWindowMessage message, LPARAM lparam) {
  using enum LauncherWindowMessage;
  switch (message) {
    case GameRegister:
      controller_.RegisterGameWindow(reinterpret_cast<HWND>(lparam));
      return true;
    case GameQueryPreDlcState:
      pieces_->preDownloadArea.AnswerStateQuery();
      return true;
    case GameQueryPreDlcBytes:
      pieces_->preDownloadArea.AnswerBytesQuery();
      return true;
    case GameQueryPreDlcSpeed:
      pieces_->preDownloadArea.AnswerSpeedQuery();
      return true;
    case GamePing:
      controller_.PostToGame(GamePing);
      return true;
    default:
      return false;
  }
}

bool MainForm::OnRootClick(ui::EventArgs* event) {
  if (event->sender->GetName() == kCloseButton) {
    RequestClose();
  } else if (event->sender->GetName() == L"btn_settings") {
    OpenSettings();
  }
  return true;
}

void MainForm::OpenSettings() {
  // Remembered so that the callback can tell whether the settings made the difference. With
  // automatic updates off this is false; if the user turns them on and nothing else stands in the
  // way, the second call gives true and the button is refreshed. Had they been on already, closing
  // the settings would start nothing.
  const bool could_update = MayUpdateAutomatically(GatherGameFacts());
  SettingForm::Open(
      GetHWND(), ToWeakCallback([this, could_update](int answer) {
        // Turning automatic updates on starts one that is waiting.
        if (pieces_ && answer != kAnswerNo && !could_update && MayUpdateAutomatically(GatherGameFacts())) {
          // The plan is made afresh, so an update starts only if one is pending. Otherwise this is
          // a plain refresh.
          pieces_->gameArea.UpdateGameButton();
        }
      }));
}

void MainForm::OnShowMain(ShowMainAction action, bool launch_after) {
  ::ShowWindow(GetHWND(), ::IsIconic(GetHWND()) ? SW_RESTORE : SW_SHOW);
  ::SetForegroundWindow(GetHWND());
  // The mouse was on it when the window went away.
  if (auto* close_button = FindControl<ui::Button>(kCloseButton)) close_button->SetState(ui::ControlStateType::kNormal);

  // The window comes to the front in any case, but a flow that is under way is not restarted.
  if (!IsFlowIdle(controller_.Snapshot())) return;
  if (action == ShowMainAction::kRunGameFlow) controller_.RestartGameFlow(launch_after, /*honour_disable=*/false);
  if (action == ShowMainAction::kCheckLauncher) controller_.RestartLauncherCheck();
}

void MainForm::OnHideMain() {
  // Windows hides owned windows when their owner is minimised, not when it is hidden, so the
  // settings would be left alone on the screen.
  if (SettingForm* settings = SettingForm::Find()) settings->FormCloseWithCancel();
  ::ShowWindow(GetHWND(), SW_HIDE);
}

void MainForm::OnRefreshState() {
  RefreshTitles();
  pieces_->gameArea.UpdateGameButton();
  // The settings may be open at this moment, and their values can change from outside, as when the
  // user chooses what closing should mean.
  if (SettingForm* settings = SettingForm::Find()) settings->RefreshPages();
}

void MainForm::RefreshTitles() {
  const CommonConfig& config = controller_.commonConfig();
  ShowTextId(FindControl<ui::Label>(L"wnd_title"), L"STRING_GAME_TITLE");
  ShowText(FindControl<ui::Label>(L"text_version"), base::Utf8ToWide(controller_.Snapshot().displayVersion));
  ShowText(FindControl<ui::Label>(L"text_title_main"), TitleText(config, "title_main"));
  ShowText(FindControl<ui::Label>(L"text_title_sub"), TitleText(config, "title_sub"));
}

void MainForm::ReloadConfig() {
  RefreshTitles();
  ReloadContent();
  pieces_->gameArea.UpdateGameButton();
  pieces_->preDownloadArea.SelectPreDlcTab(PreDlcPanelId::kKeep, TabPreDlc::kRefreshTexts);
  // ReloadContent leaves this row alone, so it has to be rebuilt here, as InitWindow does.
  BuildJumpLinks(*this, controller_.commonConfig().links);
}

void MainForm::ReloadContent() {
  // Rebuilding takes the posters back to the first page and ends a pause.
  pieces_->carousel.BuildCarousel(controller_.commonConfig().carousel);
  pieces_->newsTabs.BuildNewsTabs(controller_.commonConfig().newsTabs);
  pieces_->webView.LoadWebViewUrl();
}

void MainForm::ApplyPendingLanguage() {
  if (!controller_.Snapshot().languageChanged) return;
  // Cleared before the task is posted, so a second message that arrives before it runs does not
  // switch the language again.
  controller_.status().Set(&LauncherStatus::languageChanged, false);
  // Not now: the message comes from a window that is in the middle of its destruction.
  PostToUi([&controller = controller_, code = base::Utf8ToWide(controller_.settings().language)] {
    // The task holds the controller and its own copy of the language code but not this form, so it
    // can still run after the form is gone.
    controller.SwitchLanguageTask(code);
  });
}
