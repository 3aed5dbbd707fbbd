// The user interface with every control registered, and a log of what the controls report.
#pragma once

#include <string_view>

#include "support/ui/event_log.h"
#include "support/ui/ui_fixture.h"
#include "ui/controls/register_controls.h"

namespace test {

class WatchedControlsTest : public UiTest {
 protected:
  WatchedControlsTest() { ui::RegisterControls(); }

  // OpenContent, with every named control in the log.
  void OpenWatched(std::string_view root, ui::Size size = {200, 100}) { log_.Watch(*OpenContent(root, size).GetRoot()); }

  EventLog log_;
};

}  // namespace test
