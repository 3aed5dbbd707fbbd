// Option: a radio button, that is a check box whose selection deselects the rest of its group.
#pragma once

#include <string>
#include <string_view>

#include "ui/controls/check_box.h"

namespace ui {

// Groups belong to the window. Activation raises EventType::Click and then selects; it never deselects.
template <typename Base>
class OptionTemplate : public CheckBoxTemplate<Base> {
 public:
  ~OptionTemplate() override;

  virtual std::wstring GetGroup() const { return group_; }
  // A change announces the option's state anew, and a selected option deselects its new peers.
  virtual void SetGroup(std::wstring_view group);

  // Acts even when nothing changes. EventType::Select needs `trigger`; EventType::Unselect is always raised, also by
  // every peer that was not selected before.
  void Selected(bool select, bool trigger = false) override;
  void Activate() override;
  void SetAttribute(std::wstring_view name, std::wstring_view value) override;
  void SetWindow(Window* window) override;
  void SetWindowAndParent(Window* window, Box* parent, bool init) override;

 private:
  void JoinGroup();
  void LeaveGroup();
  bool DeselectPeers(bool trigger);

  std::wstring group_;
};

extern template class OptionTemplate<Control>;
extern template class OptionTemplate<Box>;

using Option = OptionTemplate<Control>;
using OptionBox = OptionTemplate<Box>;

}  // namespace ui
