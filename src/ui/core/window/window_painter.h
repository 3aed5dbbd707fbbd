// Lays out a window's tree, paints it off screen and puts the picture on the screen.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "ui/render/render_context.h"

namespace ui {

class Control;
class Window;

class WindowPainter {
 public:
  explicit WindowPainter(Window& window) : window_(window) {}

  void CreateRenderContext();
  IRenderContext* GetRenderContext() const { return renderContext_.get(); }

  uint8_t GetWindowAlpha() const { return windowAlpha_; }
  void SetWindowAlpha(uint8_t alpha) { windowAlpha_ = alpha; }
  Point GetRenderOffset() const { return renderOffset_; }
  void SetRenderOffset(Point offset) { renderOffset_ = offset; }

  void Invalidate(const Rect& rect);
  void NeedLayout() { needLayout_ = true; }
  bool IsLayoutPending() const { return needLayout_; }
  void OnRootReplaced() { needLayout_ = firstLayout_ = true; }

  // Answers WM_PAINT.
  void Paint();

 private:
  // These three run handlers, and give false when one of them destroyed the window.
  bool FitWindowToRoot();
  bool LayOut();
  bool LayOutChangedControls();

  void PrefetchImages();
  void LayOutAndRender();
  Rect TakeUpdateRect() const;
  void Render(Control& root, Rect dirty);
  void RestoreAlpha(Control& root, const Rect& dirty);
  void Present(const Rect& dirty);

  Window& window_;
  std::unique_ptr<IRenderContext> renderContext_;
  uint8_t windowAlpha_ = kOpaque;
  Point renderOffset_;
  bool needLayout_ = false;
  bool firstLayout_ = true;
  bool paintPosted_ = false;
};

}  // namespace ui
