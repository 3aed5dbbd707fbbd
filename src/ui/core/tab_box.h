// TabBox: a box that shows one of its children, the pages, at a time.
#pragma once

#include <memory>
#include <string_view>

#include "ui/core/box.h"

namespace ui {

class TabBox : public Box {
 public:
  explicit TabBox(std::unique_ptr<Layout> layout = std::make_unique<Layout>());

  // -1 when no page is shown.
  int GetCurSel() const { return currentIndex_; }
  // False for an index out of range. A change raises EventType::Select with the new index as wParam and the old one as
  // lParam.
  bool SelectItem(int index);
  // Makes a page transparent and deaf to the mouse, but leaves it in the layout.
  void HidePage(int index);

  // Pages slide in and out, and stay visible while they are not shown. Set it before adding pages.
  bool IsFadeSwitch() const { return fadeSwitch_; }
  void SetFadeSwitch(bool fade) { fadeSwitch_ = fade; }

  void SetAttribute(std::wstring_view name, std::wstring_view value) override;
  bool Add(std::unique_ptr<Control> page) override;
  bool AddAt(std::unique_ptr<Control>&& page, int index) override;
  bool Remove(Control* page) override;
  bool RemoveAt(int index) override { return Remove(GetItemAt(index)); }
  void RemoveAll() override;

 private:
  void SetPageShown(Control& page, bool shown);
  void SwitchPage(int index, int old_index);
  static void SetPageActive(Control& page, bool active);

  int currentIndex_ = -1;
  bool fadeSwitch_ = false;
};

}  // namespace ui
