// Makes the controls of this folder known to the skin builder.
#pragma once

namespace ui {

// Call it before the first skin is built. Further calls do no harm.
void RegisterControls();

}  // namespace ui
