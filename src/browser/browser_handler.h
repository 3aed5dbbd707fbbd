// The runtime's client for the browsers of one control.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/lock.h"
#include "base/task.h"
#include "browser/callback_list.h"
#include "browser/handler_delegate.h"
#include "browser/paint_buffer.h"
#include "browser/runtime/handlers.h"
#include "ui/resources/geometry.h"

namespace browser {

// Suppresses menus and dialogs, answers for the view's geometry, and reports the rest to its delegate. Of several
// browsers only the newest is shown.
class BrowserHandler : public CefClient {
 public:
  using HandlerDelegate = browser::HandlerDelegate;

  // ---- For the control, on the UI thread.

  void SetHostWindow(HWND window) { hostWindow_ = window; }
  // Waits for a call into the old delegate to end. Once the delegate has been taken away, a browser that is still
  // being created is closed when it arrives.
  void SetHandlerDelegate(HandlerDelegate* delegate);
  // The current browser; null when there is none.
  CefBrowser GetBrowser() const;
  CefBrowserHost GetBrowserHost() const { return GetBrowser().GetHost(); }
  // Takes effect on the runtime's thread.
  void SetViewRect(const ui::Rect& rect);
  // `task` runs once, after the next browser has been created. The result takes it out again.
  base::Task AddAfterCreateTask(base::Task task);
  void CloseAllBrowser();
  bool IsFocusedFieldEditable() const { return focusedFieldEditable_; }

  // ---- For the runtime.

  bool OnProcessMessageReceived(const CefBrowser& browser, CefProcessId source,
                                const CefProcessMessage& message) override;
  bool OnBeforePopup(const CefBrowser& browser, const CefFrame& frame, const std::wstring& url,
                     const std::wstring& frame_name, const CefPopupOptions& options) override;
  void OnAfterCreated(const CefBrowser& browser) override;
  void OnBeforeClose(const CefBrowser& browser) override;
  bool GetRootScreenRect(CefRect& rect) override;
  bool GetViewRect(CefRect& rect) override;
  bool GetScreenPoint(CefPoint view, CefPoint& screen) override;
  void OnPopupShow(const CefBrowser& browser, bool show) override;
  void OnPopupSize(const CefBrowser& browser, const CefRect& rect) override;
  void OnPaint(const CefBrowser& browser, CefPaintElement element, std::span<const CefRect> dirty, const void* pixels,
               int width, int height) override;
  void OnCursorChange(HCURSOR cursor) override;
  void OnBeforeContextMenu(const CefBrowser& browser, const CefFrame& frame, const CefContextMenuParams& params,
                           const CefMenuModel& model) override;
  bool OnContextMenuCommand(const CefBrowser& browser, const CefFrame& frame, const CefContextMenuParams& params,
                            int command_id, CefEventFlags flags) override;
  bool OnJSDialog(const CefBrowser& browser, const std::wstring& message, bool& suppress) override;
  bool OnFileDialog(const CefBrowser& browser, CefFileDialogMode mode, const std::wstring& title,
                    const std::wstring& default_path, const std::vector<std::wstring>& filters, int selected_filter,
                    const CefFileDialogCallback& callback) override;
  void OnAddressChange(const CefBrowser& browser, const CefFrame& frame, const std::wstring& url) override;
  void OnTitleChange(const CefBrowser& browser, const std::wstring& title) override;
  bool OnConsoleMessage(const CefBrowser& browser, const std::wstring& message) override;
  void OnLoadingStateChange(const CefBrowser& browser, bool loading, bool can_go_back, bool can_go_forward) override;
  void OnLoadStart(const CefBrowser& browser, const CefFrame& frame) override;
  void OnLoadEnd(const CefBrowser& browser, const CefFrame& frame, int status) override;
  void OnLoadError(const CefBrowser& browser, const CefFrame& frame, CefErrorCode code, const std::wstring& text,
                   const std::wstring& url) override;
  bool OnBeforeBrowse(const CefBrowser& browser, const CefFrame& frame, const CefRequest& request,
                      bool is_redirect) override;
  CefReturnValue OnBeforeResourceLoad(const CefBrowser& browser, const CefFrame& frame, const CefRequest& request,
                                      const CefRequestCallback& callback) override;
  bool OnQuotaRequest(const CefBrowser& browser, int64_t size, const CefRequestCallback& callback) override;
  void OnProtocolExecution(const CefBrowser& browser, const std::wstring& url, bool& allow) override;
  void OnRenderProcessTerminated(const CefBrowser& browser, CefTerminationStatus status) override;
  void OnBeforeDownload(const CefBrowser& browser, const CefDownloadItem& item, const std::wstring& suggested_name,
                        const CefBeforeDownloadCallback& callback) override;
  void OnDownloadUpdated(const CefBrowser& browser, const CefDownloadItem& item,
                         const CefDownloadItemCallback& callback) override;

 private:
  bool HasDelegate() const;
  // Runs `call` with the delegate on the UI thread, unless the delegate is gone by then.
  template <typename Call>
  void PostToDelegate(Call call);
  template <typename Operation, typename... Args>
  void Report(Operation operation, const Args&... args);
  // Calls the delegate now. Without one the answer is `neutral`.
  template <typename Result, typename Operation, typename... Args>
  Result Ask(Result neutral, Operation operation, Args&... args);
  template <typename Operation, typename... Args>
  void Tell(Operation operation, const Args&... args);

  void AddBrowser(const CefBrowser& browser);
  void RemoveBrowser(const CefBrowser& browser);

  // Held during each call into the delegate on a thread of the runtime, and taken before `stateLock_`.
  base::Lock callLock_;
  // Never held while calling out. Only the UI thread writes the next two, so it reads them without a lock.
  mutable base::Lock stateLock_;
  HandlerDelegate* delegate_ = nullptr;  // Written under both locks.
  std::vector<CefBrowser> browserList_;  // Oldest first; the last one is the current browser.
  ui::Rect viewRect_;

  std::atomic<HWND> hostWindow_ = nullptr;
  std::atomic<bool> focusedFieldEditable_ = false;
  PaintBuffer viewFrames_;
  PaintBuffer popupFrames_;

  // UI thread only.
  bool abandoned_ = false;
  UnregistedCallbackList<base::Task> afterCreatedTasks_;
};

}  // namespace browser
