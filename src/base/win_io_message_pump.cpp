// The pump that waits on an I/O completion port.
#include "base/win_io_message_pump.h"

#include <memory>

namespace base {
namespace {

constexpr DWORD kConcurrentThreads = 1;

// Every other completion key is the address of a handler.
constexpr ULONG_PTR kWakeUpKey = 0;

}  // namespace

WinIOMessagePump::WinIOMessagePump(LoopClock& clock)
    : WinMessagePump(clock), port_(::CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, kConcurrentThreads)) {}

bool WinIOMessagePump::RegisterIOHandler(HANDLE file, IOHandler& handler) {
  const auto key = reinterpret_cast<ULONG_PTR>(&handler);
  return ::CreateIoCompletionPort(file, port_.get(), key, kConcurrentThreads) != nullptr;
}

bool WinIOMessagePump::WaitForIOCompletion(DWORD timeout_ms) {
  DWORD bytes = 0;
  ULONG_PTR key = 0;
  OVERLAPPED* overlapped = nullptr;
  DWORD error = ERROR_SUCCESS;
  if (!::GetQueuedCompletionStatus(port_.get(), &bytes, &key, &overlapped, timeout_ms)) {
    if (!overlapped) return false;
    error = ::GetLastError();
    bytes = 0;
  }

  auto* context = static_cast<IOContext*>(overlapped);
  if (key == kWakeUpKey) {
    OnWakeUpTaken();
  } else if (context->handler) {
    reinterpret_cast<IOHandler*>(key)->OnIOCompleted(context, bytes, error);
  } else {
    const std::unique_ptr<IOContext> abandoned(context);
  }
  return true;
}

bool WinIOMessagePump::PostWakeUp() { return ::PostQueuedCompletionStatus(port_.get(), 0, kWakeUpKey, nullptr); }

bool WinIOMessagePump::ProcessNextEvent(bool) { return WaitForIOCompletion(0); }

void WinIOMessagePump::WaitForWork(DWORD timeout_ms) { WaitForIOCompletion(timeout_ms); }

}  // namespace base
