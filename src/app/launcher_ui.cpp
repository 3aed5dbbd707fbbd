// The real user interface: the skinned windows, behind the interface that the engine knows.
#include "app/launcher_ui.h"

#include <windows.h>

#include <utility>

#include "base/embedded_resource.h"
#include "base/string_util.h"
#include "engine/launcher_controller.h"
#include "ui/controls/register_controls.h"
#include "ui/core/global_manager.h"
#include "ui/render/render_context.h"
#include "ui/resources/language_table.h"
#include "windows/dialogs/async_modal_runner_manager.h"
#include "windows/dialogs/msg_box.h"
#include "windows/dialogs/options_box.h"
#include "windows/main/main_form.h"

namespace {

using ui::GlobalManager;

constexpr wchar_t kResourceFolder[] = L"resources\\";
constexpr wchar_t kThemeFolder[] = L"themes\\default";
constexpr wchar_t kMainSkinEntry[] = L"resources/themes/default/main/skin.xml";
constexpr wchar_t kArchiveResourceType[] = L"RESOURCES";
constexpr int kArchiveResourceId = 129;

ui::FontFaces ToUiFaces(const FontFaces& faces) { return {faces.normal, faces.bold, faces.italic}; }

void UseFonts(const FontSetup& fonts) {
  GlobalManager::SetSystemFontFaces(ToUiFaces(fonts.systemFontFaces));
  GlobalManager::SetButtonFontFaces(ToUiFaces(fonts.buttonFontFaces));
  ui::TextAntiAlias = fonts.textAntiAlias;
}

// A launcher that cannot build its window ends at once, long before it could fetch a sound archive.
bool IsUsable(ui::ZipArchive& archive) {
  return archive.Find(kMainSkinEntry, nullptr, nullptr) == ui::ZipResult::kOk && archive.IsIntact();
}

}  // namespace

void LauncherUi::Startup(const std::wstring& language, const FontSetup& fonts) {
  ui::RegisterControls();
  UseFonts(fonts);
  GlobalManager::SetChannel(base::Utf8ToWide(kChannel));
  GlobalManager::Startup(kResourceFolder, {}, kThemeFolder, language);
}

void LauncherUi::CreateMainWindow() {
  // A launcher without a window could not be closed, and would keep every later one from starting.
  if (!MainForm::Show()) ::PostQuitMessage(0);
}

void LauncherUi::Shutdown() {
  AsyncModalRunnerManager::GetInstance().QuitAllRunners();
  GlobalManager::Shutdown();
}

bool LauncherUi::OpenMsgBox(const MsgBoxRequest& request) { return MsgBox::Open(request); }

void LauncherUi::OpenOptionsBox(const OptionsBoxRequest& request) { OptionsBox::Open(request); }

void LauncherUi::CloseMainWindow() {
  if (const HWND window = LauncherController::GetInstance().mainWindow()) {
    ::SendMessageW(window, static_cast<UINT>(LauncherWindowMessage::ExitApp), 0, 0);
  }
}

std::wstring LauncherUi::GetText(const std::wstring& id) { return ui::LanguageTable::GetInstance().GetString(id); }

std::wstring LauncherUi::GetLanguage() { return GlobalManager::GetLanguage(); }

void LauncherUi::SetLanguage(const std::wstring& code, const FontSetup& fonts) {
  GlobalManager::SetLanguage(code);
  UseFonts(fonts);
}

void LauncherUi::SetTextOverride(const std::wstring& id, const std::wstring& text) {
  ui::LanguageTable::GetInstance().SetOverride(id, text);
}

bool LauncherUi::OpenResourceArchive(const std::wstring& path) {
  if (!path.empty()) {
    ui::ZipArchive::OpenResult opened = ui::ZipArchive::OpenFile(path);
    return opened.archive && IsUsable(*opened.archive) && GlobalManager::SetResourceZip(std::move(opened));
  }
  const auto bytes = base::FindEmbeddedResource(kArchiveResourceType, kArchiveResourceId);
  return bytes && GlobalManager::SetResourceZip(ui::ZipArchive::OpenMemory(*bytes));
}

void LauncherUi::CloseResourceArchive() { GlobalManager::CloseZip(); }

std::optional<std::string> LauncherUi::ReadThemeFile(const std::wstring& name) {
  return GlobalManager::GetFileContent(name);
}

void LauncherUi::ReloadSkin() { GlobalManager::ReloadSkin(); }
