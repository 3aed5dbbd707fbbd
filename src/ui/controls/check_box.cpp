// CheckBox: toggling, and the look of being selected.
#include "ui/controls/check_box.h"

#include "ui/core/attribute.h"
#include "ui/core/global_manager.h"
#include "ui/render/render_context.h"

namespace ui {

using enum StateImageType;

template <typename Base>
CheckBoxTemplate<Base>::CheckBoxTemplate() {
  selectedColors_.SetControl(this);
}

template <typename Base>
void CheckBoxTemplate<Base>::Selected(bool select, bool trigger) {
  if (select == selected_) return;
  StoreSelected(select);
  if (trigger) AnnounceSelected(select);
}

template <typename Base>
void CheckBoxTemplate<Base>::StoreSelected(bool select) {
  selected_ = select;
  this->Invalidate();
}

template <typename Base>
void CheckBoxTemplate<Base>::AnnounceSelected(bool select) {
  if (this->GetWindow()) this->RaiseEvent(select ? EventType::Select : EventType::Unselect);
}

template <typename Base>
void CheckBoxTemplate<Base>::Activate() {
  if (this->CanActivate()) Selected(!selected_, /*trigger=*/true);
}

template <typename Base>
void CheckBoxTemplate<Base>::SetSelectedStateColor(ControlStateType state, std::wstring_view color) {
  selectedColors_[state] = color;
  this->Invalidate();
}

template <typename Base>
void CheckBoxTemplate<Base>::SetSelectedTextColor(std::wstring_view color) {
  selectedTextColor_ = color;
  this->Invalidate();
}

template <typename Base>
void CheckBoxTemplate<Base>::SetAttribute(std::wstring_view name, std::wstring_view value) {
  static constexpr Attribute<CheckBoxTemplate> kAttributes[] = {
      {L"selected", [](CheckBoxTemplate& box, std::wstring_view text) { box.Selected(ParseBool(text), true); }},
      {L"selectedtextcolor", &CheckBoxTemplate::SetSelectedTextColor},
  };
  if (ApplyAttribute(kAttributes, *this, name, value) || SetSelectedLook(name, value)) return;
  ButtonTemplate<Base>::SetAttribute(name, value);
}

// The attributes that exist once for each state.
template <typename Base>
bool CheckBoxTemplate<Base>::SetSelectedLook(std::wstring_view name, std::wstring_view value) {
  if (const auto state = ParseStateAttribute(name, L"selected", L"color")) {
    SetSelectedStateColor(*state, value);
    return true;
  }
  static constexpr Keyword<StateImageType> kLayers[] = {{L"selected", kSelectedBackground},
                                                        {L"selectedfore", kSelectedForeground}};
  for (const auto& [prefix, type] : kLayers) {
    if (const auto state = ParseStateAttribute(name, prefix, L"image")) {
      this->stateImages_.SetImage(type, *state, value);
      this->RelayoutOrInvalidate();
      return true;
    }
  }
  return false;
}

template <typename Base>
Image* CheckBoxTemplate<Base>::GetSizingImage() {
  Image* const image = ButtonTemplate<Base>::GetSizingImage();
  return image ? image : this->stateImages_.GetEstimateImage(kSelectedBackground);
}

template <typename Base>
bool CheckBoxTemplate<Base>::HasHotState() const {
  return selectedColors_.HasHotColor() || ButtonTemplate<Base>::HasHotState();
}

template <typename Base>
void CheckBoxTemplate<Base>::PaintStateColors(IRenderContext& context) {
  if (!selected_) return ButtonTemplate<Base>::PaintStateColors(context);
  selectedColors_.PaintStatusColor(context, this->GetPaintRect(), this->GetState());
}

template <typename Base>
void CheckBoxTemplate<Base>::PaintStateImages(IRenderContext& context) {
  if (!selected_) return ButtonTemplate<Base>::PaintStateImages(context);
  this->stateImages_.PaintStatusImage(context, kSelectedBackground, this->GetState());
  this->stateImages_.PaintStatusImage(context, kSelectedForeground, this->GetState());
}

template <typename Base>
void CheckBoxTemplate<Base>::PaintText(IRenderContext& context) {
  if (!selected_) return ButtonTemplate<Base>::PaintText(context);
  const std::wstring text = this->GetText();
  if (text.empty()) return;
  std::wstring_view color = selectedTextColor_;
  if (color.empty()) color = this->GetStateTextColor(ControlStateType::kNormal);
  if (!this->IsEnabled()) color = this->GetStateTextColor(ControlStateType::kDisabled);
  context.DrawText(this->GetTextRect(), text, GlobalManager::GetTextColor(color), this->GetFont(), this->GetTextStyle(),
                   kOpaque, /*line_limit=*/false);
}

template class CheckBoxTemplate<Control>;
template class CheckBoxTemplate<Box>;

}  // namespace ui
