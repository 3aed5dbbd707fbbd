// The touch and pointer functions of Windows, which older versions lack.
#include "ui/core/window/touch_api.h"

#include <vector>

#include "base/scoped_handle.h"

namespace ui {
namespace {

constexpr float kFullPressure = 1024;

template <typename Function>
void LookUp(Function& function, const char* name) {
  function = base::GetFunction<Function>(::GetModuleHandleW(L"user32.dll"), name);
}

TouchApi LoadTouchApi() {
  TouchApi api{};
  LookUp(api.registerTouchWindow, "RegisterTouchWindow");
  LookUp(api.unregisterTouchWindow, "UnregisterTouchWindow");
  LookUp(api.getTouchInputInfo, "GetTouchInputInfo");
  LookUp(api.closeTouchInputHandle, "CloseTouchInputHandle");
  LookUp(api.getPointerType, "GetPointerType");
  LookUp(api.getPointerTouchInfo, "GetPointerTouchInfo");
  LookUp(api.getPointerPenInfo, "GetPointerPenInfo");
  return api;
}

template <typename Info>
std::optional<PointerContact> ReadContact(BOOL(WINAPI* get_info)(UINT32, Info*), UINT32 pointer_id) {
  Info info{};
  if (!get_info || !get_info(pointer_id, &info)) return std::nullopt;
  return PointerContact{FromNative(info.pointerInfo.ptPixelLocation),
                        static_cast<float>(info.pressure) / kFullPressure};
}

}  // namespace

TouchApi& TouchApi::Get() {
  static TouchApi api = LoadTouchApi();
  return api;
}

std::optional<TouchContact> ReadTouchContact(WPARAM wparam, LPARAM lparam) {
  const auto get_inputs = TouchApi::Get().getTouchInputInfo;
  const UINT count = LOWORD(wparam);
  if (!get_inputs || count == 0) return std::nullopt;

  std::vector<TOUCHINPUT> inputs(count);
  const TOUCHINPUT& first = inputs.front();
  if (!get_inputs(reinterpret_cast<HTOUCHINPUT>(lparam), count, inputs.data(), sizeof(TOUCHINPUT)) || first.dwID == 0) {
    return std::nullopt;
  }
  return TouchContact{{TOUCH_COORD_TO_PIXEL(first.x), TOUCH_COORD_TO_PIXEL(first.y)}, first.dwFlags};
}

void CloseTouchMessage(LPARAM lparam) {
  if (const auto close = TouchApi::Get().closeTouchInputHandle) close(reinterpret_cast<HTOUCHINPUT>(lparam));
}

std::optional<PointerContact> ReadPointerContact(UINT32 pointer_id) {
  const TouchApi& api = TouchApi::Get();
  POINTER_INPUT_TYPE type{};
  if (!api.getPointerType || !api.getPointerType(pointer_id, &type)) return std::nullopt;
  if (type == PT_TOUCH) return ReadContact(api.getPointerTouchInfo, pointer_id);
  if (type == PT_PEN) return ReadContact(api.getPointerPenInfo, pointer_id);
  return std::nullopt;
}

}  // namespace ui
