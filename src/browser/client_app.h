// The application object that the runtime gets in the launcher and in each of its sub-processes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "browser/js_bridge.h"
#include "browser/runtime/handlers.h"

namespace browser {

class ClientApp : public CefApp {
 public:
  void OnBeforeCommandLineProcessing(const std::wstring& process_type, const CefCommandLine& command_line) override;
  void OnRegisterCustomSchemes() override;
  void OnContextInitialized() override;

  void OnWebKitInitialized() override;
  void OnBrowserCreated(const CefBrowser& browser) override;
  void OnContextReleased(const CefBrowser& browser, const CefFrame& frame, const CefV8Context& context) override;
  void OnFocusedNodeChanged(const CefBrowser& browser, const CefFrame& frame, const CefDOMNode& node) override;
  bool OnProcessMessageReceived(const CefBrowser& browser, CefProcessId source,
                                const CefProcessMessage& message) override;

 private:
  void EnsureRendererBridge();

  std::vector<std::wstring> cookieSchemes_;
  std::shared_ptr<CefJSBridge> rendererBridge_;
  bool lastFocusEditable_ = false;
};

}  // namespace browser
