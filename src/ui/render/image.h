// A picture as a control shows it: which file, which part of it, where, and which frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ui/render/image_info.h"
#include "ui/resources/geometry.h"

namespace ui {

class IRenderContext;

// The parsed form of "file='a.png' corner='4,4,4,4'", or of a bare file name.
struct ImageAttribute {
  static constexpr int kUnset = -1;
  static constexpr int kPlayForever = -1;

  void Init() { *this = {}; }
  // Applies the pairs of `text` up to the first malformed one, and leaves other fields alone.
  void Parse(std::wstring_view text);

  std::wstring simpleImageString;  // The text as it was given.
  std::wstring imageString;        // The file.
  Rect dest{kUnset, kUnset, kUnset, kUnset};
  Rect source{kUnset, kUnset, kUnset, kUnset};
  Rect corner;
  uint8_t fade = kOpaque;
  bool xtiled = false;
  bool ytiled = false;
  int playCount = kPlayForever;
};

// The `modify` text that draws an image at `dest`, in device pixels from the corner of its bounds.
std::wstring MakeDestination(const Rect& dest);

// As a fade: the one that the image's attribute gives.
constexpr int kImageOwnFade = -1;

struct Image {
  // Starts over with a new attribute string.
  void SetImageString(std::wstring_view text);
  // Lets go of the decoded picture and rewinds the animation; the attribute stays.
  void ClearCache();

  bool HasFile() const { return !attribute.imageString.empty(); }
  bool IsAnimated() const { return imageInfo && imageInfo->IsAnimated(); }

  // Draws the current frame, if there is one, over `bounds` or at the attribute's dest within
  // them. The pairs of `modify` override the attribute for this call.
  void Draw(IRenderContext& context, const Rect& paint, const Rect& bounds, std::wstring_view modify, int fade) const;

  ImageAttribute attribute;
  std::shared_ptr<ImageInfo> imageInfo;  // Null until the owner loads it.
  int currentFrame = 0;
  bool playing = false;
  int cycledCount = 0;
};

}  // namespace ui
