// One font, as both GDI and GDI+ know it.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

namespace Gdiplus {
class Font;
}

namespace ui {

struct FontDescription {
  std::wstring faceName;
  int size = 12;  // Pixels.
  bool bold = false;
  bool underline = false;
  bool italic = false;
};

class FontInfo {
  struct Objects;

 public:
  // Scales the size for the DPI. A face that GDI+ cannot draw gives way to its sans-serif family;
  // null when that fails too.
  static std::unique_ptr<FontInfo> Create(FontDescription description);

  // Whether a font of this very face can be made.
  static bool IsFaceUsable(const FontDescription& description);

  FontInfo(FontDescription description, std::unique_ptr<Objects> objects);
  ~FontInfo();

  // The face that was asked for, and the scaled size.
  const FontDescription& GetDescription() const { return description_; }
  HFONT GetHandle() const;
  const Gdiplus::Font& GetGdiplusFont() const;

 private:
  FontDescription description_;
  std::unique_ptr<Objects> objects_;
};

}  // namespace ui
