// Which picture and colour a control shows in which state.
#include "ui/render/state_looks.h"

#include "render_fixture.h"

namespace ui {
namespace {

using namespace test;
using enum ControlStateType;

// Checks which picture or colour is chosen for a control's state and how strongly it is painted.
// The test class plays the control: it supplies the progress of the hot fade and, for pictures,
// writes each request down as file and fade without drawing. Colours are painted for real and read
// back from the bitmap.
class StateLooksTest : public RenderFixture, public IStateOwner {
 protected:
  std::optional<int> GetHotFadeAlpha() const override { return hotAlpha_; }

  bool DrawImage(IRenderContext&, Image& image, std::wstring_view, int fade) override {
    // Replaces the marker for "as the image says" by the image's own value, so that the record
    // always shows a number.
    if (fade == kImageOwnFade) fade = image.attribute.fade;
    drawn_ += image.attribute.imageString + L"@" + std::to_wstring(fade) + L" ";
    return true;
  }

  std::optional<int> hotAlpha_;
  std::wstring drawn_;
};

TEST_F(StateLooksTest, PicturesFallBackOrFade) {
  // A state without a picture falls back, pushed to hot and then to normal. While a hot fade runs,
  // the hot picture goes over the normal one. If both are the same picture, a single draw
  // suffices, with a fade in between: (200 * 155 + 255 * 100) / 255 is 221. The same file with
  // another source is a different picture, so both are drawn. Disabled and pushed ignore the hot
  // fade.
  const struct {
    const wchar_t *normal, *hot, *pushed;
    ControlStateType state;
    std::optional<int> hotAlpha;
    const wchar_t* expected;
  } kCases[] = {
      {L"n", L"", L"", kPushed, {}, L"n@255 "},
      {L"n", L"", L"p", kHot, {}, L"n@255 "},
      {L"n", L"h", L"p", kDisabled, 255, L"n@255 "},
      {L"n", L"h", L"p", kPushed, 255, L"p@255 "},
      {L"n", L"file='h' fade='9'", L"", kHot, {}, L"h@9 "},
      {L"n", L"file='h' fade='9'", L"", kPushed, {}, L"h@255 "},
      {L"file='n' fade='200'", L"h", L"", kNormal, 128, L"n@200 h@128 "},
      {L"file='n' fade='200'", L"n", L"", kHot, 100, L"n@221 "},
      {L"n", L"file='n' source='0,0,1,1'", L"", kHot, 100, L"n@255 n@100 "},
  };
  constexpr StateImageType kType = StateImageType::kSelectedForeground;
  for (const auto& [normal, hot, pushed, state, hot_alpha, expected] : kCases) {
    // A new map for each case, so no picture carries over from the one before.
    StateImageMap images;
    images.SetControl(this);
    images.SetImage(kType, kNormal, normal);
    images.SetImage(kType, kHot, hot);
    images.SetImage(kType, kPushed, pushed);
    hotAlpha_ = hot_alpha;
    drawn_.clear();
    images.PaintStatusImage(*context_, kType, state);
    EXPECT_EQ(drawn_, expected);
  }
}

// First means the order of the states, not the order of setting: the disabled picture is set
// earlier, yet the hot one is returned. A type without pictures gives null and does not borrow
// from another type.
TEST_F(StateLooksTest, AControlIsSizedByItsFirstPicture) {
  StateImageMap images;
  images.SetImage(StateImageType::kBackground, kDisabled, L"d");
  images.SetImage(StateImageType::kBackground, kHot, L"h");
  EXPECT_EQ(images.GetEstimateImage(StateImageType::kBackground)->attribute.imageString, L"h");
  EXPECT_EQ(images.GetEstimateImage(StateImageType::kForeground), nullptr);
}

TEST_F(StateLooksTest, ColoursFallBackOrFade) {
  // A running fade counts for more than the state: hot at alpha 0 still shows the normal red. At
  // 128 the blue covers about half, giving 0x7F red and 0x80 blue, with the result still opaque.
  // Without a hot colour the normal one stays, whatever the fade.
  const struct {
    const wchar_t* hot;
    ControlStateType state;
    std::optional<int> hotAlpha;
    Color expected;
  } kCases[] = {{L"blue", kPushed, {}, kBlue},       {L"", kPushed, {}, kRed},
                {L"blue", kDisabled, 255, kRed},     {L"blue", kHot, 0, kRed},
                {L"blue", kNormal, 128, 0xFF7F0080}, {L"", kHot, 128, kRed}};
  StateColorMap colors;
  colors.SetControl(this);
  colors[kNormal] = L"red";
  for (const auto& [hot, state, hot_alpha, expected] : kCases) {
    colors[kHot] = hot;
    hotAlpha_ = hot_alpha;
    context_->Clear();
    colors.PaintStatusColor(*context_, kAll, state);
    EXPECT_THAT(At(0, 0), IsNearColor(expected));
  }
}

}  // namespace
}  // namespace ui
