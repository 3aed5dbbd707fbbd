// The event handlers of a control or window, by event type.
#pragma once

#include <map>
#include <memory>

#include "base/weak_callback.h"
#include "ui/core/event.h"

namespace ui {

// Tells whether an object has outlived the handlers that were just run.
using LifeToken = std::weak_ptr<base::WeakFlag>;

// Calls each callback in order; false as soon as one returns false or destroys `owner` or the event's sender. Each
// callback runs from a copy of the list, so it may change or destroy the original.
bool RunEventCallbacks(EventCallbacks callbacks, EventArgs* event, const LifeToken& owner);

class HandlerMap {
 public:
  void Add(EventType type, EventCallback callback);

  // Runs the list of the event's type, then that of EventType::All, and returns the verdict of the last list that ran:
  // `verdict` when there is neither, false when a handler destroyed `owner` (and this map with it) or the sender.
  bool Run(EventArgs* event, const LifeToken& owner, bool verdict = true) const;

 private:
  std::map<EventType, EventCallbacks> lists_;
};

}  // namespace ui
