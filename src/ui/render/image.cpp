// A picture as a control shows it: which file, which part of it, where, and which frame.
#include "ui/render/image.h"

#include <algorithm>
#include <optional>

#include "base/string_util.h"
#include "ui/render/render_context.h"
#include "ui/resources/dpi_manager.h"
#include "ui/resources/skin_values.h"

namespace ui {
namespace {

struct Pair {
  std::wstring_view name;
  std::wstring_view value;
};

// Takes name='value' off the front of `text`.
std::optional<Pair> ConsumePair(std::wstring_view& text) {
  text = SkipBlanks(text);
  const std::wstring_view name(text.begin(),
                               std::ranges::find_if(text, [](wchar_t code) { return code == L'=' || IsBlank(code); }));
  text.remove_prefix(name.size());
  for (const wchar_t expected : {L'=', L'\''}) {
    text = SkipBlanks(text);
    if (!text.starts_with(expected)) return {};
    text.remove_prefix(1);
  }

  const size_t length = text.find(L'\'');
  if (length == std::wstring_view::npos) return {};
  const Pair pair{name, text.substr(0, length)};
  text.remove_prefix(length + 1);
  return pair;
}

struct Parsing {
  ImageAttribute& attribute;
  bool scaleDest = true;
};

using Value = std::wstring_view;

void SetFile(Parsing& p, Value value) { p.attribute.imageString = value; }

void SetDest(Parsing& p, Value value) {
  const Rect dest = ParseRect(value);
  p.attribute.dest = p.scaleDest ? DpiManager::GetInstance().ScaleRect(dest) : dest;
}

constexpr struct {
  std::wstring_view name;
  void (*apply)(Parsing&, Value);
} kKeys[] = {
    {L"file", SetFile},
    {L"res", SetFile},
    {L"destscale", [](Parsing& p, Value v) { p.scaleDest = ParseBool(v); }},
    {L"dest", SetDest},
    {L"source", [](Parsing& p, Value v) { p.attribute.source = ParseRect(v); }},
    {L"corner", [](Parsing& p, Value v) { p.attribute.corner = ParseRect(v); }},
    {L"fade", [](Parsing& p, Value v) { p.attribute.fade = static_cast<uint8_t>(ParseInt(v)); }},
    {L"xtiled", [](Parsing& p, Value v) { p.attribute.xtiled = ParseBool(v); }},
    {L"ytiled", [](Parsing& p, Value v) { p.attribute.ytiled = ParseBool(v); }},
    {L"playcount", [](Parsing& p, Value v) { p.attribute.playCount = ParseInt(v); }},
};

bool IsFullySet(const Rect& rect) {
  constexpr int kUnset = ImageAttribute::kUnset;
  return rect.left != kUnset && rect.top != kUnset && rect.right != kUnset && rect.bottom != kUnset;
}

}  // namespace

void ImageAttribute::Parse(std::wstring_view text) {
  Parsing parsing{*this};
  while (const std::optional<Pair> pair = ConsumePair(text)) {
    for (const auto& [name, apply] : kKeys) {
      if (name == pair->name && !pair->value.empty()) apply(parsing, pair->value);
    }
    if (!text.starts_with(L' ')) break;
  }
}

std::wstring MakeDestination(const Rect& dest) {
  return base::StringPrintf(L"destscale='false' dest='%d,%d,%d,%d'", dest.left, dest.top, dest.right, dest.bottom);
}

void Image::SetImageString(std::wstring_view text) {
  // Parsed aside, as `text` may be the attribute's own string.
  ImageAttribute parsed;
  parsed.simpleImageString = text;
  parsed.imageString = text;
  parsed.Parse(text);
  attribute = parsed;
  ClearCache();
}

void Image::ClearCache() {
  imageInfo.reset();
  currentFrame = 0;
  playing = false;
  cycledCount = 0;
}

void Image::Draw(IRenderContext& context, const Rect& paint, const Rect& bounds, std::wstring_view modify,
                 int fade) const {
  if (!imageInfo) return;
  ImageAttribute look = attribute;
  look.Parse(modify);
  context.DrawImage(paint, imageInfo->GetFrame(currentFrame),
                    IsFullySet(look.dest) ? look.dest.Translated(bounds.TopLeft()) : bounds,
                    IsFullySet(look.source) ? look.source : Rect::FromSize(imageInfo->GetSize()), look.corner,
                    fade == kImageOwnFade ? look.fade : static_cast<uint8_t>(fade), look.xtiled, look.ytiled);
}

}  // namespace ui
