// A window with one rich edit in it, whose events are written down.
#pragma once

#include <string>
#include <vector>

#include "support/ui/ui_fixture.h"
#include "ui/controls/register_controls.h"
#include "ui/controls/rich_edit.h"

namespace test {

class EditTest : public UiTest {
 protected:
  using Events = std::vector<ui::EventType>;

  EditTest() {
    ui::RegisterControls();
    AddGlobals(R"(<Font id="big" name="system" size="32"/>)");
  }

  // The edit lies at the top left, 200 x 100 unless the attributes say otherwise, above a button called "other".
  ui::RichEdit& OpenEdit(const std::string& attributes) {
    OpenContent(R"(<Box><RichEdit name="edit" margin="0,0,0,20" )" + attributes +
                    R"(/><Button name="other" width="20" height="20" valign="bottom"/></Box>)",
                {200, 120});
    events_.clear();
    for (const ui::EventType type : {ui::EventType::TextChange, ui::EventType::Return, ui::EventType::Tab}) {
      edit().AddHandler(type, [this](ui::EventArgs* event) {
        events_.push_back(event->type);
        return true;
      });
    }
    return edit();
  }
  ui::RichEdit& OpenFocused(const std::string& attributes) {
    OpenEdit(attributes);
    Click(L"edit");
    return edit();
  }
  ui::RichEdit& edit() const { return Find<ui::RichEdit>(L"edit"); }

  Events events_;
};

}  // namespace test
