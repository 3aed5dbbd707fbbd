// The base of the pumps that are woken through a queue of the system.
#include "base/win_message_pump.h"

#include <utility>

namespace base {

void WinMessagePump::RunWithDispatcher(Delegate& delegate, Dispatcher* dispatcher) {
  Dispatcher* const outer = std::exchange(dispatcher_, dispatcher);
  Run(delegate);
  dispatcher_ = outer;
}

void WinMessagePump::ScheduleWork() {
  if (haveWork_.exchange(true)) return;
  // A full queue must not keep later posts from trying again.
  if (!PostWakeUp()) haveWork_ = false;
}

}  // namespace base
