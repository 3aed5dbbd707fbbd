// The messages between the launcher and the runtime's renderer processes. Parameters and results are JSON text.
#pragma once

#include <concepts>
#include <string_view>

#include "browser/runtime/objects.h"

namespace browser {

// From a renderer.
constexpr std::wstring_view kCallCppFunction = L"CallCppFunction";        // name, parameters, script callback id
constexpr std::wstring_view kExecuteCppCallback = L"ExecuteCppCallback";  // result, application callback id
constexpr std::wstring_view kFocusedNodeChanged = L"FocusedNodeChanged";  // editable

// To a renderer. A negative frame id means the main frame.
constexpr std::wstring_view kExecuteJsCallback = L"ExecuteJsCallback";  // script callback id, has error, result
constexpr std::wstring_view kCallJsFunction = L"CallJsFunction";  // name, parameters, application callback id, frame id

template <typename... Args>
CefProcessMessage MakeProcessMessage(std::wstring_view name, const Args&... arguments) {
  const CefProcessMessage message = CefProcessMessage::Create(name);
  int index = 0;
  const auto append = [&]<typename T>(const T& value) {
    if constexpr (std::same_as<T, bool>) {
      message.SetBool(index++, value);
    } else if constexpr (std::same_as<T, int>) {
      message.SetInt(index++, value);
    } else {
      message.SetString(index++, value);
    }
  };
  (append(arguments), ...);
  return message;
}

}  // namespace browser
