// The news page in the main window.
#pragma once

#include <memory>

#include "base/weak_callback.h"
#include "ui/core/window.h"

namespace browser {
class CefControlBase;
}

namespace MainComponents {

// The skin's "CefControl": a browser control of the kind that the runtime was started for, or a placeholder.
std::unique_ptr<ui::Control> CreateBrowserControl();

// Hidden until its first page has loaded. Without a browser control named "webview" it does nothing.
class WebView : public base::SupportWeakCallback {
 public:
  explicit WebView(ui::Window& window);

  void LoadWebViewUrl();

 private:
  void OnWebViewLoadEnd(int status);

  browser::CefControlBase* const webView_;
};

}  // namespace MainComponents
