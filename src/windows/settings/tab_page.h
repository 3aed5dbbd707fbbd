// The base of the settings window's pages.
#pragma once

#include <functional>
#include <string_view>

#include "ui/controls/list_container_element.h"

class SettingForm;

namespace SettingComponents {

// A control that the skin lacks is left out, together with its behaviour.
class TabPage : public ui::ListContainerElement {
 public:
  // Once the skin's fragment has filled the page. An override calls this one first.
  virtual void Init(std::wstring_view name, SettingForm* form);
  // Forgets the window and the controls.
  virtual void Clear() { owningForm_ = nullptr; }
  // Follows the state of the update flow.
  virtual void Refresh() {}
  virtual void CloseDropDowns() {}

  // A page is no choice: selecting it would make the list jump.
  void Selected(bool, bool = false) override {}
  bool GetTabStopFlag() const override { return false; }

 protected:
  // False before Init, after Clear, and once the window is closing.
  bool IsActive() const;
  SettingForm& form() const { return *owningForm_; }

  // Runs `action` on the control's event, while the page is active.
  void On(ui::Control* control, ui::EventType type, std::function<void()> action);
  ui::Button* BindButton(std::wstring_view name, std::function<void()> on_click);
  void SetTip(std::wstring_view name, std::wstring_view text_id);

  // A game that runs must not be patched: brings it to the front and hides the launcher. False when there is none.
  bool YieldToRunningGame();

 private:
  SettingForm* owningForm_ = nullptr;
};

}  // namespace SettingComponents
