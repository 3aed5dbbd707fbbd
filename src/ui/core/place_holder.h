// PlaceHolder: an element's place in the tree and in the window.
#pragma once

#include <string>
#include <string_view>

#include "base/weak_callback.h"
#include "ui/resources/geometry.h"

namespace ui {

class Box;
class Window;

// Widths and heights that are not a number of pixels.
constexpr int kStretch = -1;  // Takes what the layout gives.
constexpr int kAuto = -2;     // Takes what the content needs.

enum class HorAlign { kLeft, kCenter, kRight };
enum class VerAlign { kTop, kCenter, kBottom };

// All sizes are device pixels. Layout and painting are only requested here; the window performs them at its next paint.
class PlaceHolder : public virtual base::SupportWeakCallback {
 public:
  PlaceHolder() = default;
  PlaceHolder(const PlaceHolder&) = delete;
  PlaceHolder& operator=(const PlaceHolder&) = delete;

  const std::wstring& GetName() const { return name_; }
  // The window learns names when a control is attached, so name it before that.
  void SetName(std::wstring_view name) { name_ = name; }

  Box* GetParent() const { return parent_; }
  virtual Window* GetWindow() const { return window_; }
  virtual void SetWindow(Window* window) { window_ = window; }
  // With `init` and a parent, Init follows.
  virtual void SetWindowAndParent(Window* window, Box* parent, bool init);
  virtual void Init() { OnInit(); }

  // Visible itself and inside visible boxes.
  virtual bool IsVisible() const { return visible_ && internVisible_; }
  // The element's own flag, whatever its boxes do.
  bool IsSelfVisible() const { return visible_; }

  // Pixels, kStretch or kAuto; lower values are ignored. Without `arrange` no layout is requested.
  void SetFixedWidth(int width, bool arrange = true, bool dpi_scale = true);
  void SetFixedHeight(int height, bool dpi_scale = true);
  Size GetFixedSize() const { return fixedSize_; }
  int GetFixedWidth() const { return fixedSize_.cx; }
  int GetFixedHeight() const { return fixedSize_.cy; }
  bool IsAutoSized() const { return fixedSize_.cx == kAuto || fixedSize_.cy == kAuto; }

  // The limits that layouts keep to. The setters take 96-DPI pixels; a negative minimum is ignored.
  Size GetMinSize() const { return minSize_; }
  Size GetMaxSize() const { return maxSize_; }
  void SetMinWidth(int width);
  void SetMinHeight(int height);
  void SetMaxWidth(int width);
  void SetMaxHeight(int height);
  // A length brought within the limits; a maximum below the minimum wins. A negative maximum width means none.
  int ClampWidth(int width) const;
  int ClampHeight(int height) const;

  HorAlign GetHorAlign() const { return horAlign_; }
  VerAlign GetVerAlign() const { return verAlign_; }
  void SetHorAlign(HorAlign align) { horAlign_ = align; }
  void SetVerAlign(VerAlign align) { verAlign_ = align; }

  // A float element is placed on its own inside its box, outside the layout's flow.
  bool IsFloat() const { return isFloat_; }
  void SetFloat(bool is_float);

  // The size wanted within `available`; kStretch in a dimension leaves it to the layout.
  virtual Size EstimateSize(Size available);
  bool NeedsReEstimate() const { return reEstimateSize_; }
  void SetReEstimateSize(bool needed) { reEstimateSize_ = needed; }

  // The rectangle in the window's client coordinates, as if no box were scrolled.
  const Rect& GetItemRect() const { return itemRect_; }
  virtual Rect GetPos(bool contain_shadow = true) const;
  virtual void SetPos(Rect rect) { itemRect_ = rect; }
  // How far the nearest scrolling ancestor has moved the element. Its float children stay, with all they hold.
  Point GetScrollOffset() const;
  // Where the element shows in the window: its position less the scroll offset.
  Rect GetScrolledRect() const;

  // True from a layout request until the next SetPos.
  bool IsArranged() const { return isArranged_; }
  // Requests a layout of the content: through the ancestors when the element is auto-sized.
  virtual void Arrange();
  // Requests a layout of the nearest ancestor whose size does not depend on this element.
  virtual void RelayoutAncestor();
  virtual void RelayoutSelf();
  virtual void Invalidate();
  // For a change of content: a new layout when the size follows the content, else a repaint.
  void RelayoutOrInvalidate();

  // Paints through an off-screen layer that is kept until the next Invalidate.
  bool IsUseCache() const { return useCache_; }
  void SetUseCache(bool use_cache) { useCache_ = use_cache; }

 protected:
  // Runs when the element, its attributes applied, has been given a window and a parent.
  virtual void OnInit() {}

  Rect itemRect_{};
  bool visible_ = true;
  bool internVisible_ = true;
  bool isArranged_ = true;
  bool cacheDirty_ = false;

 private:
  static constexpr int kNoMinimum = -1;
  static constexpr int kNoMaximum = 9999999;

  void SetFixedLength(int& length, int value, bool arrange, bool dpi_scale);
  void SetLimit(int& limit, int value);

  std::wstring name_;
  Window* window_ = nullptr;
  Box* parent_ = nullptr;
  Size fixedSize_{kStretch, kStretch};
  Size minSize_{kNoMinimum, kNoMinimum};
  Size maxSize_{kNoMaximum, kNoMaximum};
  HorAlign horAlign_ = HorAlign::kLeft;
  VerAlign verAlign_ = VerAlign::kTop;
  bool isFloat_ = false;
  bool reEstimateSize_ = true;
  bool useCache_ = false;
};

}  // namespace ui
