// The application object that the runtime gets in the launcher and in each of its sub-processes.
#include "browser/client_app.h"

#include "browser/cef_manager.h"
#include "browser/js_handler.h"
#include "browser/process_messages.h"
#include "browser/runtime/runtime.h"

namespace browser {
namespace {

// The native functions are declared inside the members, so a page reaches them in no other way.
constexpr wchar_t kExtensionCode[] =
    LR"(
var LauncherWebBridge = {};
(function() {
	LauncherWebBridge.call = function(functionName, arg1, arg2) {
		native function call();
		if (typeof arg1 === "function") return call(functionName, arg1);
		var jsonString = JSON.stringify(arg1);
		return call(functionName, jsonString, arg2);
	};
	LauncherWebBridge.register = function(functionName, callback) {
		native function register();
		return register(functionName, callback);
	};
})();
)";

}  // namespace

void ClientApp::OnBeforeCommandLineProcessing(const std::wstring& process_type, const CefCommandLine& command_line) {
  if (!process_type.empty()) return;
  command_line.AppendSwitchWithValue(L"ppapi-flash-version", L"20.0.0.228");
  command_line.AppendSwitchWithValue(L"ppapi-flash-path", L"PepperFlash\\pepflashplayer.dll");
  command_line.AppendSwitch(L"process-per-site");
  command_line.AppendSwitch(L"disable-gpu");
  command_line.AppendSwitch(L"disable-gpu-compositing");
  if (CefManager::GetInstance()->IsOffScreenRendering()) {
    command_line.AppendSwitch(L"disable-surfaces");
    command_line.AppendSwitch(L"enable-begin-frame-scheduling");
  }
}

void ClientApp::OnRegisterCustomSchemes() { cookieSchemes_ = {L"http", L"https"}; }

void ClientApp::OnContextInitialized() { CefCookieManager::GetGlobalManager().SetSupportedSchemes(cookieSchemes_); }

void ClientApp::OnWebKitInitialized() {
  EnsureRendererBridge();
  CefRegisterExtension(L"v8/extern", kExtensionCode, *MakeRefCounted<CefJSHandler>(rendererBridge_));
}

void ClientApp::OnBrowserCreated(const CefBrowser& browser) { EnsureRendererBridge(); }

void ClientApp::OnContextReleased(const CefBrowser& browser, const CefFrame& frame, const CefV8Context& context) {
  if (!rendererBridge_) return;
  rendererBridge_->RemoveCallbacksOfFrame(frame);
  rendererBridge_->UnRegisterJSFuncs(frame);
}

void ClientApp::OnFocusedNodeChanged(const CefBrowser& browser, const CefFrame& frame, const CefDOMNode& node) {
  const bool editable = node.IsEditable();
  if (editable == lastFocusEditable_) return;
  lastFocusEditable_ = editable;
  browser.SendProcessMessage(CefProcessId::kBrowser, MakeProcessMessage(kFocusedNodeChanged, editable));
}

bool ClientApp::OnProcessMessageReceived(const CefBrowser& browser, CefProcessId source,
                                         const CefProcessMessage& message) {
  if (!rendererBridge_) return false;
  const std::wstring name = message.GetName();
  if (name == kExecuteJsCallback) {
    rendererBridge_->ExecuteJSCallbackFunc(message.GetInt(0), message.GetBool(1), message.GetString(2));
  } else if (name == kCallJsFunction) {
    const int frame_id = message.GetInt(3);
    const CefFrame frame = frame_id < 0 ? browser.GetMainFrame() : browser.GetFrame(frame_id);
    rendererBridge_->ExecuteJSFunc(message.GetString(0), message.GetString(1), frame, message.GetInt(2));
  }
  return false;
}

void ClientApp::EnsureRendererBridge() {
  if (!rendererBridge_) rendererBridge_ = std::make_shared<CefJSBridge>();
}

}  // namespace browser
