// The fonts that a skin defines by id.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "ui/resources/font_info.h"

namespace ui {

// The real faces behind a face name that skins use.
struct FontFaces {
  std::wstring normal;
  std::wstring bold;
  std::wstring italic;
};

// GDI+ must be running from the first AddFont until the fonts are removed.
class FontTable {
 public:
  // What the faces "system" and "button" stand for in fonts added from now on. A face that is not
  // installed gives way to the system's own.
  void SetSystemFontFaces(FontFaces faces) { systemFontFaces_ = std::move(faces); }
  void SetButtonFontFaces(FontFaces faces) { buttonFontFaces_ = std::move(faces); }

  // An empty id stands for the number of fonts so far. An id that is taken keeps its font. Gives
  // the font registered under the id, or null when none could be made.
  HFONT AddFont(std::wstring_view id, FontDescription description, bool is_default);

  // An empty id means the default font. Null for an unknown id.
  const FontInfo* GetFont(std::wstring_view id) const;

  // The id of the default font is kept.
  void RemoveAllFonts() { fonts_.clear(); }

 private:
  std::wstring ResolveFace(const FontDescription& description) const;

  FontFaces systemFontFaces_;
  FontFaces buttonFontFaces_;
  std::wstring defaultFontId_;
  std::map<std::wstring, std::unique_ptr<FontInfo>, std::less<>> fonts_;
};

}  // namespace ui
