// The news page in the main window.
#include "windows/main/web_view.h"

#include <string>

#include "base/string_util.h"
#include "browser/cef_control.h"
#include "browser/cef_manager.h"
#include "browser/cef_native_control.h"
#include "engine/engine_threads.h"
#include "engine/launcher_controller.h"
#include "windows/main/cef_dummy_control.h"

namespace MainComponents {
namespace {

// Anything below opaque is painted through a layer, which blends the page with the picture behind it. Painted directly,
// its transparent pixels would cut a hole in the window.
constexpr int kBlendedAlpha = ui::kOpaque - 1;

// Empty while no address is known.
std::string GetNewsUrl(LauncherController& controller) {
  if (!controller.gate().ActivityURL.empty()) return controller.gate().ActivityURL;
  const std::string base_url = controller.Snapshot().activityBaseUrl;
  if (base_url.empty()) return {};
  const std::string language = controller.settings().language;
  return base_url + "&lang=" + (language.empty() ? "en" : language);
}

// Runs on the runtime's thread, which must not wait for the UI thread, as the shell might. The view stays on its page.
bool OnWebViewPopup(const std::wstring& url) {
  PostToUi([link = base::WideToUtf8(url)] { LauncherController::GetInstance().OpenLink(link, /*lookup=*/false); });
  return false;
}

}  // namespace

std::unique_ptr<ui::Control> CreateBrowserControl() {
  const browser::CefManager* const manager = browser::CefManager::GetInstance();
  if (!manager->IsCefInitialized()) return std::make_unique<CefDummyControl>();
  if (!manager->IsOffScreenRendering()) return std::make_unique<browser::CefNativeControl>();
  auto control = std::make_unique<browser::CefControl>();
  control->SetTransparentPainting(true);
  control->SetAlpha(kBlendedAlpha);
  return control;
}

WebView::WebView(ui::Window& window) : webView_(window.FindControl<browser::CefControlBase>(L"webview")) {
  if (!webView_) return;
  webView_->SetLoadEndHandler(ToWeakCallback([this](int status) { OnWebViewLoadEnd(status); }));
  webView_->SetBeforePopupHandler(OnWebViewPopup);
  webView_->SetFadeVisible(false);
  webView_->GetAnimationManager().SetFadeAlpha(true)->SetEndValue(kBlendedAlpha);

  // Who overrides the address is working on the page.
  if (LauncherController::GetInstance().gate().ActivityURL.empty()) return;
  if (auto* debug_view = window.FindControl<browser::CefControlBase>(L"webview_debug")) {
    webView_->AttachDevTools(debug_view);
  }
}

void WebView::LoadWebViewUrl() {
  if (!webView_) return;
  const std::string url = GetNewsUrl(LauncherController::GetInstance());
  if (url.empty()) {
    webView_->SetFadeVisible(false);
  } else {
    webView_->LoadURL(base::Utf8ToWide(url));
  }
}

void WebView::OnWebViewLoadEnd(int /*status*/) {
  // A new browser may report the end of its own blank page.
  if (!webView_->IsVisible() && !GetNewsUrl(LauncherController::GetInstance()).empty()) webView_->SetFadeVisible(true);
}

}  // namespace MainComponents
