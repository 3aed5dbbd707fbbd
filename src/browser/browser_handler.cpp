// The runtime's client for the browsers of one control.
#include "browser/browser_handler.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "base/thread_manager.h"
#include "browser/cef_manager.h"
#include "browser/process_messages.h"
#include "browser/runtime/runtime.h"

namespace browser {
namespace {

constexpr int64_t kStorageQuota = 20 << 20;

void PostToUi(base::Task task) { base::ThreadManager::PostTask(base::LauncherThreadId::kUi, std::move(task)); }

}  // namespace

template <typename Call>
void BrowserHandler::PostToDelegate(Call call) {
  const base::AutoLock guard(callLock_);
  if (delegate_) PostToUi(delegate_->ToWeakCallback([delegate = delegate_, call] { call(*delegate); }));
}

template <typename Operation, typename... Args>
void BrowserHandler::Report(Operation operation, const Args&... args) {
  PostToDelegate([operation, args...](HandlerDelegate& delegate) { (delegate.*operation)(args...); });
}

template <typename Result, typename Operation, typename... Args>
Result BrowserHandler::Ask(Result neutral, Operation operation, Args&... args) {
  const base::AutoLock guard(callLock_);
  return delegate_ ? (delegate_->*operation)(args...) : neutral;
}

template <typename Operation, typename... Args>
void BrowserHandler::Tell(Operation operation, const Args&... args) {
  const base::AutoLock guard(callLock_);
  if (delegate_) (delegate_->*operation)(args...);
}

void BrowserHandler::SetHandlerDelegate(HandlerDelegate* delegate) {
  const base::AutoLock call_guard(callLock_);
  const base::AutoLock state_guard(stateLock_);
  delegate_ = delegate;
  abandoned_ = !delegate;
  // The tasks were the old delegate's, and must not wait to be destroyed on a thread of the runtime.
  if (abandoned_) afterCreatedTasks_.Clear();
}

bool BrowserHandler::HasDelegate() const {
  const base::AutoLock guard(stateLock_);
  return delegate_ != nullptr;
}

CefBrowser BrowserHandler::GetBrowser() const {
  const base::AutoLock guard(stateLock_);
  return browserList_.empty() ? CefBrowser() : browserList_.back();
}

void BrowserHandler::SetViewRect(const ui::Rect& rect) {
  if (!CefCurrentlyOn(CefThreadId::kUi)) {
    CefPostTask(CefThreadId::kUi, [self = CefRefPtr(this), rect] { self->SetViewRect(rect); });
    return;
  }
  {
    const base::AutoLock guard(stateLock_);
    viewRect_ = rect;
  }
  GetBrowserHost().WasResized();
}

base::Task BrowserHandler::AddAfterCreateTask(base::Task task) {
  return afterCreatedTasks_.AddCallback(std::move(task));
}

void BrowserHandler::CloseAllBrowser() {
  if (browserList_.empty()) return;
  CefPostTask(CefThreadId::kUi, [browsers = browserList_] {
    for (const CefBrowser& browser : browsers) browser.GetHost().CloseBrowser(/*force=*/true);
  });
}

void BrowserHandler::AddBrowser(const CefBrowser& browser) {
  GetBrowserHost().WasHidden(true);
  {
    const base::AutoLock guard(stateLock_);
    browserList_.push_back(browser);
  }
  CefManager* const manager = CefManager::GetInstance();
  manager->AddBrowser();
  if (abandoned_) return browser.GetHost().CloseBrowser(/*force=*/true);

  // The view may have been laid out after the runtime asked for its size, and before there was a browser to tell.
  if (manager->IsOffScreenRendering()) browser.GetHost().WasResized();
  if (delegate_) delegate_->OnAfterCreated(browser);
  if (delegate_ && !manager->IsOffScreenRendering()) delegate_->UpdateWindowPos();
  afterCreatedTasks_.RunAndClear();
}

void BrowserHandler::RemoveBrowser(const CefBrowser& browser) {
  CefManager::GetInstance()->RemoveBrowser();
  const bool was_current = GetBrowser().IsSame(browser);
  const auto listed =
      std::ranges::find_if(browserList_, [&](const CefBrowser& entry) { return entry.IsSame(browser); });
  if (listed != browserList_.end()) {
    const base::AutoLock guard(stateLock_);
    browserList_.erase(listed);
  }
  if (was_current) {
    GetBrowserHost().WasHidden(false);
    GetBrowser().Reload();
  }
  if (delegate_) delegate_->OnBeforeClose(browser);
}

bool BrowserHandler::OnProcessMessageReceived(const CefBrowser& browser, CefProcessId source,
                                              const CefProcessMessage& message) {
  const std::wstring name = message.GetName();
  if (name == kFocusedNodeChanged) {
    focusedFieldEditable_ = message.GetBool(0);
    return true;
  }
  if (name == kCallCppFunction) {
    Tell(&HandlerDelegate::OnExecuteCppFunc, message.GetString(0), message.GetString(1), message.GetInt(2), browser);
    return true;
  }
  if (name == kExecuteCppCallback)
    Tell(&HandlerDelegate::OnExecuteCppCallbackFunc, message.GetInt(1), message.GetString(0));
  return false;
}

bool BrowserHandler::OnBeforePopup(const CefBrowser& browser, const CefFrame& frame, const std::wstring& url,
                                   const std::wstring& frame_name, const CefPopupOptions& options) {
  const CefBrowser current = GetBrowser();
  if (current && !url.empty() && Ask(true, &HandlerDelegate::OnBeforePopup, browser, frame, url, frame_name, options)) {
    current.GetMainFrame().LoadURL(url);
  }
  return true;
}

void BrowserHandler::OnAfterCreated(const CefBrowser& browser) {
  PostToUi([self = CefRefPtr(this), browser] { self->AddBrowser(browser); });
}

void BrowserHandler::OnBeforeClose(const CefBrowser& browser) {
  PostToUi([self = CefRefPtr(this), browser] { self->RemoveBrowser(browser); });
}

bool BrowserHandler::GetRootScreenRect(CefRect& rect) {
  RECT root;
  if (!::GetWindowRect(::GetAncestor(hostWindow_, GA_ROOT), &root)) return false;
  rect = {root.left, root.top, root.right - root.left, root.bottom - root.top};
  return true;
}

bool BrowserHandler::GetViewRect(CefRect& rect) {
  if (HasDelegate()) {
    const base::AutoLock guard(stateLock_);
    rect = {0, 0, viewRect_.Width(), viewRect_.Height()};
    return true;
  }
  RECT client;
  if (!::GetClientRect(hostWindow_, &client)) return false;
  rect = {0, 0, client.right, client.bottom};
  return true;
}

bool BrowserHandler::GetScreenPoint(CefPoint view, CefPoint& screen) {
  POINT point{view.x, view.y};
  if (!::IsWindow(hostWindow_) || !::ClientToScreen(hostWindow_, &point)) return false;
  screen = {point.x, point.y};
  return true;
}

void BrowserHandler::OnPopupShow(const CefBrowser& browser, bool show) {
  Report(&HandlerDelegate::OnPopupShow, browser, show);
}

void BrowserHandler::OnPopupSize(const CefBrowser& browser, const CefRect& rect) {
  Report(&HandlerDelegate::OnPopupSize, browser, rect);
}

void BrowserHandler::OnPaint(const CefBrowser& browser, CefPaintElement element, std::span<const CefRect> dirty,
                             const void* pixels, int width, int height) {
  if (!HasDelegate() || !pixels || width <= 0 || height <= 0) return;
  PaintBuffer& frames = element == CefPaintElement::kPopup ? popupFrames_ : viewFrames_;
  frames.Put(dirty, pixels, width, height);
  PostToDelegate([self = CefRefPtr(this), &frames, browser, element](HandlerDelegate& delegate) {
    // A UI thread that falls behind skips frames. A popup's frame is offered again, as it may have been taken before
    // the notice of the popup's rectangle, without which the control drops it.
    if (frames.TakeNewest() || element == CefPaintElement::kPopup) delegate.OnPaint(browser, element, frames.current());
  });
}

void BrowserHandler::OnCursorChange(HCURSOR cursor) {
  ::SetClassLongPtrW(hostWindow_, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(cursor));
  ::SetCursor(cursor);
}

void BrowserHandler::OnBeforeContextMenu(const CefBrowser& browser, const CefFrame& frame,
                                         const CefContextMenuParams& params, const CefMenuModel& model) {
  if (model.GetCount() > 0) model.Clear();
}

bool BrowserHandler::OnContextMenuCommand(const CefBrowser& browser, const CefFrame& frame,
                                          const CefContextMenuParams& params, int command_id, CefEventFlags flags) {
  return Ask(false, &HandlerDelegate::OnContextMenuCommand, browser, frame, params, command_id, flags);
}

bool BrowserHandler::OnJSDialog(const CefBrowser& browser, const std::wstring& message, bool& suppress) {
  suppress = true;
  return false;
}

bool BrowserHandler::OnFileDialog(const CefBrowser& browser, CefFileDialogMode mode, const std::wstring& title,
                                  const std::wstring& default_path, const std::vector<std::wstring>& filters,
                                  int selected_filter, const CefFileDialogCallback& callback) {
  return Ask(false, &HandlerDelegate::OnFileDialog, browser, mode, title, default_path, filters, selected_filter,
             callback);
}

void BrowserHandler::OnAddressChange(const CefBrowser& browser, const CefFrame& frame, const std::wstring& url) {
  Report(&HandlerDelegate::OnAddressChange, browser, frame, url);
}

void BrowserHandler::OnTitleChange(const CefBrowser& browser, const std::wstring& title) {
  Report(&HandlerDelegate::OnTitleChange, browser, title);
}

bool BrowserHandler::OnConsoleMessage(const CefBrowser& browser, const std::wstring& message) { return true; }

void BrowserHandler::OnLoadingStateChange(const CefBrowser& browser, bool loading, bool can_go_back,
                                          bool can_go_forward) {
  Report(&HandlerDelegate::OnLoadingStateChange, browser, loading, can_go_back, can_go_forward);
}

void BrowserHandler::OnLoadStart(const CefBrowser& browser, const CefFrame& frame) {
  Report(&HandlerDelegate::OnLoadStart, browser, frame);
}

void BrowserHandler::OnLoadEnd(const CefBrowser& browser, const CefFrame& frame, int status) {
  Report(&HandlerDelegate::OnLoadEnd, browser, frame, status);
}

void BrowserHandler::OnLoadError(const CefBrowser& browser, const CefFrame& frame, CefErrorCode code,
                                 const std::wstring& text, const std::wstring& url) {
  Report(&HandlerDelegate::OnLoadError, browser, frame, code, text, url);
}

bool BrowserHandler::OnBeforeBrowse(const CefBrowser& browser, const CefFrame& frame, const CefRequest& request,
                                    bool is_redirect) {
  return Ask(false, &HandlerDelegate::OnBeforeBrowse, browser, frame, request, is_redirect);
}

CefReturnValue BrowserHandler::OnBeforeResourceLoad(const CefBrowser& browser, const CefFrame& frame,
                                                    const CefRequest& request, const CefRequestCallback& callback) {
  return Ask(CefReturnValue::kContinue, &HandlerDelegate::OnBeforeResourceLoad, browser, frame, request, callback);
}

bool BrowserHandler::OnQuotaRequest(const CefBrowser& browser, int64_t size, const CefRequestCallback& callback) {
  callback.Continue(size <= kStorageQuota);
  return true;
}

void BrowserHandler::OnProtocolExecution(const CefBrowser& browser, const std::wstring& url, bool& allow) {
  Tell(&HandlerDelegate::OnProtocolExecution, browser, url, std::ref(allow));
}

void BrowserHandler::OnRenderProcessTerminated(const CefBrowser& browser, CefTerminationStatus status) {
  Report(&HandlerDelegate::OnRenderProcessTerminated, browser, status);
}

void BrowserHandler::OnBeforeDownload(const CefBrowser& browser, const CefDownloadItem& item,
                                      const std::wstring& suggested_name, const CefBeforeDownloadCallback& callback) {
  Tell(&HandlerDelegate::OnBeforeDownload, browser, item, suggested_name, callback);
}

void BrowserHandler::OnDownloadUpdated(const CefBrowser& browser, const CefDownloadItem& item,
                                       const CefDownloadItemCallback& callback) {
  Tell(&HandlerDelegate::OnDownloadUpdated, browser, item, callback);
}

}  // namespace browser
