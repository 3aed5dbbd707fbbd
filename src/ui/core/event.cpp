// The names by which skins know the event types.
#include "ui/core/event.h"

#include "ui/core/attribute.h"

namespace ui {

EventType GetEventTypeByName(std::wstring_view name) {
  static constexpr Keyword<EventType> kNames[] = {
      {L"all", EventType::All},
      {L"keydown", EventType::KeyDown},
      {L"keyup", EventType::KeyUp},
      {L"char", EventType::Char},
      {L"syskey", EventType::SysKey},
      {L"mousemove", EventType::MouseMove},
      {L"mouseenter", EventType::MouseEnter},
      {L"mouseleave", EventType::MouseLeave},
      {L"mousehover", EventType::MouseHover},
      {L"buttondown", EventType::ButtonDown},
      {L"buttonup", EventType::ButtonUp},
      {L"rbuttondown", EventType::RButtonDown},
      {L"doubleclick", EventType::DoubleClick},
      {L"menu", EventType::Menu},
      {L"scrollwheel", EventType::ScrollWheel},
      {L"setfocus", EventType::SetFocus},
      {L"killfocus", EventType::KillFocus},
      {L"windowclose", EventType::WindowClose},
      {L"setcursor", EventType::SetCursor},
      {L"select", EventType::Select},
      {L"unselect", EventType::Unselect},
      {L"return", EventType::Return},
      {L"tab", EventType::Tab},
      {L"scrollchange", EventType::ScrollChange},
      {L"valuechange", EventType::ValueChange},
  };
  return FindKeyword(kNames, name).value_or(EventType::Other);
}

}  // namespace ui
