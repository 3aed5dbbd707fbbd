// Draws the gallery's pictures: rounded squares, discs and a shadow.
#include "gallery_pictures.h"

#include <algorithm>
#include <cmath>

#include "support/ui/pictures.h"

namespace test {
namespace {

// How far a pixel's centre lies outside a rounded square that fills a picture of `side` pixels but for `inset`.
double DistanceOutside(int x, int y, int side, double inset, double radius) {
  // How far a pixel's centre lies past the centre of the corner's circle along one axis, negative
  // before it.
  const auto beyond = [&](int at) { return std::abs(at + 0.5 - side / 2.0) - (side / 2.0 - inset - radius); };
  const double outside = std::hypot(std::max(beyond(x), 0.0), std::max(beyond(y), 0.0));
  // Negative inside the shape. For side 16 and radius 4, pixel (0, 8) has 3.5 and -3.5 beyond,
  // which gives 3.5 - 4 = -0.5. The corner pixel (0, 0) has 3.5 twice, about 4.95 - 4 = 0.95.
  return outside + std::min(std::max(beyond(x), beyond(y)), 0.0) - radius;
}

std::string Rounded(int side, double radius, ui::Color inside, ui::Color edge) {
  return MakePng({side, side}, [=](int x, int y) {
    const double distance = DistanceOutside(x, y, side, 0, radius);
    // Fades over one pixel across the outline: -0.5 gives full coverage, 0.95 gives none.
    const double coverage = std::clamp(0.5 - distance, 0.0, 1.0);
    // On a straight side the outermost pixel is at -0.5 and the next at -1.5, so the limit of
    // -1.25 makes the edge one pixel wide.
    return ui::WithAlpha(distance > -1.25 ? edge : inside, static_cast<uint8_t>(coverage * ui::kOpaque));
  });
}

std::string Shadow() {
  constexpr int kSide = 64;
  constexpr double kWidth = 14;
  constexpr double kDarkest = 90;
  return MakePng({kSide, kSide}, [](int x, int y) {
    // Falls from 1 at the inner square to 0 at 14 pixels from it, and squaring makes it fade
    // softly. Halfway down the left side, pixel 13 gets an alpha of 83 and pixel 0 gets 0.
    const double nearness = std::clamp(1 - DistanceOutside(x, y, kSide, kWidth, 2) / kWidth, 0.0, 1.0);
    return ui::WithAlpha(kBlack, static_cast<uint8_t>(nearness * nearness * kDarkest));
  });
}

}  // namespace

std::map<std::string, std::string> DrawGalleryPictures() {
  // GIF delays count in hundredths of a second.
  constexpr uint16_t kHalfASecond = 50;
  std::map<std::string, std::string> pictures = {
      {"public/bk_shadow.png", Shadow()},
      {"test/card.png", Rounded(24, 8, kWhite, kLine)},
      {"test/box.png", Rounded(16, 4, kWhite, kFaint)},
      {"test/box_hot.png", Rounded(16, 4, kTint, kAccent)},
      {"test/ring.png", Rounded(16, 8, kWhite, kFaint)},
      {"test/track.png", MakePng({4, 4}, kLine)},
      {"test/frame.png", MakeFramedPng({12, 12}, 4, kAccent, kGold)},
      {"test/blink.gif", MakeGif({16, 16}, {{kAccent, kHalfASecond}, {kGold, kHalfASecond}})},
  };
  const std::map<std::string, ui::Color> states = {
      {"normal", kAccent}, {"hot", kBright}, {"pushed", kDeep}, {"disabled", kFaint}};
  for (const auto& [state, color] : states) {
    pictures["test/face_" + state + ".png"] = Rounded(16, 4, color, color);
    // A radius of half the side turns the square into a disc.
    pictures["test/dot_" + state + ".png"] = Rounded(16, 8, color, color);
  }
  return pictures;
}

}  // namespace test
