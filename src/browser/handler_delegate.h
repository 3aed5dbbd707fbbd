// What a browser's handler reports to its control.
#pragma once

#include <string>
#include <vector>

#include "base/weak_callback.h"
#include "browser/paint_buffer.h"
#include "browser/runtime/objects.h"

namespace browser {

class HandlerDelegate : public virtual base::SupportWeakCallback {
 public:
  // ---- On the UI thread, and only while the delegate lives.

  virtual void OnPaint(const CefBrowser& browser, CefPaintElement element, const PaintBuffer::Frame& frame) = 0;
  virtual void OnPopupShow(const CefBrowser& browser, bool show) = 0;
  virtual void OnPopupSize(const CefBrowser& browser, const CefRect& rect) = 0;
  virtual void UpdateWindowPos() = 0;
  virtual void OnAfterCreated(const CefBrowser& browser) = 0;
  virtual void OnBeforeClose(const CefBrowser& browser) = 0;
  virtual void OnAddressChange(const CefBrowser& browser, const CefFrame& frame, const std::wstring& url) = 0;
  virtual void OnTitleChange(const CefBrowser& browser, const std::wstring& title) = 0;
  virtual void OnLoadingStateChange(const CefBrowser& browser, bool loading, bool can_go_back, bool can_go_forward) = 0;
  virtual void OnLoadStart(const CefBrowser& browser, const CefFrame& frame) = 0;
  virtual void OnLoadEnd(const CefBrowser& browser, const CefFrame& frame, int status) = 0;
  virtual void OnLoadError(const CefBrowser& browser, const CefFrame& frame, CefErrorCode code,
                           const std::wstring& text, const std::wstring& url) = 0;
  virtual void OnRenderProcessTerminated(const CefBrowser& browser, CefTerminationStatus status) = 0;

  // ---- On the runtime's thread, which waits for the answer. These must never wait for the UI thread.

  // Not called at present: no menu is ever shown.
  virtual void OnBeforeContextMenu(const CefBrowser& browser, const CefFrame& frame, const CefContextMenuParams& params,
                                   const CefMenuModel& model) = 0;
  virtual bool OnContextMenuCommand(const CefBrowser& browser, const CefFrame& frame,
                                    const CefContextMenuParams& params, int command_id, CefEventFlags flags) = 0;
  // True loads the address into this view.
  virtual bool OnBeforePopup(const CefBrowser& browser, const CefFrame& frame, const std::wstring& url,
                             const std::wstring& frame_name, const CefPopupOptions& options) = 0;
  // True cancels the navigation.
  virtual bool OnBeforeBrowse(const CefBrowser& browser, const CefFrame& frame, const CefRequest& request,
                              bool is_redirect) = 0;
  virtual void OnProtocolExecution(const CefBrowser& browser, const std::wstring& url, bool& allow) = 0;
  virtual CefReturnValue OnBeforeResourceLoad(const CefBrowser& browser, const CefFrame& frame,
                                              const CefRequest& request, const CefRequestCallback& callback) = 0;
  virtual void OnBeforeDownload(const CefBrowser& browser, const CefDownloadItem& item,
                                const std::wstring& suggested_name, const CefBeforeDownloadCallback& callback) = 0;
  virtual void OnDownloadUpdated(const CefBrowser& browser, const CefDownloadItem& item,
                                 const CefDownloadItemCallback& callback) = 0;
  virtual bool OnFileDialog(const CefBrowser& browser, CefFileDialogMode mode, const std::wstring& title,
                            const std::wstring& default_path, const std::vector<std::wstring>& filters,
                            int selected_filter, const CefFileDialogCallback& callback) = 0;
  virtual bool OnExecuteCppFunc(const std::wstring& name, const std::wstring& parameters, int script_callback_id,
                                const CefBrowser& browser) = 0;
  virtual void OnExecuteCppCallbackFunc(int app_callback_id, const std::wstring& result) = 0;
};

}  // namespace browser
