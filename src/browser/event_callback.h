// An optional callback that one thread may replace while another calls it.
#pragma once

#include <functional>
#include <utility>

#include "base/lock.h"

namespace browser {

template <typename Signature>
class EventCallback {
 public:
  using Function = std::function<Signature>;
  using Result = typename Function::result_type;

  void Set(Function function) {
    const base::AutoLock guard(lock_);
    function_ = std::move(function);
  }
  Function Get() const {
    const base::AutoLock guard(lock_);
    return function_;
  }

  // Calls a copy, so the callback may replace itself or destroy its owner. Unset, it answers nothing or false.
  template <typename... Args>
  Result operator()(Args&&... args) const {
    const Function function = Get();
    return function ? function(std::forward<Args>(args)...) : Result();
  }

 private:
  mutable base::Lock lock_;
  Function function_;
};

}  // namespace browser
