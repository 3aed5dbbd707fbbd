// Control: the base of everything that a window shows and sends input to.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/core/animation_manager.h"
#include "ui/core/background_image.h"
#include "ui/core/border.h"
#include "ui/core/event.h"
#include "ui/core/handler_map.h"
#include "ui/core/place_holder.h"
#include "ui/render/state_looks.h"

namespace ui {

class IRenderContext;

enum class CursorType { kArrow, kHand, kIBeam };

// Whatever the application wants to keep with a control.
class UserData {
 public:
  virtual ~UserData() = default;
};

using ControlPredicate = std::function<bool(Control*)>;

struct FindOptions {
  bool visibleOnly = false;
  bool enabledOnly = false;
  bool topFirst = false;            // Later children, which are painted on top, before earlier ones.
  bool parentFirst = false;         // A box before its children.
  std::optional<Point> hitPoint{};  // Only controls that take the mouse at this client point.
};

// Any event may destroy the control that receives it: who goes on after sending one checks GetWeakFlag() first.
// The implementation is split by job: control.cpp (geometry, visibility), control_attributes.cpp, control_events.cpp,
// control_data.cpp, control_images.cpp, control_paint.cpp.
class Control : public PlaceHolder, public IStateOwner {
 public:
  Control();
  ~Control() override;

  // Attributes. An override tries its own table (attribute.h) and passes other names on; unknown names are ignored.
  virtual void SetAttribute(std::wstring_view name, std::wstring_view value);
  // Applies name="value" or name='value' pairs, one blank apart, up to the first syntax error.
  void ApplyAttributeList(std::wstring_view list);
  // Applies the blank-separated style classes. A global class hides the window's class of the same name.
  void SetClass(std::wstring_view names);
  // Hides the control unless the distribution channel is among the blank-separated names.
  void SetChannel(std::wstring_view names);

  // Geometry.
  Size EstimateSize(Size available) override;
  // The size of the text for auto-sizing. Setting `estimate_again` keeps the result from being cached.
  virtual Size EstimateTextSize(Size available, bool& estimate_again);
  Rect GetPos(bool contain_shadow = true) const override;
  void SetPos(Rect rect) override;
  virtual Rect GetMargin() const { return margin_; }
  virtual void SetMargin(const Rect& margin, bool dpi_scale = true);
  virtual bool IsPointInside(Point point) const;

  // The first control of this subtree that `matches` accepts.
  virtual Control* FindControl(const ControlPredicate& matches, const FindOptions& options = {});
  // The control of this subtree with that name, in any case; null for an empty name.
  Control* FindSubControl(std::wstring_view name);

  // Visibility.
  virtual void SetVisible(bool visible);
  // Shows or hides through the control's animations.
  virtual void SetFadeVisible(bool visible);
  // The visibility inherited from the parent.
  virtual void SetInternalVisible(bool visible);

  // What windows and boxes need to know about the kind of a control.
  virtual Box* AsBox() { return nullptr; }
  virtual bool IsButton() const { return false; }
  // In the caption area a press goes to the control instead of dragging the window.
  virtual bool TakesCaptionClicks() const { return IsButton(); }
  // Tab is typed into the control instead of moving the focus.
  virtual bool WantsTabKey() const { return false; }
  virtual bool IsListElement() const { return false; }
  virtual bool GetTabStopFlag() const { return true; }
  // A press ends with a button-up when the window loses the keyboard focus.
  virtual bool ReleasesOnFocusLoss() const { return false; }

  // Events. Handlers hear only the control's own events; those added by code run before a skin's.
  void AddHandler(EventType type, EventCallback callback);
  void AddXmlHandler(EventType type, EventCallback callback);
  // Runs when the animated background image has reached its play count.
  void AddGifHandler(EventCallback callback);
  void SendEvent(EventType type, WPARAM w_param = 0, LPARAM l_param = 0, wchar_t key = 0, Point mouse_point = {},
                 float pressure = 0);
  // SendEvent with the window's last mouse position, for what the control reports itself (click, select...).
  void RaiseEvent(EventType type, WPARAM w_param = 0, LPARAM l_param = 0);
  // Runs the handlers and then, unless they refuse, HandleEvent.
  virtual void DispatchEvent(EventArgs* event);
  // The default handling; what it does not consume goes to the parent.
  virtual void HandleEvent(EventArgs* event);
  // The action of a skin's handler. A receiver "./name" is looked for below this control, any other in the window.
  // Always true, so that later handlers run.
  bool ApplyAttributeToReceiver(std::wstring_view receiver, std::wstring_view attribute_list);

  // Input.
  virtual bool IsEnabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);
  virtual bool IsMouseEnabled() const { return mouseEnabled_; }
  virtual void SetMouseEnabled(bool enabled) { mouseEnabled_ = enabled; }
  virtual bool IsKeyboardEnabled() const { return keyboardEnabled_; }
  virtual void SetKeyboardEnabled(bool enabled) { keyboardEnabled_ = enabled; }
  virtual bool IsContextMenuEnabled() const { return contextMenuEnabled_; }
  virtual void SetContextMenuEnabled(bool enabled) { contextMenuEnabled_ = enabled; }
  virtual bool IsMousePressed() const { return mousePressed_; }
  virtual void SetMousePressed(bool pressed) { mousePressed_ = pressed; }
  // Pointer down and up act like the left button.
  bool ReceivesPointer() const { return receivePointer_; }
  void SetReceivePointer(bool receive) { receivePointer_ = receive; }
  virtual bool IsFocused() const { return focused_; }
  virtual void SetFocus();
  bool IsNoFocus() const { return noFocus_; }
  void SetNoFocus(bool no_focus) { noFocus_ = no_focus; }
  virtual CursorType GetCursorType() const { return cursorType_; }
  void SetCursorType(CursorType type) { cursorType_ = type; }
  virtual bool CanActivate() const { return IsVisible() && IsEnabled(); }
  // Runs when a press is released inside the control.
  virtual void Activate() {}
  virtual void Deactivate() {}

  // The tooltip: the text, in which "<n>" breaks the line, or else the language text of the id.
  virtual std::wstring GetToolTipText() const;
  virtual void SetToolTipText(std::wstring_view text);
  virtual void SetToolTipTextId(std::wstring_view id);
  std::string GetToolTipTextUtf8() const;
  void SetToolTipTextUtf8(std::string_view text);
  void SetToolTipTextIdUtf8(std::string_view id);
  virtual int GetToolTipWidth() const { return toolTipWidth_; }
  // Takes 96-DPI pixels.
  virtual void SetToolTipWidth(int width);

  // Free for the application.
  virtual std::wstring GetDataId() const { return dataId_; }
  virtual void SetDataId(std::wstring_view id) { dataId_ = id; }
  std::string GetDataIdUtf8() const;
  void SetDataIdUtf8(std::string_view id);
  virtual UserData* GetUserData() const { return userData_.get(); }
  virtual void SetUserData(std::unique_ptr<UserData> data) { userData_ = std::move(data); }

  // Look. Colours are names of the global colour table, images are image attribute strings.
  ControlStateType GetState() const { return state_; }
  // Without a fade: the hot alpha jumps with it.
  void SetState(ControlStateType state);
  virtual bool HasHotState() const;
  const std::wstring& GetBkColor() const { return bkColor_; }
  void SetBkColor(std::wstring_view color);
  const std::wstring& GetStateImage(ControlStateType state) const;
  // A hot colour or image turns the hot fade on.
  void SetStateColor(ControlStateType state, std::wstring_view color);
  void SetStateImage(ControlStateType state, std::wstring_view image);
  void SetForeStateImage(ControlStateType state, std::wstring_view image);
  const Image& GetBkImage() const { return bkImage_.GetImage(); }
  void SetBkImage(std::wstring_view image);
  // The border's setters take 96-DPI pixels. A single size clears the sides' own.
  const Border& GetBorder() const { return border_; }
  void SetBorderColor(std::wstring_view color);
  void SetBorderSize(int size);
  void SetBorderSizes(const Rect& sides);
  void SetBorderRound(Size round);
  // The opacity of the control and its children.
  int GetAlpha() const { return alpha_; }
  void SetAlpha(int alpha);
  // How far the hot look covers the normal one.
  int GetHotAlpha() const { return hotAlpha_; }
  void SetHotAlpha(int alpha);
  std::optional<int> GetHotFadeAlpha() const override;
  // A positive offset moves the drawing left and up.
  Point GetRenderOffset() const { return renderOffset_; }
  void SetRenderOffset(Point offset);
  void SetRenderOffsetX(int x) { SetRenderOffset({x, renderOffset_.y}); }
  void SetRenderOffsetY(int y) { SetRenderOffset({renderOffset_.x, y}); }
  AnimationManager& GetAnimationManager() { return animations_; }

  // Painting. PaintWithAlpha adds opacity, clip and render offset to Paint and PaintChildren.
  virtual void PaintWithAlpha(IRenderContext& context, const Rect& dirty);
  virtual void Paint(IRenderContext& context, const Rect& dirty);
  virtual void PaintChildren(IRenderContext& context, const Rect& dirty);
  // The part of the control that Paint is drawing.
  const Rect& GetPaintRect() const { return paintRect_; }
  // `modify` overrides attributes for this call. An image that cannot be
  // loaded gives false and is forgotten.
  bool DrawImage(IRenderContext& context, Image& image, std::wstring_view modify = {},
                 int fade = kImageOwnFade) override;

  // Images.
  virtual Image* GetSizingImage();
  // Loads the picture, relative to the window's skin folder, unless the image holds it already.
  void ResolveImage(Image& image) const;
  // Take the background picture from the cache, and let go of it, as a scrolling box brings the control near and far.
  virtual void LoadImages();
  virtual void UnloadImages();
  // Lets go of every picture, so that the next paint loads them anew.
  virtual void ClearImages();
  // The pictures that a first paint of the control is likely to load: the background, and the normal, hot and disabled
  // looks.
  void ListImagesToLoad(std::vector<std::wstring>& paths) const;
  void AdvanceGifFrame() { bkImage_.Advance(); }
  void HaltGif(int frame = kGifCurrentFrame) { bkImage_.Halt(frame); }
  void FinishGif() { bkImage_.Finish(); }

 protected:
  // The mouse state machine; true when the event changed the state.
  virtual bool OnMouseEnter(EventArgs* event);
  virtual bool OnMouseLeave(EventArgs* event);
  virtual bool OnButtonDown(EventArgs* event);
  virtual bool OnButtonUp(EventArgs* event);
  // True for a mouse event while the mouse is disabled. Control::HandleEvent passes such an event to the parent.
  bool IgnoresEvent(const EventArgs& event) const { return !IsMouseEnabled() && IsMouseEvent(event.type); }
  // Runs the handlers that code and skin added; false when they refuse or the control is gone.
  bool RunOwnHandlers(EventArgs* event, const LifeToken& alive) const;

  // Whether a search with these options enters the control at all.
  bool IsSearchable(const FindOptions& options) const;

  // The steps of Paint, in their order.
  virtual void PaintBkColor(IRenderContext& context);
  virtual void PaintBkImage(IRenderContext& context);
  virtual void PaintStateColors(IRenderContext& context);
  virtual void PaintStateImages(IRenderContext& context);
  virtual void PaintText(IRenderContext& context);
  virtual void PaintBorder(IRenderContext& context);
  // The off-screen layer, made on first use.
  IRenderContext* EnsureRenderContext();

  StateColorMap stateColors_;
  StateImageMap stateImages_;
  ControlStateType state_ = ControlStateType::kNormal;
  Rect paintRect_{};
  Size estimateCache_{};
  bool focused_ = false;

 private:
  static constexpr int kDefaultToolTipWidth = 300;

  void InvalidateWithinAncestors(const Rect& rect);
  void OnHidden();

  bool ConsumeEvent(EventArgs* event);
  bool ContainsPointedControl() const;
  bool ChangeHover(ControlStateType from, ControlStateType to);
  void ShowOwnCursor() const;
  void OnGifFinished();

  void ApplyClass(const std::wstring& name);
  void SetBorderSide(int Rect::*side, int width);

  void PaintClipped(IRenderContext& context, const Rect& dirty, bool with_children);
  void PaintThroughLayer(IRenderContext& context, const Rect& visible, bool with_children);
  std::wstring GetImagePath(const Image& image) const;

  std::vector<std::wstring> classesBeingApplied_;
  int classesApplied_ = 0;  // On behalf of the first of those.

  HandlerMap handlers_;
  HandlerMap xmlHandlers_;
  EventCallbacks gifHandlers_;

  bool enabled_ = true;
  bool mouseEnabled_ = true;
  bool keyboardEnabled_ = true;
  bool contextMenuEnabled_ = false;
  bool mousePressed_ = false;
  bool receivePointer_ = true;
  bool noFocus_ = false;
  bool inResizeEvent_ = false;
  CursorType cursorType_ = CursorType::kArrow;

  std::wstring toolTipText_;
  std::wstring toolTipTextId_;
  int toolTipWidth_ = kDefaultToolTipWidth;
  std::wstring dataId_;
  std::unique_ptr<UserData> userData_;

  Rect margin_{};
  std::wstring bkColor_;
  BackgroundImage bkImage_;
  bool bkImageAdaptLanguage_ = false;
  Border border_;
  int alpha_ = kOpaque;
  int hotAlpha_ = 0;
  Point renderOffset_{};
  std::unique_ptr<IRenderContext> cacheContext_;
  AnimationManager animations_;
};

}  // namespace ui
