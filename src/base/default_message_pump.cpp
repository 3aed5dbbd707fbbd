// The pump of a thread that has nothing but tasks.
#include "base/default_message_pump.h"

namespace base {

DefaultMessagePump::DefaultMessagePump(LoopClock& clock)
    : MessagePump(clock), event_(::CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

void DefaultMessagePump::ScheduleWork() { ::SetEvent(event_.get()); }

void DefaultMessagePump::WaitForWork(DWORD timeout_ms) { ::WaitForSingleObject(event_.get(), timeout_ms); }

}  // namespace base
