// Calls between a page's scripts and the launcher, with parameters and results as JSON text.
#include "browser/js_bridge.h"

#include "base/string_util.h"
#include "base/thread_manager.h"
#include "browser/process_messages.h"

namespace browser {
namespace {

constexpr char kNoSuchFunction[] = R"({"message":"Function does not exist."})";
constexpr wchar_t kResultIsNotJson[] = LR"({"message":"Result is not valid JSON."})";

// Stays inside a script context while it lives, and converts with that page's own JSON object.
class EnteredContext {
 public:
  explicit EnteredContext(const CefV8Context& context) : context_(context), entered_(context.Enter()) {}
  EnteredContext(const EnteredContext&) = delete;
  EnteredContext& operator=(const EnteredContext&) = delete;
  ~EnteredContext() {
    if (entered_) context_.Exit();
  }

  explicit operator bool() const { return entered_; }

  // Both give null when the conversion throws.
  CefV8Value Parse(std::wstring_view text) const { return CallJson(L"parse", CefV8Value::CreateString(text)); }
  CefV8Value Stringify(const CefV8Value& value) const { return CallJson(L"stringify", value); }

 private:
  CefV8Value CallJson(std::wstring_view function, const CefV8Value& argument) const {
    return context_.GetGlobal().GetValue(L"JSON").GetValue(function).ExecuteFunction({argument});
  }

  const CefV8Context context_;
  const bool entered_;
};

}  // namespace

void CefJSBridge::RegisterCppFunc(const std::wstring& name, AppFunction function, int browser_id) {
  const base::AutoLock guard(appLock_);
  appFunctions_[{name, browser_id}] = std::move(function);
}

bool CefJSBridge::CallJSFunction(const CefBrowser& browser, const std::wstring& name, const std::wstring& parameters,
                                 AppCallback callback, int frame_id) {
  // The lock keeps the answer from arriving before its callback is known.
  const base::AutoLock guard(appLock_);
  const int id = static_cast<int>(nextAppCallbackId_++);
  const CefProcessMessage message = MakeProcessMessage(kCallJsFunction, name, parameters, id, frame_id);
  if (!browser.SendProcessMessage(CefProcessId::kRenderer, message)) return false;
  if (callback) appCallbacks_[id] = std::move(callback);
  return true;
}

bool CefJSBridge::ExecuteCppFunc(const std::wstring& name, const std::wstring& parameters, int script_callback_id,
                                 const CefBrowser& browser) {
  const Reply reply = [browser, script_callback_id](bool has_error, const std::string& result) {
    browser.SendProcessMessage(CefProcessId::kRenderer, MakeProcessMessage(kExecuteJsCallback, script_callback_id,
                                                                           has_error, base::Utf8ToWide(result)));
  };
  const AppFunction function = FindAppFunction(name, browser.GetIdentifier());
  if (!function) {
    reply(/*has_error=*/true, kNoSuchFunction);
    return false;
  }
  base::ThreadManager::PostTask(base::LauncherThreadId::kUi,
                                [function, parameters, reply] { function(base::WideToUtf8(parameters), reply); });
  return true;
}

void CefJSBridge::ExecuteCppCallbackFunc(int app_callback_id, const std::wstring& result) {
  const base::AutoLock guard(appLock_);
  const auto entry = appCallbacks_.extract(app_callback_id);
  if (!entry) return;
  base::ThreadManager::PostTask(base::LauncherThreadId::kUi,
                                [callback = std::move(entry.mapped()), result] { callback(base::WideToUtf8(result)); });
}

CefJSBridge::AppFunction CefJSBridge::FindAppFunction(const std::wstring& name, int browser_id) {
  const base::AutoLock guard(appLock_);
  auto found = appFunctions_.find({name, browser_id});
  if (found == appFunctions_.end()) found = appFunctions_.find({name, kEveryBrowser});
  return found == appFunctions_.end() ? nullptr : found->second;
}

bool CefJSBridge::CallCppFunction(const std::wstring& name, const std::wstring& parameters,
                                  const CefV8Value& callback) {
  const int id = static_cast<int>(nextScriptCallbackId_);
  const CefV8Context context = CefV8Context::GetCurrentContext();
  if (!scriptCallbacks_.try_emplace(id, ScriptCallback{context, callback}).second) return false;
  ++nextScriptCallbackId_;
  context.GetBrowser().SendProcessMessage(CefProcessId::kBrowser,
                                          MakeProcessMessage(kCallCppFunction, name, parameters, id));
  return true;
}

bool CefJSBridge::RegisterJSFunc(const std::wstring& name, const CefV8Value& function) {
  const CefFrame frame = CefV8Context::GetCurrentContext().GetFrame();
  return frame && pageFunctions_.try_emplace({name, frame.GetIdentifier()}, function).second;
}

bool CefJSBridge::ExecuteJSCallbackFunc(int script_callback_id, bool has_error, const std::wstring& result) {
  // Taken out first: the script may do things that change the map.
  const auto entry = scriptCallbacks_.extract(script_callback_id);
  if (!entry) return false;
  const EnteredContext context(entry.mapped().context);
  if (!context) return false;

  const CefV8Value value = context.Parse(result);
  entry.mapped().function.ExecuteFunction(
      {CefV8Value::CreateBool(has_error || !value), value ? value : context.Parse(kResultIsNotJson)});
  return true;
}

bool CefJSBridge::ExecuteJSFunc(const std::wstring& name, const std::wstring& parameters, const CefFrame& frame,
                                int app_callback_id) {
  const auto found = pageFunctions_.find({name, frame.GetIdentifier()});
  if (found == pageFunctions_.end()) return false;
  const CefV8Value function = found->second;
  const EnteredContext context(frame.GetV8Context());
  if (!context) return false;

  const CefV8Value result = function.ExecuteFunction({context.Parse(parameters)});
  if (const CefV8Value text = result.IsObject() ? context.Stringify(result) : CefV8Value(); text.IsString()) {
    frame.GetBrowser().SendProcessMessage(
        CefProcessId::kBrowser, MakeProcessMessage(kExecuteCppCallback, text.GetStringValue(), app_callback_id));
  }
  return true;
}

void CefJSBridge::RemoveCallbacksOfFrame(const CefFrame& frame) {
  const CefV8Context context = frame.GetV8Context();
  std::erase_if(scriptCallbacks_, [&](const auto& entry) { return entry.second.context.IsSame(context); });
}

void CefJSBridge::UnRegisterJSFuncs(const CefFrame& frame) {
  const CefBrowser browser = frame.GetBrowser();
  const CefV8Context context = frame.GetV8Context();
  std::erase_if(pageFunctions_, [&](const auto& entry) {
    // A frame that is being removed may no longer be found through its browser.
    const int64_t frame_id = entry.first.second;
    return frame_id == frame.GetIdentifier() || browser.GetFrame(frame_id).GetV8Context().IsSame(context);
  });
}

}  // namespace browser
