// The window of a game that has stopped taking messages.
#pragma once

#include <windows.h>

#include <atomic>
#include <future>
#include <thread>

#include "base/scoped_handle.h"

namespace test {

class HungGameWindow {
 public:
  HungGameWindow() { created_.get_future().wait(); }
  ~HungGameWindow() { ::SetEvent(released_.get()); }

  // Somebody has sent it a message, and will never have an answer.
  bool WasAddressed() const { return addressed_; }

 private:
  void Hang() {
    const HWND window = ::CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ::SetPropW(window, L"_QVN_GAME_CN", window);
    created_.set_value();
    const HANDLE released = released_.get();
    addressed_ = ::MsgWaitForMultipleObjects(1, &released, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1;
    ::WaitForSingleObject(released, INFINITE);
  }

  const base::ScopedHandle released_{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  std::promise<void> created_;
  std::atomic<bool> addressed_ = false;
  // The window ends with its thread.
  std::jthread thread_{[this] { Hang(); }};
};

}  // namespace test
