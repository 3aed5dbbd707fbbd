// Shows a dialog that blocks its thread on a thread of its own, so that the UI keeps running.
#include "windows/dialogs/async_modal_runner.h"

#include <utility>

namespace {

base::ScopedHandle MakeEvent() { return base::ScopedHandle(::CreateEventW(nullptr, TRUE, FALSE, nullptr)); }

// Gives the thread a message queue if it has none, and answers what other threads have sent to its windows.
void ServeSentMessages() {
  MSG message;
  ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

}  // namespace

AsyncModalRunner::AsyncModalRunner(Delegate& delegate, std::unique_ptr<ModalWndBase> dialog)
    : delegate_(delegate), dialog_(std::move(dialog)), startedEvent_(MakeEvent()), closedEvent_(MakeEvent()) {}

AsyncModalRunner::~AsyncModalRunner() {
  PostQuit();
  if (running_) WaitForDialog();
  Join();
}

bool AsyncModalRunner::Start() {
  running_ = startedEvent_ && closedEvent_ && Create() &&
             ::WaitForSingleObject(startedEvent_.get(), INFINITE) == WAIT_OBJECT_0;
  return running_;
}

void AsyncModalRunner::PostQuit() {
  if (running_ && !std::exchange(quitPosted_, true)) ::PostThreadMessageW(GetThreadId(), WM_QUIT, 0, 0);
}

void AsyncModalRunner::Run() {
  // A quit message posted before there is a queue would be lost.
  ServeSentMessages();
  ::SetEvent(startedEvent_.get());
  dialog_->Show();
  ::SetEvent(closedEvent_.get());
  delegate_.OnThreadWillExit(this);
}

// A closing dialog sends messages to its owner, which belongs to the waiting thread.
void AsyncModalRunner::WaitForDialog() const {
  const HANDLE closed = closedEvent_.get();
  while (::MsgWaitForMultipleObjects(1, &closed, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
    ServeSentMessages();
  }
}
