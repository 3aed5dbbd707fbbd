// One font, as both GDI and GDI+ know it.
#include "ui/resources/font_info.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "base/scoped_handle.h"
#include "ui/resources/dpi_manager.h"
#include "ui/resources/gdiplus_api.h"

namespace ui {
namespace {

LOGFONTW ToLogFont(const FontDescription& description) {
  LOGFONTW font{};
  ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
  font.lfFaceName[description.faceName.copy(font.lfFaceName, std::size(font.lfFaceName) - 1)] = 0;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfHeight = -description.size;
  if (description.bold) font.lfWeight += FW_BOLD;
  font.lfUnderline = description.underline;
  font.lfItalic = description.italic;
  return font;
}

std::wstring GetSansSerifFace() {
  namespace flat = Gdiplus::DllExports;
  // FontFamily::GenericSansSerif would keep its family beyond the end of the GDI+ session.
  base::Scoped<Gdiplus::GpFontFamily*, &flat::GdipDeleteFontFamily> family;
  wchar_t name[LF_FACESIZE] = {};
  if (flat::GdipGetGenericFontFamilySansSerif(family.put()) == Gdiplus::Ok) {
    flat::GdipGetFamilyName(family.get(), name, LANG_NEUTRAL);
  }
  return name;
}

}  // namespace

struct FontInfo::Objects {
  // Null unless both libraries accept the font: GDI+ crashes when given one that it failed to make.
  static std::unique_ptr<Objects> Create(const FontDescription& description) {
    const base::ScopedDC dc(::CreateCompatibleDC(nullptr));
    auto objects = std::make_unique<Objects>(dc.get(), ToLogFont(description));
    if (!objects->handle || objects->font.GetLastStatus() != Gdiplus::Ok) return nullptr;
    return objects;
  }

  Objects(HDC dc, const LOGFONTW& log_font) : handle(::CreateFontIndirectW(&log_font)), font(dc, &log_font) {}

  base::ScopedFont handle;
  Gdiplus::Font font;
};

std::unique_ptr<FontInfo> FontInfo::Create(FontDescription description) {
  constexpr int kMaxSize = 2000;
  description.size = DpiManager::GetInstance().ScaleInt(std::clamp(description.size, -kMaxSize, kMaxSize));

  std::unique_ptr<Objects> objects = Objects::Create(description);
  if (!objects) {
    FontDescription substitute = description;
    substitute.faceName = GetSansSerifFace();
    objects = Objects::Create(substitute);
  }
  if (!objects) return nullptr;
  return std::make_unique<FontInfo>(std::move(description), std::move(objects));
}

bool FontInfo::IsFaceUsable(const FontDescription& description) {
  // GDI quietly picks another face for one that is missing, so ask for the family first.
  return Gdiplus::FontFamily(description.faceName.c_str()).IsAvailable() && Objects::Create(description) != nullptr;
}

FontInfo::FontInfo(FontDescription description, std::unique_ptr<Objects> objects)
    : description_(std::move(description)), objects_(std::move(objects)) {}

FontInfo::~FontInfo() = default;

HFONT FontInfo::GetHandle() const { return objects_->handle.get(); }

const Gdiplus::Font& FontInfo::GetGdiplusFont() const { return objects_->font; }

}  // namespace ui
