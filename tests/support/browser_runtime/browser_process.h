// The stand-in's browser process: its UI thread, its log and its renderer.
#pragma once

#include <windows.h>

#include <atomic>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "base/lock.h"
#include "base/scoped_handle.h"
#include "base/string_util.h"
#include "base/task.h"
#include "support/browser_runtime/objects.h"

namespace test::runtime {

class HostBrowser;

// May be started again after Stop.
class BrowserProcess {
 public:
  static BrowserProcess& Get();

  void OpenLog(const std::wstring& path);
  void WriteLog(const std::wstring& line);

  void Start(const std::wstring& helper_path, flat::App app);
  // Closes the browsers that are left, ends the renderer, and logs how many objects are still alive.
  void Stop();

  bool IsOnUiThread() const { return ::GetCurrentThreadId() == uiThreadId_; }
  // False once the UI thread has ended.
  bool Post(base::Task task);
  CefRefPtr<HostBrowser> CreateBrowser(const CefWindowInfo& window, flat::Client client);

  // UI thread only. The first packet starts the renderer.
  void SendToRenderer(const Packet& packet);
  void Forget(int browser_id);

 private:
  BrowserProcess();
  ~BrowserProcess();

  void RunUiThread();
  void StartRenderer();
  void StopRenderer();
  void OnPacket(const Packet& packet);
  void OnRendererGone();

  base::Lock lock_;
  base::ScopedHandle log_;
  std::deque<base::Task> tasks_;
  bool accepting_ = false;
  base::ScopedHandle wakeUp_;
  base::ScopedHandle uiThreadEnded_;
  std::thread uiThread_;
  std::atomic<DWORD> uiThreadId_ = 0;
  std::atomic<int> lastBrowserId_ = 0;

  std::optional<Held<flat::AppCallbacks>> app_;
  std::map<int, CefRefPtr<HostBrowser>> browsers_;
  bool stopping_ = false;
  std::wstring helperPath_;
  base::ScopedHandle renderer_;
  base::ScopedHandle toRenderer_;
  std::thread reader_;
};

template <typename... Args>
void Log(const wchar_t* format, Args... args) {
  BrowserProcess::Get().WriteLog(base::StringPrintf(format, args...));
}

}  // namespace test::runtime
