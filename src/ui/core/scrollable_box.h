// ScrollableBox: a box that shows a part of its children, and the scroll bars that choose the part.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "ui/core/animation_player.h"
#include "ui/core/box.h"
#include "ui/core/scroll_bar.h"

namespace ui {

// The children keep the rectangles that the layout gave them; scrolling moves only the drawing origin and the point of
// hit tests. A change of the position raises EventType::ScrollChange. Scrolling and input are in
// scrollable_box_scrolling.cpp.
class ScrollableBox : public Box {
 public:
  // As the distance of a line step: the axis's own unit.
  static constexpr int kScrollUnit = -1;

  explicit ScrollableBox(std::unique_ptr<Layout> layout = std::make_unique<Layout>());

  // Both are 0 on an axis that has no bar or nothing to scroll.
  virtual Point GetScrollPos() const;
  virtual Size GetScrollRange() const;
  // Every other way to scroll ends here. Keeps the position within the range.
  virtual void SetScrollPos(Point position);
  virtual void SetScrollPosX(int x) { SetScrollPos({x, GetScrollPos().y}); }
  virtual void SetScrollPosY(int y) { SetScrollPos({GetScrollPos().x, y}); }

  int GetVerticalScrollUnit() const { return verticalScrollUnit_; }
  int GetHorizontalScrollUnit() const { return horizontalScrollUnit_; }
  // Animated steps in one direction add up.
  virtual void LineUp(int delta = kScrollUnit, bool animate = true);
  virtual void LineDown(int delta = kScrollUnit, bool animate = true);
  virtual void LineLeft(int delta = kScrollUnit, bool animate = true);
  virtual void LineRight(int delta = kScrollUnit, bool animate = true);
  virtual void PageUp();
  virtual void PageDown();
  virtual void PageLeft();
  virtual void PageRight();
  virtual void HomeUp() { SetScrollPosY(0); }
  virtual void HomeLeft() { SetScrollPosX(0); }
  // The position jumps at once; `animate` lets the picture slide after it. `arrange` lays the content out first.
  virtual void EndDown(bool arrange = true, bool animate = true);
  virtual void EndRight() { SetScrollPosX(GetScrollRange().cx); }
  virtual void TouchScrollUp(int delta);
  virtual void TouchScrollDown(int delta);

  // Holds EventType::ScrollChange back until ResetScrollFlag, which the end of an animated step calls too.
  bool IsScrollChangeSuppressed() const { return suppressScrollChange_; }
  void SuppressScrollChange() { suppressScrollChange_ = true; }
  virtual void ResetScrollFlag() { suppressScrollChange_ = false; }
  // The scroll position at which each child begins, as of the last layout that had something to scroll.
  const std::vector<int>& GetChildOffsets() const { return childOffsets_; }

  // Makes or destroys the bars. New ones get the class "vscrollbar" or "hscrollbar".
  virtual void EnableScrollBar(bool vertical, bool horizontal);
  virtual ScrollBar* GetVerticalScrollBar() const { return verticalScrollBar_.get(); }
  virtual ScrollBar* GetHorizontalScrollBar() const { return horizontalScrollBar_.get(); }
  virtual void SetWheelScrollEnabled(bool enabled) { wheelScrollEnabled_ = enabled; }
  // A box that is scrolled to its end stays there when its content changes.
  bool IsHoldEnd() const { return holdEnd_; }
  void SetHoldEnd(bool hold) { holdEnd_ = hold; }

  ScrollState GetScrollState() const override;
  void SetWindowAndParent(Window* window, Box* parent, bool init) override;
  void SetAttribute(std::wstring_view name, std::wstring_view value) override;
  void SetPos(Rect rect) override;
  void SetMouseEnabled(bool enabled) override;
  Control* FindControl(const ControlPredicate& matches, const FindOptions& options = {}) override;
  void HandleEvent(EventArgs* event) override;
  void PaintChildren(IRenderContext& context, const Rect& dirty) override;
  void ClearImages() override;

 protected:
  // False for null too.
  static bool HasRange(const ScrollBar* bar) { return bar && bar->GetScrollRange() != 0; }

  // SetPos without regard to "holdend".
  void ArrangeContent(Rect rect);
  // Places the children in `content` and returns the size that they take.
  virtual Size CalcRequiredSize(const Rect& content);
  virtual void UpdateVerticalScrollBar(const Rect& rect, int required_height);
  virtual void UpdateHorizontalScrollBar(const Rect& rect, int required_width);
  // `rect` less the bars that have a range.
  Rect ExcludeScrollBars(Rect rect) const;
  void PaintScrollBars(IRenderContext& context, const Rect& dirty);
  void StopScrollAnimation();

  bool OnMouseEnter(EventArgs* event) override;
  bool OnMouseLeave(EventArgs* event) override;

 private:
  static constexpr int kDefaultScrollUnit = 30;

  enum class Axis { kHorizontal, kVertical };

  // Those that exist, the vertical one first.
  std::vector<ScrollBar*> GetScrollBars() const;
  void EnableBar(std::unique_ptr<ScrollBar>& bar, bool enable, Axis axis);
  void UpdateScrollBar(ScrollBar& bar, const Rect& place, int overflow);
  void UpdateChildOffsets();
  void PaintChild(IRenderContext& context, Control& child, const Rect& dirty);
  void UpdateChildImages(bool forward);

  void Step(Axis axis, bool forward, int delta, bool animate);
  void SetAxisPos(Axis axis, int position);
  int GetPageHeight() const;
  void PlayEndDownAnimation(int start);
  bool ScrollByKey(Axis axis, wchar_t key);
  bool ScrollByTouch(const EventArgs& event);
  bool ScrollByEvent(const EventArgs& event);
  void FadeScrollBars(bool visible);

  std::unique_ptr<ScrollBar> verticalScrollBar_;
  std::unique_ptr<ScrollBar> horizontalScrollBar_;
  int verticalScrollUnit_ = kDefaultScrollUnit;
  int horizontalScrollUnit_ = kDefaultScrollUnit;
  Rect scrollBarPadding_{};
  bool scrollBarFloat_ = true;  // The bars lie over the content instead of taking room from it.
  bool holdEnd_ = false;
  bool wheelScrollEnabled_ = true;
  bool suppressScrollChange_ = false;
  bool inScrollBarRelayout_ = false;
  int layoutDepth_ = 0;
  Point lastTouchPoint_{-1, -1};
  std::vector<int> childOffsets_;
  AnimationPlayer scrollAnimation_;  // Serves both axes.
  Axis animatedAxis_ = Axis::kVertical;
  AnimationPlayer endDownAnimation_;
};

}  // namespace ui
