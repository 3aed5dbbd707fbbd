// A thread that runs a message loop.
#pragma once

#include <memory>
#include <string>

#include "base/lock.h"
#include "base/message_loop.h"
#include "base/scoped_handle.h"
#include "base/thread.h"
#include "base/weak_callback.h"
#include "base/win_message_pump.h"

namespace base {

// A derived class calls Stop() in its destructor, while its Cleanup() can still run.
class FrameworkThread : public Thread, public virtual SupportWeakCallback {
 public:
  explicit FrameworkThread(std::string name);
  ~FrameworkThread() override;

  // Starts a new thread and waits until its Init() has returned. False when it already runs or
  // cannot be created.
  bool StartWithLoop(MessageLoopType type);

  // Runs Init(), the loop and Cleanup() on the calling thread. Only a UI loop uses `dispatcher`.
  void RunOnCurrentThreadWithLoop(MessageLoopType type, WinMessagePump::Dispatcher* dispatcher = nullptr);

  // Lets the tasks that are due finish, then joins. For the owner to call, never the thread itself.
  void Stop();

  // Ends the innermost run of the calling thread's loop as soon as that is idle.
  static void QuitCurrentLoop();

  // The framework thread that the caller runs on, or null.
  static FrameworkThread* Current();

  // Empty while the thread has no loop. Any thread may call it.
  std::shared_ptr<MessageLoopProxy> GetMessageLoopProxy() const;

  const std::string& GetName() const { return name_; }

 protected:
  // Run on the thread, before and after its loop. The loop exists and takes posts during both.
  virtual void Init() {}
  virtual void Cleanup() {}

 private:
  void Run() final;
  void SetProxy(std::shared_ptr<MessageLoopProxy> proxy);

  const std::string name_;
  const ScopedHandle readyEvent_;
  MessageLoopType loopType_ = MessageLoopType::Default;
  WinMessagePump::Dispatcher* dispatcher_ = nullptr;

  mutable Lock proxyLock_;
  std::shared_ptr<MessageLoopProxy> proxy_;
};

}  // namespace base
