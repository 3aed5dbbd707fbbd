// A list of callbacks, each of which can be taken out again.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "base/task.h"
#include "base/weak_callback.h"

namespace browser {

template <typename Callback>
class UnregistedCallbackList : public base::SupportWeakCallback {
 public:
  // Returns the task that removes the callback. That task may outlive the list.
  base::Task AddCallback(Callback callback) {
    const uint64_t key = nextKey_++;
    callbacks_.emplace(key, std::move(callback));
    return ToWeakCallback([this, key] { callbacks_.erase(key); });
  }

  // Runs and removes the callbacks, oldest first. Those that are added meanwhile wait for the next time.
  void RunAndClear() {
    const uint64_t end = nextKey_;
    while (!callbacks_.empty() && callbacks_.begin()->first < end) callbacks_.extract(callbacks_.begin()).mapped()();
  }

  void Clear() { callbacks_.clear(); }

 private:
  uint64_t nextKey_ = 0;
  std::map<uint64_t, Callback> callbacks_;
};

}  // namespace browser
