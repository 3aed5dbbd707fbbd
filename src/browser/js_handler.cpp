// The native halves of "LauncherWebBridge.call" and "LauncherWebBridge.register".
#include "browser/js_handler.h"

namespace browser {
namespace {

constexpr wchar_t kInvalidArguments[] = L"Invalid arguments.";

}  // namespace

bool CefJSHandler::Execute(const std::wstring& name, const std::vector<CefV8Value>& arguments,
                           std::wstring& exception) {
  if (arguments.size() < 2) {
    exception = kInvalidArguments;
  } else if (name == L"call") {
    exception = Call(arguments);
  } else if (name == L"register") {
    exception = Register(arguments);
  } else {
    return false;
  }
  return exception.empty();
}

std::wstring CefJSHandler::Call(const std::vector<CefV8Value>& arguments) const {
  const bool callback_only = arguments[1].IsFunction();
  const bool with_parameters = arguments.size() == 3 && arguments[1].IsString() && arguments[2].IsFunction();
  if (!arguments[0].IsString() || !(callback_only || with_parameters)) return kInvalidArguments;

  const std::wstring name = arguments[0].GetStringValue();
  const bool sent = callback_only ? bridge_->CallCppFunction(name, L"{}", arguments[1])
                                  : bridge_->CallCppFunction(name, arguments[1].GetStringValue(), arguments[2]);
  if (sent) return {};
  return L"Failed to call function " + name + L".";
}

std::wstring CefJSHandler::Register(const std::vector<CefV8Value>& arguments) const {
  if (!arguments[0].IsString() || !arguments[1].IsFunction()) return kInvalidArguments;
  if (bridge_->RegisterJSFunc(arguments[0].GetStringValue(), arguments[1])) return {};
  return L"Failed to register function.";
}

}  // namespace browser
