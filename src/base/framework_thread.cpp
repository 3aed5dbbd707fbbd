// A thread that runs a message loop.
#include "base/framework_thread.h"

#include <utility>

#include "base/io_message_loop.h"
#include "base/ui_message_loop.h"

namespace base {
namespace {

thread_local FrameworkThread* current_thread = nullptr;

std::unique_ptr<MessageLoop> CreateLoop(MessageLoopType type) {
  if (type == MessageLoopType::UI) return std::make_unique<UIMessageLoop>();
  if (type == MessageLoopType::IO) return std::make_unique<IOMessageLoop>();
  return std::make_unique<MessageLoop>();
}

}  // namespace

FrameworkThread::FrameworkThread(std::string name)
    : name_(std::move(name)), readyEvent_(::CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

FrameworkThread::~FrameworkThread() { Stop(); }

bool FrameworkThread::StartWithLoop(MessageLoopType type) {
  if (!readyEvent_ || GetMessageLoopProxy()) return false;
  Join();  // An earlier run may have ended by itself.

  loopType_ = type;
  dispatcher_ = nullptr;
  ::ResetEvent(readyEvent_.get());
  if (!Create()) return false;
  ::WaitForSingleObject(readyEvent_.get(), INFINITE);
  return true;
}

void FrameworkThread::RunOnCurrentThreadWithLoop(MessageLoopType type, WinMessagePump::Dispatcher* dispatcher) {
  loopType_ = type;
  dispatcher_ = dispatcher;
  Run();
}

void FrameworkThread::Stop() {
  // Non-nestable, so that it ends the outermost run.
  if (auto proxy = GetMessageLoopProxy()) proxy->PostNonNestableTask(&QuitCurrentLoop);
  Join();
}

void FrameworkThread::QuitCurrentLoop() {
  if (MessageLoop* loop = MessageLoop::Current()) loop->Quit();
}

FrameworkThread* FrameworkThread::Current() { return current_thread; }

std::shared_ptr<MessageLoopProxy> FrameworkThread::GetMessageLoopProxy() const {
  AutoLock guard(proxyLock_);
  return proxy_;
}

void FrameworkThread::Run() {
  current_thread = this;
  SetThreadId(::GetCurrentThreadId());
  std::unique_ptr<MessageLoop> loop = CreateLoop(loopType_);
  SetProxy(loop->GetProxy());

  Init();
  ::SetEvent(readyEvent_.get());
  loop->Run(dispatcher_);
  Cleanup();

  loop.reset();
  SetProxy(nullptr);
  SetThreadId(0);
  current_thread = nullptr;
}

void FrameworkThread::SetProxy(std::shared_ptr<MessageLoopProxy> proxy) {
  AutoLock guard(proxyLock_);
  proxy_ = std::move(proxy);
}

}  // namespace base
