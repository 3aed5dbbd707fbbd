// A browser of the stand-in, as its browser process sees it. It is its own host.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "support/browser_runtime/browser_process.h"
#include "support/browser_runtime/runtime_log.h"

namespace test::runtime {

class HostBrowser : public Browser {
 public:
  HostBrowser(int id, const CefWindowInfo& window, flat::Client client);

  // ---- Any thread.

  bool Send(Packet packet) override;
  void Load(int frame, const std::wstring& url) override;
  HWND GetWindow() const { return window_; }
  // With a reference for the caller; null once closed.
  void* GetClient();
  // Runs `task` on the UI thread, if the browser is still open by then.
  bool Post(std::function<void(HostBrowser&)> task);

  // ---- UI thread only.

  void Open();
  void Close();
  void ShowDevTools(const CefRefPtr<HostBrowser>& tools) { devTools_ = tools; }
  void CloseDevTools();
  void SetHidden(bool hidden);
  void PaintView();
  void OnPacket(const Packet& packet);

  // Calls one of the client's callbacks that take the browser first.
  template <typename Callback, typename... Args>
  auto Notify(Callback flat::ClientCallbacks::*callback, Args... args) {
    return client_->Call(callback, this, args...);
  }

 private:
  void Navigate(int frame, const std::wstring& url);
  void FinishLoad(int frame, int status);

  // In page_events.cpp.
  void RaisePageEvent(const Packet& event);
  void ShowPopup(const CefRect& rect);
  void LogGeometry();
  void Stream();

  const CefWindowInfo info_;
  const std::wstring name_;
  base::Lock clientLock_;
  std::optional<Held<flat::ClientCallbacks>> client_;
  std::atomic<HWND> window_ = nullptr;
  CefRefPtr<HostBrowser> devTools_;
  bool hidden_ = false;
  uint32_t color_ = kPageColor;
};

}  // namespace test::runtime
