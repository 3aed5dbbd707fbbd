// The native halves of "LauncherWebBridge.call" and "LauncherWebBridge.register".
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "browser/js_bridge.h"
#include "browser/runtime/handlers.h"

namespace browser {

class CefJSHandler : public CefV8Handler {
 public:
  explicit CefJSHandler(std::shared_ptr<CefJSBridge> bridge) : bridge_(std::move(bridge)) {}

  bool Execute(const std::wstring& name, const std::vector<CefV8Value>& arguments, std::wstring& exception) override;

 private:
  // Both take at least two arguments, and return the text of the exception; it is empty on success.
  std::wstring Call(const std::vector<CefV8Value>& arguments) const;
  std::wstring Register(const std::vector<CefV8Value>& arguments) const;

  const std::shared_ptr<CefJSBridge> bridge_;
};

}  // namespace browser
