// Control: the attributes that every control understands, attribute lists and style classes.
#include <algorithm>
#include <utility>
#include <vector>

#include "base/string_util.h"
#include "ui/core/attribute.h"
#include "ui/core/control.h"
#include "ui/core/global_manager.h"
#include "ui/core/window.h"
#include "ui/resources/dpi_manager.h"

namespace ui {
namespace {

using Text = std::wstring_view;
using enum ControlStateType;

constexpr Keyword<int> kLengths[] = {{L"stretch", kStretch}, {L"auto", kAuto}};
constexpr Keyword<HorAlign> kHorAligns[] = {
    {L"left", HorAlign::kLeft}, {L"center", HorAlign::kCenter}, {L"right", HorAlign::kRight}};
constexpr Keyword<VerAlign> kVerAligns[] = {
    {L"top", VerAlign::kTop}, {L"center", VerAlign::kCenter}, {L"bottom", VerAlign::kBottom}};
constexpr Keyword<CursorType> kCursorTypes[] = {
    {L"arrow", CursorType::kArrow}, {L"hand", CursorType::kHand}, {L"ibeam", CursorType::kIBeam}};

int ParseLength(Text text) { return FindKeyword(kLengths, text).value_or(ParseCoordinate(text)); }

// A word that the table lacks changes nothing.
template <const auto& kTable, auto kSetter>
void SetKeyword(Control& control, Text word) {
  if (const auto value = FindKeyword(kTable, word)) (control.*kSetter)(*value);
}

template <auto kSetter, ControlStateType kState>
void SetForState(Control& control, Text text) {
  (control.*kSetter)(kState, text);
}

template <auto kSetter, auto... kArguments>
void SetAnimation(Control& control, Text text) {
  (control.GetAnimationManager().*kSetter)(ParseBool(text), kArguments...);
}

void SetBorderSizeOrSides(Control& control, Text text) {
  if (text.find(L',') == Text::npos) {
    control.SetBorderSize(ParseCoordinate(text));
  } else {
    control.SetBorderSizes(ParseRect(text));
  }
}

// Takes name="value" off the front of `list`, and the blank after it. Anything else after the value ends the list.
std::optional<std::pair<Text, Text>> TakePair(Text& list) {
  const size_t equals = list.find(L'=');
  if (equals == Text::npos) return std::nullopt;
  const Text name = list.substr(0, equals);
  const Text quoted = list.substr(equals + 1);
  if (!quoted.starts_with(L'"') && !quoted.starts_with(L'\'')) return std::nullopt;
  const size_t closing_quote = quoted.find(quoted.front(), 1);
  if (closing_quote == Text::npos) return std::nullopt;

  const Text rest = quoted.substr(closing_quote + 1);
  list = rest.starts_with(L' ') ? rest.substr(1) : Text();
  return std::pair(name, quoted.substr(1, closing_quote - 1));
}

}  // namespace

void Control::SetAttribute(std::wstring_view name, std::wstring_view value) {
  static constexpr Attribute<Control> kAttributes[] = {
      {L"class", &Control::SetClass},
      {L"name", &Control::SetName},
      {L"dataid", &Control::SetDataId},
      {L"tooltiptext", &Control::SetToolTipText},
      {L"tooltiptextid", &Control::SetToolTipTextId},

      {L"width", [](Control& control, Text text) { control.SetFixedWidth(ParseLength(text)); }},
      {L"height", [](Control& control, Text text) { control.SetFixedHeight(ParseLength(text)); }},
      {L"maxwidth", [](Control& control, Text text) { control.SetMaxWidth(ParseLength(text)); }},
      {L"maxheight", [](Control& control, Text text) { control.SetMaxHeight(ParseLength(text)); }},
      {L"minwidth", [](Control& control, Text text) { control.SetMinWidth(ParseCoordinate(text)); }},
      {L"minheight", [](Control& control, Text text) { control.SetMinHeight(ParseCoordinate(text)); }},
      {L"margin", [](Control& control, Text text) { control.SetMargin(ParseRect(text)); }},
      {L"halign", &SetKeyword<kHorAligns, &Control::SetHorAlign>},
      {L"valign", &SetKeyword<kVerAligns, &Control::SetVerAlign>},
      {L"float", &Control::SetFloat},

      {L"visible", &Control::SetVisible},
      {L"fadevisible", &Control::SetFadeVisible},
      {L"channel", &Control::SetChannel},

      {L"enabled", &Control::SetEnabled},
      {L"mouse", &Control::SetMouseEnabled},
      {L"keyboard", &Control::SetKeyboardEnabled},
      {L"menu", &Control::SetContextMenuEnabled},
      {L"receivepointer", &Control::SetReceivePointer},
      {L"nofocus", [](Control& control, Text) { control.SetNoFocus(true); }},
      {L"cursortype", &SetKeyword<kCursorTypes, &Control::SetCursorType>},

      {L"state", &SetKeyword<kStateWords, &Control::SetState>},
      {L"alpha", &Control::SetAlpha},
      {L"cache", &Control::SetUseCache},
      {L"renderoffset",
       [](Control& control, Text text) {
         control.SetRenderOffset(DpiManager::GetInstance().ScalePoint(ParsePoint(text)));
       }},

      {L"bkcolor", [](Control& control, Text text) { control.SetBkColor(SkipBlanks(text)); }},
      {L"bkcolor1", [](Control& control, Text text) { control.SetBkColor(SkipBlanks(text)); }},
      {L"normalcolor", &SetForState<&Control::SetStateColor, kNormal>},
      {L"hotcolor", &SetForState<&Control::SetStateColor, kHot>},
      {L"pushedcolor", &SetForState<&Control::SetStateColor, kPushed>},
      {L"disabledcolor", &SetForState<&Control::SetStateColor, kDisabled>},

      {L"bkimage", &Control::SetBkImage},
      {L"bkimageadaptlanguage", &Control::bkImageAdaptLanguage_},
      {L"normalimage", &SetForState<&Control::SetStateImage, kNormal>},
      {L"hotimage", &SetForState<&Control::SetStateImage, kHot>},
      {L"pushedimage", &SetForState<&Control::SetStateImage, kPushed>},
      {L"disabledimage", &SetForState<&Control::SetStateImage, kDisabled>},
      {L"forenormalimage", &SetForState<&Control::SetForeStateImage, kNormal>},
      {L"forehotimage", &SetForState<&Control::SetForeStateImage, kHot>},
      {L"forepushedimage", &SetForState<&Control::SetForeStateImage, kPushed>},
      {L"foredisabledimage", &SetForState<&Control::SetForeStateImage, kDisabled>},

      {L"bordercolor", &Control::SetBorderColor},
      {L"bordersize", &SetBorderSizeOrSides},
      {L"borderround", &Control::SetBorderRound},
      {L"leftbordersize",
       [](Control& control, Text text) { control.SetBorderSide(&Rect::left, ParseCoordinate(text)); }},
      {L"topbordersize", [](Control& control, Text text) { control.SetBorderSide(&Rect::top, ParseCoordinate(text)); }},
      {L"rightbordersize",
       [](Control& control, Text text) { control.SetBorderSide(&Rect::right, ParseCoordinate(text)); }},
      {L"bottombordersize",
       [](Control& control, Text text) { control.SetBorderSide(&Rect::bottom, ParseCoordinate(text)); }},

      {L"fadealpha", &SetAnimation<&AnimationManager::SetFadeAlpha>},
      {L"fadehot", &SetAnimation<&AnimationManager::SetFadeHot>},
      {L"fadewidth", &SetAnimation<&AnimationManager::SetFadeWidth>},
      {L"fadeheight", &SetAnimation<&AnimationManager::SetFadeHeight>},
      {L"fadeinoutxfromleft", &SetAnimation<&AnimationManager::SetFadeInOutX, false>},
      {L"fadeinoutxfromright", &SetAnimation<&AnimationManager::SetFadeInOutX, true>},
      {L"fadeinoutyfromtop", &SetAnimation<&AnimationManager::SetFadeInOutY, false>},
      {L"fadeinoutyfrombottom", &SetAnimation<&AnimationManager::SetFadeInOutY, true>},
  };
  ApplyAttribute(kAttributes, *this, name, value);
}

void Control::ApplyAttributeList(std::wstring_view list) {
  // An attribute can raise events, whose handlers may destroy the control or the caller's text.
  const std::wstring copy(list);
  const LifeToken alive = GetWeakFlag();
  Text rest = copy;
  while (!alive.expired()) {
    const auto pair = TakePair(rest);
    if (!pair) break;
    SetAttribute(pair->first, pair->second);
  }
}

void Control::SetClass(std::wstring_view names) {
  const LifeToken alive = GetWeakFlag();
  for (const std::wstring& name : base::SplitStringToList(names, L" ")) {
    if (!alive.expired()) ApplyClass(name);
  }
}

void Control::ApplyClass(const std::wstring& name) {
  // A class may name other classes. One that names itself, or an endless chain, must not exhaust the stack.
  constexpr size_t kMaxClassDepth = 16;
  if (classesBeingApplied_.size() >= kMaxClassDepth || std::ranges::count(classesBeingApplied_, name) > 0) return;
  // Nor may a chain in which each class names the next many times take for ever.
  constexpr int kMaxClassesAtOnce = 256;
  classesApplied_ = classesBeingApplied_.empty() ? 0 : classesApplied_ + 1;
  if (classesApplied_ >= kMaxClassesAtOnce) return;

  std::wstring list = GlobalManager::GetClassAttributes(name);
  if (list.empty() && GetWindow()) list = GetWindow()->GetClassAttributes(name);

  const LifeToken alive = GetWeakFlag();
  classesBeingApplied_.push_back(name);
  ApplyAttributeList(list);
  if (!alive.expired()) classesBeingApplied_.pop_back();
}

void Control::SetChannel(std::wstring_view names) {
  Invalidate();
  if (std::ranges::count(base::SplitStringToList(names, L" "), GlobalManager::GetChannel()) == 0) SetFadeVisible(false);
}

bool Control::ApplyAttributeToReceiver(std::wstring_view receiver, std::wstring_view attribute_list) {
  Control* target = nullptr;
  if (receiver.starts_with(L"./") || receiver.starts_with(L".\\")) {
    target = FindSubControl(receiver.substr(2));
  } else if (GetWindow()) {
    target = GetWindow()->FindControl(receiver);
  }

  // The attributes may raise events in turn, and a skin's handlers must not set each other off without end.
  constexpr int kMaxNesting = 16;
  static int nesting = 0;
  if (!target || nesting >= kMaxNesting) return true;
  ++nesting;
  target->ApplyAttributeList(attribute_list);
  --nesting;
  return true;
}

}  // namespace ui
