// CircleProgress: a progress drawn as a ring, with a picture that may travel on the end of the arc.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/controls/progress.h"

namespace Gdiplus {
class Graphics;
}

namespace ui {

class CircleProgress : public Progress {
 public:
  // Off: only the plain bar is painted.
  void SetCircular(bool circular);
  void SetClockwise(bool clockwise) { clockwise_ = clockwise; }
  void SetCircleWidth(int width);
  // A file on the disk, never in the archive: the path as it stands, or else below the window's skin folder.
  void SetIndicator(std::wstring_view path);

  void SetAttribute(std::wstring_view name, std::wstring_view value) override;
  void ClearImages() override;

 protected:
  void PaintStateImages(IRenderContext& context) override;

 private:
  void SetColor(Color& color, std::wstring_view name);
  std::unique_ptr<ImageInfo> LoadIndicator() const;
  void DrawRing(Gdiplus::Graphics& graphics, const Rect& bounds) const;

  bool circular_ = true;
  bool clockwise_ = true;
  int circleWidth_ = 1;
  Color backgroundColor_ = 0;
  Color foregroundColor_ = 0;
  Color gradientColor_ = 0;
  std::wstring indicatorPath_;
  // Empty until the file has been looked for; null when there is no picture.
  std::optional<std::unique_ptr<ImageInfo>> indicator_;
};

}  // namespace ui
