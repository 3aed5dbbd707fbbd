// The pump of a thread that has nothing but tasks.
#pragma once

#include "base/message_pump.h"
#include "base/scoped_handle.h"

namespace base {

class DefaultMessagePump final : public MessagePump {
 public:
  explicit DefaultMessagePump(LoopClock& clock);

  void ScheduleWork() override;

 private:
  void WaitForWork(DWORD timeout_ms) override;

  const ScopedHandle event_;
};

}  // namespace base
