// The fonts that a skin defines by id.
#include "ui/resources/font_table.h"

#include "ui/resources/dpi_manager.h"

namespace ui {

HFONT FontTable::AddFont(std::wstring_view id, FontDescription description, bool is_default) {
  const std::wstring key = id.empty() ? std::to_wstring(fonts_.size()) : std::wstring(id);
  if (!fonts_.contains(key)) {
    description.faceName = ResolveFace(description);
    std::unique_ptr<FontInfo> font = FontInfo::Create(std::move(description));
    if (!font) return nullptr;
    fonts_.emplace(key, std::move(font));
  }
  if (is_default) defaultFontId_ = key;
  return GetFont(key)->GetHandle();
}

const FontInfo* FontTable::GetFont(std::wstring_view id) const {
  const auto found = fonts_.find(id.empty() ? defaultFontId_ : id);
  return found == fonts_.end() ? nullptr : found->second.get();
}

std::wstring FontTable::ResolveFace(const FontDescription& description) const {
  const bool is_system = description.faceName == L"system";
  if (!is_system && description.faceName != L"button") return description.faceName;

  const FontFaces& faces = is_system ? systemFontFaces_ : buttonFontFaces_;
  FontDescription real = description;
  real.faceName = description.bold ? faces.bold : description.italic ? faces.italic : faces.normal;
  if (FontInfo::IsFaceUsable(real)) return real.faceName;
  return IsWindowsVersionAtLeast(kWindowsVista) ? L"微软雅黑" : L"Arial";
}

}  // namespace ui
