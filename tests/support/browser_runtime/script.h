// Script contexts and values of the stand-in's renderer, on a real JavaScript engine.
#pragma once

#include <duktape.h>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "support/browser_runtime/objects.h"

namespace test::runtime {

class ScriptValue;

// One page's scripts. It lives until its last value is gone, and then reports that to the log.
class ScriptContext : public Object {
 public:
  // Returns the text of the exception to throw, if any.
  using Native = std::function<std::wstring(std::span<Object* const> arguments)>;

  ScriptContext(Browser* browser, int frame);
  ~ScriptContext() override;

  // The innermost context that has been entered, or null.
  static ScriptContext* Current();
  void Enter();
  bool Exit();

  const CefRefPtr<Frame>& frame() const { return frame_; }
  duk_context* engine() const { return engine_.get(); }

  // An uncaught exception goes to the log.
  void Run(const std::wstring& code);
  // Scripts reach the function as `__natives.name`.
  void AddNative(const std::string& name, Native native);
  // Takes the value off the top of the engine's stack.
  CefRefPtr<ScriptValue> Pop();

 private:
  static duk_ret_t CallNative(duk_context* engine);
  // Leaves the exception's text on the stack when it fails.
  bool RunNative(int index);

  const CefRefPtr<Frame> frame_;
  const std::unique_ptr<duk_context, decltype(&duk_destroy_heap)> engine_;
  std::vector<Native> natives_;
  duk_uarridx_t nextSlot_ = 0;
};

class ScriptValue : public Object {
 public:
  ScriptValue(ScriptContext* context, duk_uarridx_t slot) : context_(context), slot_(slot) {}
  ~ScriptValue() override;

  // Applies one of the engine's tests or getters to the value.
  template <typename Function>
  auto Inspect(Function function) const {
    Push();
    const auto result = function(context_->engine(), -1);
    duk_pop(context_->engine());
    return result;
  }
  // Empty for anything but a string.
  std::wstring GetString() const;
  Value ToPacketValue() const;

  // Both give null when the script throws.
  CefRefPtr<ScriptValue> GetMember(const std::wstring& key) const;
  CefRefPtr<ScriptValue> Execute(std::span<Object* const> arguments) const;

 private:
  void Push() const;
  CefRefPtr<ScriptValue> FinishCall(duk_idx_t argument_count) const;

  const CefRefPtr<ScriptContext> context_;
  const duk_uarridx_t slot_;  // In the engine's stash, which keeps the value from being collected.
};

}  // namespace test::runtime
