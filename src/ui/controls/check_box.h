// CheckBox: a button that is selected or not, and has a second look for being selected.
#pragma once

#include <string>
#include <string_view>

#include "ui/controls/button.h"

namespace ui {

// Activation toggles it and raises EventType::Select or EventType::Unselect, but no click.
template <typename Base>
class CheckBoxTemplate : public ButtonTemplate<Base> {
 public:
  CheckBoxTemplate();

  bool IsSelected() const { return selected_; }
  // A change raises its event only with `trigger`.
  virtual void Selected(bool select, bool trigger = false);

  void SetSelectedStateColor(ControlStateType state, std::wstring_view color);
  void SetSelectedTextColor(std::wstring_view color);

  void Activate() override;
  Image* GetSizingImage() override;
  bool HasHotState() const override;
  void SetAttribute(std::wstring_view name, std::wstring_view value) override;

 protected:
  // Stores the flag and repaints.
  void StoreSelected(bool select);
  // Raises the event that goes with `select`, if the control is in a window.
  void AnnounceSelected(bool select);

  void PaintStateColors(IRenderContext& context) override;
  void PaintStateImages(IRenderContext& context) override;
  void PaintText(IRenderContext& context) override;

 private:
  bool SetSelectedLook(std::wstring_view name, std::wstring_view value);

  bool selected_ = false;
  std::wstring selectedTextColor_;
  StateColorMap selectedColors_;
};

extern template class CheckBoxTemplate<Control>;
extern template class CheckBoxTemplate<Box>;

using CheckBox = CheckBoxTemplate<Control>;
using CheckBoxBox = CheckBoxTemplate<Box>;

}  // namespace ui
