// The row of buttons that lead to the community's sites.
#pragma once

#include <span>

#include "engine/common_config.h"
#include "ui/core/window.h"

namespace MainComponents {

// Fills the window's row anew, if its skin has one.
void BuildJumpLinks(ui::Window& window, std::span<const LinkRecord> links);

}  // namespace MainComponents
