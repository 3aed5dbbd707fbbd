// The base of the pumps that are woken through a queue of the system.
#pragma once

#include <windows.h>

#include <atomic>

#include "base/message_pump.h"

namespace base {

// Keeps at most one wake-up in the queue, however many tasks are posted.
class WinMessagePump : public MessagePump {
 public:
  // Translates and dispatches window messages in place of the UI pump.
  class Dispatcher {
   public:
    virtual ~Dispatcher() = default;

    // False ends the run.
    virtual bool Dispatch(const MSG& message) = 0;
  };

  using MessagePump::MessagePump;

  void RunWithDispatcher(Delegate& delegate, Dispatcher* dispatcher);
  void ScheduleWork() final;

 protected:
  // False when the queue refused it.
  virtual bool PostWakeUp() = 0;
  // To be called when the wake-up has left the queue, and before the work that it announced.
  void OnWakeUpTaken() { haveWork_ = false; }

  Dispatcher* GetDispatcher() const { return dispatcher_; }

 private:
  std::atomic<bool> haveWork_ = false;
  Dispatcher* dispatcher_ = nullptr;
};

}  // namespace base
