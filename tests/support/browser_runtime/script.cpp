// Script contexts and values of the stand-in's renderer, on a real JavaScript engine.
#include "support/browser_runtime/script.h"

#include <utility>

#include "base/string_util.h"

namespace test::runtime {
namespace {

constexpr char kNativesObject[] = "__natives";

// The innermost context is last. The pointers hold no reference, so a context must stay alive from
// Enter to Exit.
std::vector<ScriptContext*> entered_contexts;

// The engine copies the text, so the temporary string may go at once.
void PushText(duk_context* engine, const std::wstring& text) {
  duk_push_string(engine, base::WideToUtf8(text).c_str());
}

}  // namespace

ScriptContext::ScriptContext(Browser* browser, int frame)
    : frame_(MakeRefCounted<Frame>(browser, frame)), engine_(duk_create_heap_default(), &duk_destroy_heap) {
  // AddNative expects this object to exist, so it is made before anything can run.
  duk_push_object(engine());
  duk_put_global_string(engine(), kNativesObject);
}

// The frame, and through it the browser, is still held here, since members are destroyed only
// after this body.
ScriptContext::~ScriptContext() { frame_->browser->Send({L"note", {L"context destroyed"}}); }

ScriptContext* ScriptContext::Current() { return entered_contexts.empty() ? nullptr : entered_contexts.back(); }

void ScriptContext::Enter() { entered_contexts.push_back(this); }

// Only the innermost context can be left; for any other the stack stays as it is.
bool ScriptContext::Exit() {
  if (Current() != this) return false;
  entered_contexts.pop_back();
  return true;
}

void ScriptContext::Run(const std::wstring& code) {
  Enter();
  if (duk_peval_string(engine(), base::WideToUtf8(code).c_str()) != 0) {
    frame_->browser->Send({L"console", {L"uncaught " + base::Utf8ToWide(duk_safe_to_string(engine(), -1))}});
  }
  // The protected evaluation leaves one value in either case, the result or the error, and this
  // removes it.
  duk_pop(engine());
  Exit();
}

void ScriptContext::AddNative(const std::string& name, Native native) {
  duk_get_global_string(engine(), kNativesObject);
  duk_push_c_function(engine(), &CallNative, DUK_VARARGS);
  // The function carries its index in natives_ as its magic number, so entries must never be
  // removed or reordered. The first native gets 0, matching the push_back below.
  duk_set_magic(engine(), -1, static_cast<duk_int_t>(natives_.size()));
  duk_put_prop_string(engine(), -2, name.c_str());
  duk_pop(engine());
  natives_.push_back(std::move(native));
}

// The engine throws by a long jump, so nothing in this frame may need destruction.
duk_ret_t ScriptContext::CallNative(duk_context* engine) {
  // The native is looked up in the entered context, not by engine, so whoever calls into a script
  // from outside Run must enter its context first.
  if (!Current()) return duk_generic_error(engine, "The context has not been entered.");
  // RunNative has destroyed its C++ objects by the time it returns. Only the text on the engine's
  // stack is left for the throw.
  if (Current()->RunNative(duk_get_current_magic(engine))) return 0;
  return duk_generic_error(engine, "%s", duk_get_string(engine, -1));
}

bool ScriptContext::RunNative(int index) {
  std::vector<CefRefPtr<ScriptValue>> values(duk_get_top(engine()));
  std::vector<Object*> arguments(values.size());
  // The last argument is on top, so the array is filled from the back: for f(a, b), b goes to
  // index 1 and then a to 0. `values` keeps the objects alive behind the plain pointers.
  for (size_t i = values.size(); i-- > 0;) arguments[i] = &*(values[i] = Pop());
  const std::wstring exception = natives_[index](arguments);
  PushText(engine(), exception);
  return exception.empty();
}

// Swapping puts the stash below the value, which is then stored under the next slot. Slots are not
// reused, so an old value's destructor cannot remove a newer one.
CefRefPtr<ScriptValue> ScriptContext::Pop() {
  duk_push_heap_stash(engine());
  duk_swap_top(engine(), -2);
  duk_put_prop_index(engine(), -2, nextSlot_);
  duk_pop(engine());
  return MakeRefCounted<ScriptValue>(this, nextSlot_++);
}

ScriptValue::~ScriptValue() {
  duk_push_heap_stash(context_->engine());
  duk_del_prop_index(context_->engine(), -1, slot_);
  duk_pop(context_->engine());
}

void ScriptValue::Push() const {
  duk_push_heap_stash(context_->engine());
  duk_get_prop_index(context_->engine(), -1, slot_);
  duk_remove(context_->engine(), -2);
}

std::wstring ScriptValue::GetString() const {
  // The pointer stays valid after Inspect has popped the value, because the stash still holds the
  // string.
  const char* const text = Inspect(duk_get_string);
  return base::Utf8ToWide(text ? text : "");
}

// A number loses its fraction, so 2.7 is sent as 2. Null, undefined and objects become an empty
// text.
Value ScriptValue::ToPacketValue() const {
  if (Inspect(duk_is_boolean)) return Inspect(duk_get_boolean) != 0;
  if (Inspect(duk_is_number)) return Inspect(duk_get_int);
  return GetString();
}

CefRefPtr<ScriptValue> ScriptValue::GetMember(const std::wstring& key) const {
  // Through a protected call, as reading a member may throw.
  duk_push_c_function(
      context_->engine(), [](duk_context* engine) -> duk_ret_t { return duk_get_prop(engine, 0); }, 2);
  // The helper finds the object at index 0 and the key on top. A missing member is a value holding
  // undefined, not null.
  Push();
  PushText(context_->engine(), key);
  return FinishCall(2);
}

CefRefPtr<ScriptValue> ScriptValue::Execute(std::span<Object* const> arguments) const {
  Push();
  for (Object* argument : arguments) static_cast<ScriptValue*>(argument)->Push();
  return FinishCall(static_cast<duk_idx_t>(arguments.size()));
}

CefRefPtr<ScriptValue> ScriptValue::FinishCall(duk_idx_t argument_count) const {
  // The call replaces the function and its arguments by one value, the result or the error.
  // Popping it in both cases keeps the stack balanced.
  const bool threw = duk_pcall(context_->engine(), argument_count) != DUK_EXEC_SUCCESS;
  const CefRefPtr<ScriptValue> result = context_->Pop();
  return threw ? CefRefPtr<ScriptValue>() : result;
}

}  // namespace test::runtime
