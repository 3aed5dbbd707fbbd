// Reads the screen: finds a text by drawing it too, and looking for that shape.
#include "support/launcher_driver/screen.h"

#include <objidl.h>
// After the COM declarations that it needs.
#include <gdiplus.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <tuple>

#include "base/scoped_handle.h"
#include "base/string_util.h"
#include "services/system/built_in_fonts.h"
#include "support/paths.h"
#include "support/temp_dir.h"

namespace test {
namespace {

using Pixels = std::vector<uint32_t>;

constexpr struct Font {
  int size;
  bool bold;
} kSkinFonts[] = {{12, false}, {14, false}, {16, false}, {18, false}, {20, false}, {16, true},
                  {18, true},  {20, true},  {22, true},  {28, true},  {30, true}};

// A pixel counts as part of a stroke from this coverage, out of 255.
constexpr int kInkCoverage = 150;
// By this much every stroke pixel is brighter, or darker, than every pixel around the strokes.
constexpr int kLeastContrast = 12;

int Brightness(uint32_t pixel) { return (pixel >> 8) & 0xFF; }

BITMAPINFO TopDownFormat(SIZE size) { return {{sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB}, {}}; }

Pixels Paint(SIZE size, const std::function<void(HDC)>& paint) {
  const BITMAPINFO format = TopDownFormat(size);
  void* bits = nullptr;
  const base::ScopedDC dc(::CreateCompatibleDC(nullptr));
  const base::ScopedBitmap bitmap(::CreateDIBSection(dc.get(), &format, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap) return {};
  const base::ScopedSelectObject selected(dc.get(), bitmap.get());
  paint(dc.get());
  ::GdiFlush();
  return Pixels(static_cast<uint32_t*>(bits), static_cast<uint32_t*>(bits) + size.cx * size.cy);
}

// Offsets from a text's top left corner, in a picture of a given width.
struct Shape {
  SIZE size{};
  std::vector<int> ink;
  std::vector<int> paper;
};

bool StartDrawing() {
  for (const BuiltInFont& file : {kHanSansRegular, kHanSansBold}) {
    ::AddFontResourceW((base::Utf8ToWide(FONTS_DIR "/") + file.fileName).c_str());
  }
  ULONG_PTR token = 0;
  const Gdiplus::GdiplusStartupInput input;
  return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
}

// In white, and otherwise as the launcher does it.
void DrawLine(HDC dc, std::wstring_view text, Font font) {
  static const bool started = StartDrawing();
  if (!started) return;
  LOGFONTW description{
      .lfHeight = -Scaled(font.size), .lfWeight = font.bold ? FW_BOLD : 0, .lfCharSet = DEFAULT_CHARSET};
  std::ranges::copy(std::wstring_view((font.bold ? kHanSansBold : kHanSansRegular).faceName), description.lfFaceName);
  const Gdiplus::Font face(dc, &description);
  if (face.GetLastStatus() != Gdiplus::Ok) return;
  const Gdiplus::SolidBrush white(Gdiplus::Color::White);
  Gdiplus::Graphics graphics(dc);
  graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
  graphics.DrawString(text.data(), static_cast<int>(text.size()), &face, Gdiplus::PointF(), &white);
}

Shape ShapeOf(std::wstring_view text, Font font, int picture_width) {
  const SIZE canvas{Scaled(font.size) * static_cast<int>(text.size() + 2), Scaled(font.size) * 2};
  const Pixels pixels = Paint(canvas, [&](HDC dc) { DrawLine(dc, text, font); });

  RECT bounds{};
  for (int i = 0; i < std::ssize(pixels); ++i) {
    const RECT pixel{i % canvas.cx, i / canvas.cx, i % canvas.cx + 1, i / canvas.cx + 1};
    if (Brightness(pixels[i]) >= kInkCoverage) ::UnionRect(&bounds, &bounds, &pixel);
  }
  Shape shape{.size = {bounds.right - bounds.left, bounds.bottom - bounds.top}};
  for (int y = 0; y < shape.size.cy; ++y) {
    for (int x = 0; x < shape.size.cx; ++x) {
      const int coverage = Brightness(pixels[(bounds.top + y) * canvas.cx + bounds.left + x]);
      if (coverage >= kInkCoverage) shape.ink.push_back(y * picture_width + x);
      if (coverage == 0) shape.paper.push_back(y * picture_width + x);
    }
  }
  // Scattered samples rule out a wrong place after very few of them.
  std::ranges::shuffle(shape.ink, std::minstd_rand());
  std::ranges::shuffle(shape.paper, std::minstd_rand());
  return shape;
}

const Shape& CachedShapeOf(std::wstring_view text, Font font, int picture_width) {
  static std::map<std::tuple<std::wstring, int, bool, int>, Shape> shapes;
  const auto [entry, is_new] = shapes.try_emplace({std::wstring(text), font.size, font.bold, picture_width});
  if (is_new) entry->second = ShapeOf(text, font, picture_width);
  return entry->second;
}

// Where the shape stands at `corner`: the brightness halfway between its faintest stroke and its strongest paper,
// with the sign that makes strokes the greater.
struct Contrast {
  int sign;
  int middle;
};

std::optional<Contrast> StandsAt(const Shape& shape, const uint32_t* corner) {
  const int sign = Brightness(corner[shape.ink[0]]) > Brightness(corner[shape.paper[0]]) ? 1 : -1;
  int faintest_ink = sign * Brightness(corner[shape.ink[0]]);
  int strongest_paper = sign * Brightness(corner[shape.paper[0]]);
  for (size_t i = 1; faintest_ink - strongest_paper >= kLeastContrast; ++i) {
    if (i >= std::max(shape.ink.size(), shape.paper.size()))
      return Contrast{sign, (faintest_ink + strongest_paper) / 2};
    if (i < shape.ink.size()) faintest_ink = std::min(faintest_ink, sign * Brightness(corner[shape.ink[i]]));
    if (i < shape.paper.size()) strongest_paper = std::max(strongest_paper, sign * Brightness(corner[shape.paper[i]]));
  }
  return std::nullopt;
}

// Nothing of the text's colour within a line's height to its left and right, so that a caption is not taken for the
// same words inside a longer line. The strokes' own smoothed edges reach a little past the shape.
bool StandsAlone(const Pixels& pixels, SIZE picture, POINT corner, SIZE shape, Contrast contrast) {
  const LONG margin = shape.cy;
  const LONG edge = shape.cy / 4;
  const LONG begin = std::max(0L, corner.x - margin);
  const LONG end = std::min(picture.cx, corner.x + shape.cx + margin);
  for (LONG y = corner.y; y < corner.y + shape.cy; ++y) {
    for (LONG x = begin; x < end; ++x) {
      const bool beside = x < corner.x - edge || x >= corner.x + shape.cx + edge;
      if (beside && contrast.sign * Brightness(pixels[y * picture.cx + x]) >= contrast.middle) return false;
    }
  }
  return true;
}

}  // namespace

double ScreenScale() {
  static const double scale = ::GetDeviceCaps(base::ScopedWindowDC(nullptr).get(), LOGPIXELSX) / 96.0;
  return scale;
}

int Scaled(int length) { return static_cast<int>(length * ScreenScale() + 0.5); }

Screenshot::Screenshot(const RECT& area)
    : origin_{area.left, area.top}, size_{area.right - area.left, area.bottom - area.top} {
  pixels_ = Paint(size_, [&](HDC dc) {
    const base::ScopedWindowDC screen(nullptr);
    ::BitBlt(dc, 0, 0, size_.cx, size_.cy, screen.get(), origin_.x, origin_.y, SRCCOPY | CAPTUREBLT);
  });
}

COLORREF Screenshot::ColorAt(POINT point) const {
  const uint32_t pixel = pixels_.at((point.y - origin_.y) * size_.cx + point.x - origin_.x);
  return RGB(GetBValue(pixel), GetGValue(pixel), GetRValue(pixel));
}

std::optional<POINT> Screenshot::FindText(std::wstring_view text, Standing standing) const {
  if (pixels_.empty()) return std::nullopt;
  std::optional<POINT> lowest;
  for (const Font font : kSkinFonts) {
    const Shape& shape = CachedShapeOf(text, font, size_.cx);
    if (shape.ink.empty() || shape.paper.empty()) continue;
    for (int y = size_.cy - shape.size.cy; y >= (lowest ? lowest->y - origin_.y : 0); --y) {
      for (int x = 0; x <= size_.cx - shape.size.cx; ++x) {
        const std::optional<Contrast> contrast = StandsAt(shape, &pixels_[y * size_.cx + x]);
        if (!contrast || (standing == Standing::kAlone && !StandsAlone(pixels_, size_, {x, y}, shape.size, *contrast)))
          continue;
        lowest = {origin_.x + x + shape.size.cx / 2, origin_.y + y + shape.size.cy / 2};
      }
    }
  }
  return lowest;
}

void Screenshot::SaveAsBitmap(const std::string& path) const {
  // GDI leaves a pixel's fourth byte as it finds it, mostly 0, and viewers read that byte of a 32-bit bitmap as its
  // opacity: everything that is not a layered window, the shell's dialogs among it, would come out blank.
  Pixels opaque = pixels_;
  for (uint32_t& pixel : opaque) pixel |= 0xFF000000;
  const BITMAPINFOHEADER format = TopDownFormat(size_).bmiHeader;
  constexpr DWORD kHeadersSize = sizeof(BITMAPFILEHEADER) + sizeof format;
  const auto bytes = static_cast<DWORD>(opaque.size() * sizeof opaque[0]);
  const BITMAPFILEHEADER header{MAKEWORD('B', 'M'), kHeadersSize + bytes, 0, 0, kHeadersSize};
  const auto as_text = [](const void* data, size_t size) { return std::string(static_cast<const char*>(data), size); };
  WriteFile(path, as_text(&header, sizeof header) + as_text(&format, sizeof format) + as_text(opaque.data(), bytes));
}

}  // namespace test
