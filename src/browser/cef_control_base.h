// What the off-screen and the windowed browser control share.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/thread_manager.h"
#include "browser/browser_handler.h"
#include "browser/event_callback.h"
#include "browser/js_bridge.h"
#include "ui/core/control.h"

namespace browser {

// Asks for its browser when it is put into a window, and needs a running runtime from then on.
class CefControlBase : public ui::Control, public BrowserHandler::HandlerDelegate {
 public:
  using TitleChangeEvent = EventCallback<void(const std::wstring& title)>;
  using UrlChangeEvent = EventCallback<void(const std::wstring& url)>;
  using MainUrlChangeEvent = EventCallback<void(const std::wstring& previous, const std::wstring& url)>;
  using LoadingStateChangeEvent = EventCallback<void(bool loading, bool can_go_back, bool can_go_forward)>;
  using LoadStartEvent = EventCallback<void()>;
  using LoadEndEvent = EventCallback<void(int status)>;
  using LoadErrorEvent = EventCallback<void(CefErrorCode code, const std::wstring& text, const std::wstring& url)>;
  using AfterCreatedEvent = EventCallback<void(const CefBrowser&)>;
  using BeforeCloseEvent = EventCallback<void(const CefBrowser&)>;
  using DevToolsVisibilityEvent = EventCallback<void(bool visible)>;
  using BeforeContextMenuEvent = EventCallback<void(const CefContextMenuParams&, const CefMenuModel&)>;
  using ContextMenuCommandEvent = EventCallback<bool(const CefContextMenuParams&, int command_id, CefEventFlags)>;
  using BeforeResourceLoadEvent = EventCallback<CefReturnValue(const CefRequest&, bool is_redirect)>;
  using BeforePopupEvent = EventCallback<bool(const std::wstring& url)>;
  using BeforeBrowseEvent =
      EventCallback<bool(const CefBrowser&, const CefFrame&, const CefRequest&, bool is_redirect)>;
  using ProtocolExecutionEvent = EventCallback<void(const CefBrowser&, const std::wstring& url, bool& allow)>;
  using BeforeDownloadEvent = EventCallback<void(const CefBrowser&, const CefDownloadItem&,
                                                 const std::wstring& suggested_name, const CefBeforeDownloadCallback&)>;
  using DownloadUpdatedEvent =
      EventCallback<void(const CefBrowser&, const CefDownloadItem&, const CefDownloadItemCallback&)>;
  using FileDialogEvent =
      EventCallback<bool(CefFileDialogMode, const std::wstring& title, const std::wstring& default_path,
                         const std::vector<std::wstring>& filters, int selected_filter, const CefFileDialogCallback&)>;

  // Has to run while the control is in a window for a browser to be asked for. The browser arrives
  // later, so GetBrowser may still be null on return.
  void Init() override;

  // Waits for the browser if that is still being created. Before Init the address is dropped.
  void LoadURL(const std::wstring& url);
  // Both are null until they exist.
  CefBrowser GetBrowser() const { return handler_ ? handler_->GetBrowser() : CefBrowser(); }
  // The control keeps ownership, so the pointer must not be used after the control is gone.
  CefJSBridge* GetBridge() const { return bridge_.get(); }

  // Init calls RecreateBrowser directly, so overriding this method does not change how the first
  // browser is made.
  virtual void InitBrowser() { RecreateBrowser(); }
  // Asks for a browser unless there is one.
  virtual void RecreateBrowser() = 0;

  // Shows the tools as soon as the browsers that it takes exist. Always true.
  virtual bool AttachDevTools(ui::Control* view) = 0;
  // Closes the tools and reports false to the visibility handler. Does nothing when no tools are
  // attached or there is no browser.
  virtual void DetachDevTools();
  // Tells what ShowDevTools and DetachDevTools last recorded; a request that still waits for a
  // browser counts as not attached.
  virtual bool IsDevToolsAttached() const { return devToolsAttached_; }

  // ---- Handlers that run on the UI thread.

  void SetTitleChangeHandler(TitleChangeEvent::Function handler) { titleChange_.Set(std::move(handler)); }
  // Of any frame.
  void SetUrlChangeHandler(UrlChangeEvent::Function handler) { urlChange_.Set(std::move(handler)); }
  // Of the main frame, unless only the part after "#" has changed.
  void SetMainUrlChangeHandler(MainUrlChangeEvent::Function handler) { mainUrlChange_.Set(std::move(handler)); }
  // Gets the loading state together with whether the page can go back and forward, so buttons can
  // be updated from one call.
  void SetLoadingStateChangeHandler(LoadingStateChangeEvent::Function handler) {
    loadingStateChange_.Set(std::move(handler));
  }
  // Load start, end and error are passed on for subframes too, and the handler is not told which
  // frame it was. One page may therefore cause several calls.
  void SetLoadStartHandler(LoadStartEvent::Function handler) { loadStart_.Set(std::move(handler)); }
  void SetLoadEndHandler(LoadEndEvent::Function handler) { loadEnd_.Set(std::move(handler)); }
  void SetLoadErrorHandler(LoadErrorEvent::Function handler) { loadError_.Set(std::move(handler)); }
  // Gets the browser that has been created, which may be a later one than the first if
  // RecreateBrowser has asked again.
  void SetAfterCreatedHandler(AfterCreatedEvent::Function handler) { afterCreated_.Set(std::move(handler)); }
  void SetBeforeCloseHandler(BeforeCloseEvent::Function handler) { beforeClose_.Set(std::move(handler)); }
  // Called with true when the tools are shown and with false when DetachDevTools closes them, both
  // times directly from within those methods.
  void SetDevToolsVisibilityHandler(DevToolsVisibilityEvent::Function handler) {
    devToolsVisibility_.Set(std::move(handler));
  }

  // ---- Handlers that run on the runtime's thread. The control's destruction waits for them, so they must not wait
  // for the UI thread.

  void SetBeforeContextMenuHandler(BeforeContextMenuEvent::Function handler) {
    beforeContextMenu_.Set(std::move(handler));
  }
  // The handler's result is returned to the runtime, where true means that the command has been
  // dealt with.
  void SetContextMenuCommandHandler(ContextMenuCommandEvent::Function handler) {
    contextMenuCommand_.Set(std::move(handler));
  }
  // Decides by its return value alone; the request's callback is not handed over. Without a
  // handler the load continues. `is_redirect` is always false here, so redirects have to be told
  // apart in the handler for navigations.
  void SetBeforeResourceLoadHandler(BeforeResourceLoadEvent::Function handler) {
    beforeResourceLoad_.Set(std::move(handler));
  }
  // True loads the address into this view. No popup browser is ever opened.
  void SetBeforePopupHandler(BeforePopupEvent::Function handler) { beforePopup_.Set(std::move(handler)); }
  // True cancels the navigation.
  void SetBeforeBrowseHandler(BeforeBrowseEvent::Function handler) { beforeBrowse_.Set(std::move(handler)); }
  // `allow` is passed by reference from the runtime's call, so the handler answers by writing to
  // it before it returns.
  void SetProtocolExecutionHandler(ProtocolExecutionEvent::Function handler) {
    protocolExecution_.Set(std::move(handler));
  }
  // The handler gets the runtime's callback itself and answers through that, as there is no return
  // value.
  void SetBeforeDownloadHandler(BeforeDownloadEvent::Function handler) { beforeDownload_.Set(std::move(handler)); }
  void SetDownloadUpdatedHandler(DownloadUpdatedEvent::Function handler) { downloadUpdated_.Set(std::move(handler)); }
  // All arguments but the browser are passed on, and the result goes back to the caller unchanged.
  void SetFileDialogHandler(FileDialogEvent::Function handler) { fileDialog_.Set(std::move(handler)); }

 protected:
  // Null before Init.
  const CefRefPtr<BrowserHandler>& handler() const { return handler_; }
  // Looks the browser up on each call. When a newer browser has arrived, the host is that one's,
  // so do not keep the result across a recreation.
  CefBrowserHost GetBrowserHost() const { return GetBrowser().GetHost(); }
  // Null while the control is in no window. It is read from the window each time and not stored.
  HWND GetHostWindow() const;
  // Does nothing before Init or when there is a browser already. Derived classes call it from
  // RecreateBrowser with the window settings that suit them.
  void CreateBrowser(const CefWindowInfo& window);
  // Every derived destructor calls it: until then the runtime's thread may be inside this object.
  void DetachHandler();

  // Needs a browser of its own to inspect. `client` receives the tools' browser: CefControl passes
  // the handler of the other control, which then paints the tools.
  void ShowDevTools(const CefWindowInfo& window, CefClient& client);
  // Calls AttachDevTools again once `awaited` has its next browser.
  void RetryDevTools(const CefControlBase& awaited, ui::Control* view);

  // This and the next two do nothing here; CefControl, which paints the frames itself, overrides
  // them.
  void OnPaint(const CefBrowser& browser, CefPaintElement element, const PaintBuffer::Frame& frame) override {}
  void OnPopupShow(const CefBrowser& browser, bool show) override {}
  void OnPopupSize(const CefBrowser& browser, const CefRect& rect) override {}
  void UpdateWindowPos() override;
  void OnAfterCreated(const CefBrowser& browser) override;
  void OnBeforeClose(const CefBrowser& browser) override;
  // May destroy the control by way of the handlers it calls, so an override must not touch members
  // afterwards without checking.
  void OnAddressChange(const CefBrowser& browser, const CefFrame& frame, const std::wstring& url) override;
  void OnTitleChange(const CefBrowser& browser, const std::wstring& title) override;
  void OnLoadingStateChange(const CefBrowser& browser, bool loading, bool can_go_back, bool can_go_forward) override;
  void OnLoadStart(const CefBrowser& browser, const CefFrame& frame) override;
  void OnLoadEnd(const CefBrowser& browser, const CefFrame& frame, int status) override;
  void OnLoadError(const CefBrowser& browser, const CefFrame& frame, CefErrorCode code, const std::wstring& text,
                   const std::wstring& url) override;
  void OnRenderProcessTerminated(const CefBrowser& browser, CefTerminationStatus status) override {}
  // From here to OnFileDialog, calls come in on the runtime's thread, except as noted for a
  // handler. An override must not wait for the UI thread, because DetachHandler waits there for
  // the call to end.
  void OnBeforeContextMenu(const CefBrowser& browser, const CefFrame& frame, const CefContextMenuParams& params,
                           const CefMenuModel& model) override;
  bool OnContextMenuCommand(const CefBrowser& browser, const CefFrame& frame, const CefContextMenuParams& params,
                            int command_id, CefEventFlags flags) override;
  // An empty address is refused without asking the handler.
  bool OnBeforePopup(const CefBrowser& browser, const CefFrame& frame, const std::wstring& url,
                     const std::wstring& frame_name, const CefPopupOptions& options) override;
  bool OnBeforeBrowse(const CefBrowser& browser, const CefFrame& frame, const CefRequest& request,
                      bool is_redirect) override;
  void OnProtocolExecution(const CefBrowser& browser, const std::wstring& url, bool& allow) override;
  CefReturnValue OnBeforeResourceLoad(const CefBrowser& browser, const CefFrame& frame, const CefRequest& request,
                                      const CefRequestCallback& callback) override;
  void OnBeforeDownload(const CefBrowser& browser, const CefDownloadItem& item, const std::wstring& suggested_name,
                        const CefBeforeDownloadCallback& callback) override;
  void OnDownloadUpdated(const CefBrowser& browser, const CefDownloadItem& item,
                         const CefDownloadItemCallback& callback) override;
  bool OnFileDialog(const CefBrowser& browser, CefFileDialogMode mode, const std::wstring& title,
                    const std::wstring& default_path, const std::vector<std::wstring>& filters, int selected_filter,
                    const CefFileDialogCallback& callback) override;
  // False when there is no bridge. Otherwise it records the current thread before running the
  // function, so that OnExecuteCppCallbackFunc knows where to deliver.
  bool OnExecuteCppFunc(const std::wstring& name, const std::wstring& parameters, int script_callback_id,
                        const CefBrowser& browser) override;
  // May return before the result has been delivered, since that is posted once a page call has set
  // the thread.
  void OnExecuteCppCallbackFunc(int app_callback_id, const std::wstring& result) override;

 private:
  // Counted by reference and shared with the runtime, so it can outlive this control. That is why
  // its delegate pointer is cleared by DetachHandler instead of relying on its destruction.
  CefRefPtr<BrowserHandler> handler_;
  // Set in Init and not replaced afterwards. Shared, because a posted result keeps the bridge for
  // the time it runs.
  std::shared_ptr<CefJSBridge> bridge_;
  // The main frame's address from the latest report, with its fragment; empty until the first one.
  // Comparing against it decides whether mainUrlChange_ is called.
  std::wstring lastMainUrl_;
  bool devToolsAttached_ = false;
  // Where the page's last call arrived. Only the delivering thread uses it.
  base::LauncherThreadId scriptCallThread_ = base::LauncherThreadId::kNone;

  // The members down to devToolsVisibility_ are called on the UI thread.
  TitleChangeEvent titleChange_;
  UrlChangeEvent urlChange_;
  MainUrlChangeEvent mainUrlChange_;
  LoadingStateChangeEvent loadingStateChange_;
  LoadStartEvent loadStart_;
  LoadEndEvent loadEnd_;
  LoadErrorEvent loadError_;
  AfterCreatedEvent afterCreated_;
  BeforeCloseEvent beforeClose_;
  DevToolsVisibilityEvent devToolsVisibility_;
  // The members from here on are called on the runtime's thread. They are destroyed after the
  // derived destructor has run, which is why that one has to detach the handler.
  BeforeContextMenuEvent beforeContextMenu_;
  ContextMenuCommandEvent contextMenuCommand_;
  BeforeResourceLoadEvent beforeResourceLoad_;
  BeforePopupEvent beforePopup_;
  BeforeBrowseEvent beforeBrowse_;
  ProtocolExecutionEvent protocolExecution_;
  BeforeDownloadEvent beforeDownload_;
  DownloadUpdatedEvent downloadUpdated_;
  FileDialogEvent fileDialog_;
};

}  // namespace browser
