// The user interface with every control registered, and a log of what the controls report.
#pragma once

#include <algorithm>
#include <span>
#include <string_view>

#include "support/ui/event_log.h"
#include "support/ui/ui_fixture.h"
#include "ui/controls/register_controls.h"

namespace test {

class WatchedControlsTest : public UiTest {
 protected:
  WatchedControlsTest() { ui::RegisterControls(); }

  // OpenContent, with every named control in the log.
  void OpenWatched(std::string_view root, ui::Size size = {200, 100}) {
    log_.Watch(*OpenContent(root, size).GetRoot());
  }

  // Whether some pixel has about that colour: text is never drawn quite opaque.
  bool Shows(ui::Color color) const {
    const ui::IRenderContext& picture = Picture();
    const std::span pixels(reinterpret_cast<const ui::Color*>(picture.GetBits()),
                           static_cast<size_t>(picture.GetWidth()) * picture.GetHeight());
    return std::ranges::any_of(pixels, testing::Matches(IsNearColor(color)));
  }

  EventLog log_;
};

}  // namespace test
