// Callbacks that do nothing once their owner is gone.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace base {

// Alive for as long as its owner holds it.
struct WeakFlag {};

// A callable that runs only while its flag is alive, and otherwise returns the default value of its
// result type. It may be copied and destroyed anywhere, but must be called on the thread that
// destroys the owner: nothing keeps the owner alive during the call.
template <typename Callable>
class WeakCallback {
 public:
  WeakCallback(std::weak_ptr<WeakFlag> flag, Callable callable)
      : flag_(std::move(flag)), callable_(std::move(callable)) {}

  // Erases the callable's type: any weak callback without arguments is a WeakCallback<Task>.
  template <typename Other>
  requires std::is_convertible_v<Other, Callable> WeakCallback(WeakCallback<Other> other)
      : flag_(std::move(other.flag_)), callable_(std::move(other.callable_)) {}

  bool Expired() const { return flag_.expired(); }

  template <typename... Args>
  std::invoke_result_t<Callable&, Args...> operator()(Args&&... args) const {
    if (Expired()) return std::invoke_result_t<Callable&, Args...>();
    return std::invoke(callable_, std::forward<Args>(args)...);
  }

 private:
  template <typename Other>
  friend class WeakCallback;

  std::weak_ptr<WeakFlag> flag_;
  mutable Callable callable_;
};

// The base of objects that hand out callbacks into themselves.
class SupportWeakCallback {
 public:
  SupportWeakCallback() = default;
  // Callbacks belong to one object: a copy starts without any, and assignment leaves them alone.
  SupportWeakCallback(const SupportWeakCallback&) {}
  SupportWeakCallback& operator=(const SupportWeakCallback&) { return *this; }
  virtual ~SupportWeakCallback() = default;

  // Creates the flag on first use. Any thread may call it while the object lives.
  std::weak_ptr<WeakFlag> GetWeakFlag() const;

  template <typename Callable>
  WeakCallback<Callable> ToWeakCallback(Callable callable) const {
    return {GetWeakFlag(), std::move(callable)};
  }

 protected:
  void DropWeakFlag();

 private:
  mutable std::shared_ptr<WeakFlag> weakFlag_;
};

// A cancel token: keep one as a member for each timer or pending callback and bind to it.
class WeakCallbackFlag final : public SupportWeakCallback {
 public:
  // Kills the callbacks bound so far. Those bound later run.
  void Cancel() { DropWeakFlag(); }
};

}  // namespace base
