// Writes down what controls report, in order.
#include "support/ui/event_log.h"

#include <map>

#include "base/string_util.h"

namespace test {

namespace {

// Gives the same answer, true, whether or not the event was written down.
bool Note(const ui::EventArgs& event, std::string& text) {
  using enum ui::EventType;
  static const std::map<ui::EventType, std::string> kNames = {
      {Click, "click"}, {DoubleClick, "doubleclick"}, {Select, "select"}, {Unselect, "unselect"}, {Return, "return"},
      {Menu, "menu"},   {ScrollChange, "scroll"}};
  const auto name = kNames.find(event.type);
  // Types outside the table, such as raw mouse and key input, leave no trace.
  if (name == kNames.end()) return true;
  if (!text.empty()) text += ' ';
  text += base::WideToUtf8(event.sender->GetName()) + ':' + name->second;
  // A menu's parameters are those of the mouse message.
  if (event.type != Menu && (event.wParam || event.lParam)) {
    // WPARAM is unsigned, so the cast is what lets a -1 print as -1.
    text += base::StringPrintf("(%d,%d)", static_cast<int>(event.wParam), static_cast<int>(event.lParam));
  }
  return true;
}

}  // namespace

void EventLog::Watch(ui::Control& root) {
  // The search serves as a walk: as the callback never accepts a control, it goes on to the end.
  // Controls added later are not watched.
  root.FindControl([this](ui::Control* control) {
    if (!control->GetName().empty()) {
      control->AddHandler(ui::EventType::All, [text = text_](ui::EventArgs* event) { return Note(*event, *text); });
    }
    return false;
  });
}

}  // namespace test
