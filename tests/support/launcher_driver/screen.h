// Reads the screen. The launcher paints all its controls itself, so their pixels are all that another process sees.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test {

// The screen's pixels per inch over 96: the launcher draws its skin and fonts that much larger.
double ScreenScale();
// `length` at 100 %, in pixels of the screen.
int Scaled(int length);

// How a text that is looked for stands among others.
enum class Standing {
  kInLine,
  // With nothing else drawn just to its left or right: a button's caption, not the same words in a longer line.
  kAlone,
};

// The pixels of a rectangle of the screen at one moment. Points are in screen coordinates.
class Screenshot {
 public:
  Screenshot() = default;
  explicit Screenshot(const RECT& area);

  COLORREF ColorAt(POINT point) const;
  // The middle of the lowest place where one line of `text` stands, in any colour and any of the skin's fonts.
  std::optional<POINT> FindText(std::wstring_view text, Standing standing = Standing::kInLine) const;
  void SaveAsBitmap(const std::string& path) const;

  bool operator==(const Screenshot& other) const { return pixels_ == other.pixels_; }

 private:
  POINT origin_{};
  SIZE size_{};
  std::vector<uint32_t> pixels_;
};

}  // namespace test
