// What the off-screen and the windowed browser control share.
#include "browser/cef_control_base.h"

#include <string_view>

#include "ui/core/window.h"

namespace browser {
namespace {

// Connects a control to its browser through a BrowserHandler, of which the control is the
// delegate. Init builds the bridge, the handler and the browser in that order; an address or
// developer tools asked for too early wait at the handler until there is a browser. Reports come
// back through the delegate's methods, which pass them on to the callbacks that were set, while
// script calls go through the bridge. DetachHandler ends this traffic and has to run before the
// object's members are destroyed.
std::wstring_view StripUrlFragment(std::wstring_view url) { return url.substr(0, url.find(L'#')); }

}  // namespace

void CefControlBase::Init() {
  // The handler is made once and kept, so a later Init reaches only the base. Without a window
  // nothing is made, and a later call gets another chance.
  if (!handler_ && GetWindow()) {
    // The bridge comes first: the runtime's thread reads it as soon as there is a browser.
    bridge_ = std::make_shared<CefJSBridge>();
    handler_ = MakeRefCounted<BrowserHandler>();
    handler_->SetHostWindow(GetHostWindow());
    handler_->SetHandlerDelegate(this);
    RecreateBrowser();
  }
  Control::Init();
}

void CefControlBase::LoadURL(const std::wstring& url) {
  if (const CefBrowser browser = GetBrowser()) {
    browser.GetMainFrame().LoadURL(url);
  } else if (handler_) {
    // The task calls LoadURL afresh once there is a browser. It is weak, so it does nothing if the
    // control is gone by then.
    handler_->AddAfterCreateTask(ToWeakCallback([this, url] { LoadURL(url); }));
  }
}

HWND CefControlBase::GetHostWindow() const { return GetWindow() ? GetWindow()->GetHWND() : nullptr; }

void CefControlBase::CreateBrowser(const CefWindowInfo& window) {
  if (handler_ && !GetBrowser()) CefBrowserHost::CreateBrowser(window, *handler_, L"");
}

void CefControlBase::DetachHandler() {
  if (!handler_) return;
  handler_->SetHostWindow(nullptr);
  // Returns only when a call in progress on the runtime's thread has ended. handler_ itself stays,
  // because the derived destructor still closes the browsers through it.
  handler_->SetHandlerDelegate(nullptr);
}

void CefControlBase::ShowDevTools(const CefWindowInfo& window, CefClient& client) {
  GetBrowserHost().ShowDevTools(window, client, /*inspect_at=*/{});
  devToolsAttached_ = true;
  devToolsVisibility_(true);
}

void CefControlBase::RetryDevTools(const CefControlBase& awaited, ui::Control* view) {
  if (!awaited.handler_) return;
  base::Task retry = ToWeakCallback([this, view] { AttachDevTools(view); });
  // The retry uses `this` and passes on `view`, so it is tied to both; if either is destroyed
  // first, nothing runs.
  if (view) retry = view->ToWeakCallback(retry);
  // Only posts, so AttachDevTools runs in a later turn of the UI thread rather than in the middle
  // of the handler's task list.
  awaited.handler_->AddAfterCreateTask([retry] { base::ThreadManager::PostTask(base::LauncherThreadId::kUi, retry); });
}

void CefControlBase::DetachDevTools() {
  if (!devToolsAttached_ || !GetBrowser()) return;
  GetBrowserHost().CloseDevTools();
  devToolsAttached_ = false;
  devToolsVisibility_(false);
}

// Sets the same position again for the sake of the override: CefControl::SetPos hands the
// rectangle to the handler.
void CefControlBase::UpdateWindowPos() { SetPos(GetPos()); }

void CefControlBase::OnAfterCreated(const CefBrowser& browser) { afterCreated_(browser); }

void CefControlBase::OnBeforeClose(const CefBrowser& browser) { beforeClose_(browser); }

void CefControlBase::OnAddressChange(const CefBrowser& browser, const CefFrame& frame, const std::wstring& url) {
  // The callback may destroy this control, so the token is tested before any member is touched
  // again.
  const ui::LifeToken alive = GetWeakFlag();
  urlChange_(url);
  if (alive.expired() || !frame.IsMain()) return;

  // Not the frame's own address, which may be further on by the time this report is read.
  const std::wstring previous = std::exchange(lastMainUrl_, url);
  // Going from `page#a` to `page#b` reports nothing, though lastMainUrl_ has moved on to `page#b`.
  // The first address is reported with an empty `previous`.
  if (StripUrlFragment(previous) != StripUrlFragment(url)) mainUrlChange_(previous, url);
}

void CefControlBase::OnTitleChange(const CefBrowser& browser, const std::wstring& title) { titleChange_(title); }

void CefControlBase::OnLoadingStateChange(const CefBrowser& browser, bool loading, bool can_go_back,
                                          bool can_go_forward) {
  loadingStateChange_(loading, can_go_back, can_go_forward);
}

void CefControlBase::OnLoadStart(const CefBrowser& browser, const CefFrame& frame) { loadStart_(); }

void CefControlBase::OnLoadEnd(const CefBrowser& browser, const CefFrame& frame, int status) { loadEnd_(status); }

void CefControlBase::OnLoadError(const CefBrowser& browser, const CefFrame& frame, CefErrorCode code,
                                 const std::wstring& text, const std::wstring& url) {
  loadError_(code, text, url);
}

void CefControlBase::OnBeforeContextMenu(const CefBrowser& browser, const CefFrame& frame,
                                         const CefContextMenuParams& params, const CefMenuModel& model) {
  beforeContextMenu_(params, model);
}

bool CefControlBase::OnContextMenuCommand(const CefBrowser& browser, const CefFrame& frame,
                                          const CefContextMenuParams& params, int command_id, CefEventFlags flags) {
  return contextMenuCommand_(params, command_id, flags);
}

bool CefControlBase::OnBeforePopup(const CefBrowser& browser, const CefFrame& frame, const std::wstring& url,
                                   const std::wstring& frame_name, const CefPopupOptions& options) {
  return !url.empty() && beforePopup_(url);
}

bool CefControlBase::OnBeforeBrowse(const CefBrowser& browser, const CefFrame& frame, const CefRequest& request,
                                    bool is_redirect) {
  return beforeBrowse_(browser, frame, request, is_redirect);
}

void CefControlBase::OnProtocolExecution(const CefBrowser& browser, const std::wstring& url, bool& allow) {
  protocolExecution_(browser, url, allow);
}

CefReturnValue CefControlBase::OnBeforeResourceLoad(const CefBrowser& browser, const CefFrame& frame,
                                                    const CefRequest& request, const CefRequestCallback& callback) {
  // One Get serves both the test and the call, so a callback exchanged in between cannot make them
  // disagree.
  const auto decide = beforeResourceLoad_.Get();
  return decide ? decide(request, /*is_redirect=*/false) : CefReturnValue::kContinue;
}

void CefControlBase::OnBeforeDownload(const CefBrowser& browser, const CefDownloadItem& item,
                                      const std::wstring& suggested_name, const CefBeforeDownloadCallback& callback) {
  beforeDownload_(browser, item, suggested_name, callback);
}

void CefControlBase::OnDownloadUpdated(const CefBrowser& browser, const CefDownloadItem& item,
                                       const CefDownloadItemCallback& callback) {
  downloadUpdated_(browser, item, callback);
}

bool CefControlBase::OnFileDialog(const CefBrowser& browser, CefFileDialogMode mode, const std::wstring& title,
                                  const std::wstring& default_path, const std::vector<std::wstring>& filters,
                                  int selected_filter, const CefFileDialogCallback& callback) {
  return fileDialog_(mode, title, default_path, filters, selected_filter, callback);
}

bool CefControlBase::OnExecuteCppFunc(const std::wstring& name, const std::wstring& parameters, int script_callback_id,
                                      const CefBrowser& browser) {
  if (!bridge_) return false;
  scriptCallThread_ = base::ThreadManager::CurrentThreadId();
  return bridge_->ExecuteCppFunc(name, parameters, script_callback_id, browser);
}

void CefControlBase::OnExecuteCppCallbackFunc(int app_callback_id, const std::wstring& result) {
  if (!bridge_) return;
  // No page call has arrived yet, so there is no thread to go back to and the result is delivered
  // at once.
  if (scriptCallThread_ == base::LauncherThreadId::kNone)
    return bridge_->ExecuteCppCallbackFunc(app_callback_id, result);
  // The result goes to the thread on which the page's last call came in. The task holds its own
  // share of the bridge and is dropped if the control is gone.
  base::ThreadManager::PostTask(scriptCallThread_, ToWeakCallback([bridge = bridge_, app_callback_id, result] {
                                  bridge->ExecuteCppCallbackFunc(app_callback_id, result);
                                }));
}

}  // namespace browser
