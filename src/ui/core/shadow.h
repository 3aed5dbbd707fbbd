// The drop shadow that a layered window draws around its content.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ui/core/box.h"
#include "ui/core/control_ref.h"

namespace ui {

// Holds a window's real root inside a padding, in which its background image shows as the shadow.
class ShadowBox : public Box {
 public:
  void Paint(IRenderContext& context, const Rect& dirty) override;
  // Scaled. The content's corners are cut round by this much, and the shadow shows there.
  void SetContentRound(Size round) { contentRound_ = round; }

 private:
  Size contentRound_;
};

class Shadow {
 public:
  Shadow();

  bool IsAttached() const { return attached_; }
  void SetAttached(bool attached) { attached_ = attached; }

  // An image attribute string. Only the default image asks for rounded content corners.
  void SetImage(std::wstring_view image);

  // The margin on each side of the content; zero without a shadow and while maximised.
  Rect GetShadowCorner() const { return attached_ && !maximized_ ? savedCorner_ : Rect{}; }
  // Takes 96-DPI pixels.
  void SetShadowCorner(const Rect& corner);

  // Gives the control to make the window's root: `root` inside a ShadowBox, or itself when there is no shadow.
  std::unique_ptr<Control> AttachShadow(std::unique_ptr<Control> root);

  // Both do nothing unless a ShadowBox is in use.
  void SetMaximized(bool maximized);
  void OnDpiChanged();

 private:
  Box* GetShadowBox() const;
  void ShapeContent(Control& content) const;

  bool attached_ = true;
  bool useDefaultImage_ = true;
  bool maximized_ = false;
  std::wstring image_;
  Rect unscaledCorner_;
  Rect savedCorner_;      // Scaled; kept while the window is maximised.
  ControlRef shadowBox_;  // Owned by the window, which may replace its root.
};

}  // namespace ui
