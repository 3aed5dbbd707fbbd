// Calls between a page's scripts and the launcher, with parameters and results as JSON text.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "base/lock.h"
#include "browser/runtime/objects.h"

namespace browser {

// Each browser control has one and uses its browser half; each renderer process has one and uses the other half.
class CefJSBridge {
 public:
  // Both kinds run on the UI thread and get UTF-8. The reply may be given later, from any thread.
  using Reply = std::function<void(bool has_error, const std::string& result)>;
  using AppFunction = std::function<void(const std::string& parameters, Reply reply)>;
  using AppCallback = std::function<void(const std::string& result)>;

  static constexpr int kEveryBrowser = -1;
  static constexpr int kMainFrame = -1;

  // ---- The browser half; any thread.

  void RegisterCppFunc(const std::wstring& name, AppFunction function, int browser_id = kEveryBrowser);
  // `callback` runs only if the page's function returns an object or an array.
  bool CallJSFunction(const CefBrowser& browser, const std::wstring& name, const std::wstring& parameters,
                      AppCallback callback, int frame_id = kMainFrame);
  // Answers a page's call. False when there is no such function, which the page is told.
  bool ExecuteCppFunc(const std::wstring& name, const std::wstring& parameters, int script_callback_id,
                      const CefBrowser& browser);
  void ExecuteCppCallbackFunc(int app_callback_id, const std::wstring& result);

  // ---- The renderer half; the render thread only.

  // These two serve the script that is running.
  bool CallCppFunction(const std::wstring& name, const std::wstring& parameters, const CefV8Value& callback);
  bool RegisterJSFunc(const std::wstring& name, const CefV8Value& function);
  // A result that is not JSON reaches the page as an error.
  bool ExecuteJSCallbackFunc(int script_callback_id, bool has_error, const std::wstring& result);
  bool ExecuteJSFunc(const std::wstring& name, const std::wstring& parameters, const CefFrame& frame,
                     int app_callback_id);
  void RemoveCallbacksOfFrame(const CefFrame& frame);
  void UnRegisterJSFuncs(const CefFrame& frame);

 private:
  // A function's name, and the id of its browser or frame.
  using FunctionKey = std::pair<std::wstring, int64_t>;

  struct ScriptCallback {
    CefV8Context context;
    CefV8Value function;
  };

  AppFunction FindAppFunction(const std::wstring& name, int browser_id);

  base::Lock appLock_;
  uint32_t nextAppCallbackId_ = 0;
  std::map<int, AppCallback> appCallbacks_;
  std::map<FunctionKey, AppFunction> appFunctions_;

  uint32_t nextScriptCallbackId_ = 0;
  std::map<int, ScriptCallback> scriptCallbacks_;
  std::map<FunctionKey, CefV8Value> pageFunctions_;
};

}  // namespace browser
