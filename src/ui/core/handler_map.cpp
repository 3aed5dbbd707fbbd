// Runs handlers, any of which may destroy what it was called for.
#include "ui/core/handler_map.h"

#include <utility>

#include "ui/core/control.h"

namespace ui {
namespace {

// An event is over once the owner of the handlers is gone, or the sender that the handlers would be shown.
class Participants {
 public:
  Participants(const EventArgs& event, const LifeToken& owner)
      : owner_(owner), sender_(event.sender ? event.sender->GetWeakFlag() : owner) {}

  bool AnyGone() const { return owner_.expired() || sender_.expired(); }

 private:
  LifeToken owner_;
  LifeToken sender_;
};

}  // namespace

bool RunEventCallbacks(EventCallbacks callbacks, EventArgs* event, const LifeToken& owner) {
  const Participants participants(*event, owner);
  for (const EventCallback& callback : callbacks) {
    if (!callback(event) || participants.AnyGone()) return false;
  }
  return true;
}

void HandlerMap::Add(EventType type, EventCallback callback) { lists_[type].push_back(std::move(callback)); }

bool HandlerMap::Run(EventArgs* event, const LifeToken& owner, bool verdict) const {
  if (lists_.empty()) return verdict;
  const Participants participants(*event, owner);
  for (const EventType key : {event->type, EventType::All}) {
    const auto list = lists_.find(key);
    if (list == lists_.end()) continue;
    verdict = RunEventCallbacks(list->second, event, owner);
    if (participants.AnyGone()) return false;
  }
  return verdict;
}

}  // namespace ui
