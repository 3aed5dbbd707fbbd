// The fonts and the DPI of the machine that a test pretends to run on.
#pragma once

#include "ui/resources/font_table.h"

namespace test {

// Makes the launcher's Chinese fonts available for the rest of the process, and gives their faces.
// Call it before GDI+ starts: it looks for fonts only once.
ui::FontFaces LoadProductFonts();

// Scales the user interface for a while: 144 DPI is 150 %.
class ScopedDpi {
 public:
  explicit ScopedDpi(int dpi);
  ScopedDpi(const ScopedDpi&) = delete;
  ScopedDpi& operator=(const ScopedDpi&) = delete;
  ~ScopedDpi();
};

}  // namespace test
