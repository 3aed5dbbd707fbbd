// The interfaces through which the runtime calls the launcher. An event that is not listed keeps the runtime's default.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "browser/runtime/objects.h"
#include "browser/runtime/ref_counted.h"
#include "browser/runtime/types.h"

namespace browser {

// The native functions of a script extension.
class CefV8Handler : public CefBase {
 public:
  // A call that succeeds yields `undefined` in the page.
  virtual bool Execute(const std::wstring& name, const std::vector<CefV8Value>& arguments, std::wstring& exception) = 0;
};

// One for each process.
class CefApp : public CefBase {
 public:
  // In every process. The browser process has an empty type.
  virtual void OnBeforeCommandLineProcessing(const std::wstring& process_type, const CefCommandLine& command_line) = 0;
  virtual void OnRegisterCustomSchemes() = 0;

  // In the browser process.
  virtual void OnContextInitialized() = 0;

  // In a renderer process.
  virtual void OnWebKitInitialized() = 0;
  virtual void OnBrowserCreated(const CefBrowser& browser) = 0;
  virtual void OnContextReleased(const CefBrowser& browser, const CefFrame& frame, const CefV8Context& context) = 0;
  virtual void OnFocusedNodeChanged(const CefBrowser& browser, const CefFrame& frame, const CefDOMNode& node) = 0;
  virtual bool OnProcessMessageReceived(const CefBrowser& browser, CefProcessId source,
                                        const CefProcessMessage& message) = 0;
};

// Hears of the browsers that were created with it, on the runtime's threads.
class CefClient : public CefBase {
 public:
  virtual bool OnProcessMessageReceived(const CefBrowser& browser, CefProcessId source,
                                        const CefProcessMessage& message) = 0;

  // Life span. True from OnBeforePopup keeps the popup browser from being created.
  virtual bool OnBeforePopup(const CefBrowser& browser, const CefFrame& frame, const std::wstring& url,
                             const std::wstring& frame_name, const CefPopupOptions& options) = 0;
  virtual void OnAfterCreated(const CefBrowser& browser) = 0;
  virtual void OnBeforeClose(const CefBrowser& browser) = 0;

  // Rendering without a window. The pixels have 32 bits, run top-down, and are gone after the call.
  virtual bool GetRootScreenRect(CefRect& rect) = 0;
  virtual bool GetViewRect(CefRect& rect) = 0;
  virtual bool GetScreenPoint(CefPoint view, CefPoint& screen) = 0;
  virtual void OnPopupShow(const CefBrowser& browser, bool show) = 0;
  virtual void OnPopupSize(const CefBrowser& browser, const CefRect& rect) = 0;
  virtual void OnPaint(const CefBrowser& browser, CefPaintElement element, std::span<const CefRect> dirty,
                       const void* pixels, int width, int height) = 0;
  virtual void OnCursorChange(HCURSOR cursor) = 0;

  // Menus and dialogs.
  virtual void OnBeforeContextMenu(const CefBrowser& browser, const CefFrame& frame, const CefContextMenuParams& params,
                                   const CefMenuModel& model) = 0;
  virtual bool OnContextMenuCommand(const CefBrowser& browser, const CefFrame& frame,
                                    const CefContextMenuParams& params, int command_id, CefEventFlags flags) = 0;
  virtual bool OnJSDialog(const CefBrowser& browser, const std::wstring& message, bool& suppress) = 0;
  virtual bool OnFileDialog(const CefBrowser& browser, CefFileDialogMode mode, const std::wstring& title,
                            const std::wstring& default_path, const std::vector<std::wstring>& filters,
                            int selected_filter, const CefFileDialogCallback& callback) = 0;

  // Display.
  virtual void OnAddressChange(const CefBrowser& browser, const CefFrame& frame, const std::wstring& url) = 0;
  virtual void OnTitleChange(const CefBrowser& browser, const std::wstring& title) = 0;
  virtual bool OnConsoleMessage(const CefBrowser& browser, const std::wstring& message) = 0;

  // Loading.
  virtual void OnLoadingStateChange(const CefBrowser& browser, bool loading, bool can_go_back, bool can_go_forward) = 0;
  virtual void OnLoadStart(const CefBrowser& browser, const CefFrame& frame) = 0;
  virtual void OnLoadEnd(const CefBrowser& browser, const CefFrame& frame, int status) = 0;
  virtual void OnLoadError(const CefBrowser& browser, const CefFrame& frame, CefErrorCode code,
                           const std::wstring& text, const std::wstring& url) = 0;

  // Requests. True from OnBeforeBrowse cancels the navigation.
  virtual bool OnBeforeBrowse(const CefBrowser& browser, const CefFrame& frame, const CefRequest& request,
                              bool is_redirect) = 0;
  virtual CefReturnValue OnBeforeResourceLoad(const CefBrowser& browser, const CefFrame& frame,
                                              const CefRequest& request, const CefRequestCallback& callback) = 0;
  virtual bool OnQuotaRequest(const CefBrowser& browser, int64_t size, const CefRequestCallback& callback) = 0;
  virtual void OnProtocolExecution(const CefBrowser& browser, const std::wstring& url, bool& allow) = 0;
  virtual void OnRenderProcessTerminated(const CefBrowser& browser, CefTerminationStatus status) = 0;

  // Downloads.
  virtual void OnBeforeDownload(const CefBrowser& browser, const CefDownloadItem& item,
                                const std::wstring& suggested_name, const CefBeforeDownloadCallback& callback) = 0;
  virtual void OnDownloadUpdated(const CefBrowser& browser, const CefDownloadItem& item,
                                 const CefDownloadItemCallback& callback) = 0;
};

}  // namespace browser
