// ScrollBar: two arrows and a thumb on a track.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/weak_callback.h"
#include "ui/core/control.h"

namespace ui {

class ScrollableBox;

// A bar with an owner asks the owner to scroll and is told the result; one without moves its own position. It raises no
// event of its own. Input is in scroll_bar_input.cpp.
class ScrollBar : public Control {
 public:
  ScrollBar();

  ScrollableBox* GetOwner() const { return owner_; }
  void SetOwner(ScrollableBox* owner) { owner_ = owner; }

  // The largest position. 0 means that there is nothing to scroll, and hides the bar.
  int64_t GetScrollRange() const { return range_; }
  void SetScrollRange(int64_t range);
  // Always within the range.
  int64_t GetScrollPos() const { return scrollPos_; }
  void SetScrollPos(int64_t position);

  bool IsHorizontal() const { return horizontal_; }
  void SetHorizontal(bool horizontal);
  // The fixed size across the bar.
  int GetThickness() const { return horizontal_ ? GetFixedHeight() : GetFixedWidth(); }
  // The step of an arrow when there is no owner. This setter and the next take 96-DPI pixels.
  int GetLineSize() const { return lineSize_; }
  void SetLineSize(int size);
  int GetThumbMinLength() const { return thumbMinLength_; }
  void SetThumbMinLength(int length);
  // Button 1 points up or left, button 2 down or right.
  bool GetShowButton1() const { return button1_.shown; }
  void SetShowButton1(bool show);
  bool GetShowButton2() const { return button2_.shown; }
  void SetShowButton2(bool show);
  // The owner shows such a bar only while the mouse is over the owner.
  bool IsAutoHideScroll() const { return autoHideScroll_; }
  void SetAutoHideScroll(bool auto_hide) { autoHideScroll_ = auto_hide; }

  const Rect& GetButton1Rect() const { return button1_.rect; }
  const Rect& GetButton2Rect() const { return button2_.rect; }
  // All zero when the bar is too short for a thumb.
  const Rect& GetThumbRect() const { return thumb_.rect; }
  bool IsThumbDragged() const { return IsHeld(thumb_); }

  void SetBkStateImage(ControlStateType state, std::wstring_view image) { SetImage(background_, state, image); }
  void SetButton1StateImage(ControlStateType state, std::wstring_view image) {
    SetImage(button1_.images, state, image);
  }
  void SetButton2StateImage(ControlStateType state, std::wstring_view image) {
    SetImage(button2_.images, state, image);
  }
  void SetThumbStateImage(ControlStateType state, std::wstring_view image) { SetImage(thumb_.images, state, image); }
  void SetRailStateImage(ControlStateType state, std::wstring_view image) { SetImage(rail_, state, image); }

  void SetAttribute(std::wstring_view name, std::wstring_view value) override;
  void SetPos(Rect rect) override;
  void SetVisible(bool visible) override;
  void SetEnabled(bool enabled) override;
  void SetFocus() override;
  bool HasHotState() const override { return true; }
  bool ReleasesOnFocusLoss() const override { return true; }
  bool IsPointInside(Point point) const override { return itemRect_.Contains(point + GetOuterScrollOffset()); }
  void Invalidate() override;
  void HandleEvent(EventArgs* event) override;
  void Paint(IRenderContext& context, const Rect& dirty) override;
  void ClearImages() override;

 protected:
  bool OnMouseEnter(EventArgs* event) override;
  bool OnMouseLeave(EventArgs* event) override;
  bool OnButtonUp(EventArgs* event) override;

 private:
  static constexpr int kDefaultThickness = 16;

  struct Part {
    bool shown = true;
    Rect rect{};
    ControlStateType state = ControlStateType::kNormal;
    StateImage images;
  };

  // Geometry is worked out for a vertical bar. This turns it into a horizontal bar's, and back.
  Rect Orient(const Rect& rect) const;
  int Along(Point point) const { return horizontal_ ? point.x : point.y; }
  void PlaceParts();
  // A bar stays put while its owner scrolls, and moves only with the owner.
  Point GetOuterScrollOffset() const;

  void SetImage(StateImage& images, ControlStateType state, std::wstring_view image);
  void PaintButton1(IRenderContext& context) { PaintButton(context, button1_); }
  void PaintButton2(IRenderContext& context) { PaintButton(context, button2_); }
  void PaintButton(IRenderContext& context, Part& button);
  void PaintRail(IRenderContext& context);
  void PaintPart(IRenderContext& context, StateImage& images, ControlStateType state, const Rect& rect);

  bool ConsumeEvent(EventArgs* event);
  void SetPartStates(ControlStateType state);
  void Press(EventArgs* event);
  void Drag(Point point);
  void Release(EventArgs* event);
  void ScrollTimeHandle();
  void FollowDrag();
  void StepLine(bool forward);
  void PageTowards(Point point);
  void MoveBy(int64_t distance);
  static bool IsHeld(const Part& part) { return part.state == ControlStateType::kPushed; }

  ScrollableBox* owner_ = nullptr;
  bool horizontal_ = false;
  bool autoHideScroll_ = true;
  int64_t range_ = 100;
  int64_t scrollPos_ = 0;
  int lineSize_ = 8;
  int thumbMinLength_ = 30;

  Part button1_;
  Part button2_;
  Part thumb_;
  StateImage background_;
  StateImage rail_;

  Point lastMouse_{};             // Where the thumb was pressed,
  int64_t lastScrollPos_ = 0;     // the position at that moment,
  int64_t lastScrollOffset_ = 0;  // and how far it has been dragged since, in units of the position.
  int repeatTicks_ = 0;
  base::WeakCallbackFlag repeatTimerFlag_;
};

}  // namespace ui
