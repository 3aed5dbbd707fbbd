// Small helpers with which the windows find, build and drive their controls.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "ui/controls/label.h"
#include "ui/controls/progress.h"
#include "ui/core/global_manager.h"
#include "ui/core/tab_box.h"

// A skin decides which controls exist, so every helper that takes a pointer does nothing for null.

// Null when `parent` holds no such control, or one of another kind.
template <typename T = ui::Control>
T* FindPart(ui::Control& parent, std::wstring_view name) {
  return dynamic_cast<T*>(parent.FindSubControl(name));
}

// Fills `owned` from a skin fragment and appends it to `parent`.
template <typename T>
T& AddPart(ui::Box& parent, std::wstring_view fragment, std::unique_ptr<T> owned = std::make_unique<T>()) {
  T& part = *owned;
  ui::GlobalManager::FillBoxWithCache(&part, fragment);
  parent.Add(std::move(owned));
  return part;
}

// Calls `action` for every child of `parent` that is a T.
template <typename T, typename Action>
void ForEachPart(const ui::Box& parent, Action action) {
  for (int index = 0; index < parent.GetCount(); ++index) {
    if (auto* part = dynamic_cast<T*>(parent.GetItemAt(index))) action(*part);
  }
}

// Null unless the page that `tabs` shows is a T.
template <typename T>
T* ShownPage(const ui::TabBox* tabs) {
  return tabs ? dynamic_cast<T*>(tabs->GetItemAt(tabs->GetCurSel())) : nullptr;
}

// Runs `action` on each click for as long as `owner` lives, and lets the click go on.
template <typename Owner>
void OnClick(ui::Control* control, Owner* owner, void (Owner::*action)()) {
  if (!control) return;
  control->AddHandler(ui::EventType::Click, owner->ToWeakCallback([=](ui::EventArgs*) {
    (owner->*action)();
    return true;
  }));
}

// A press opens the address that the common configuration has under `key`.
void OpenLinkOnPress(ui::Control& control, const std::string& key);

void ShowText(ui::Label* label, std::wstring_view text);
// Drops the label's literal text.
void ShowTextId(ui::Label* label, std::wstring_view id);
// Shows a language text with `argument` in the place of its placeholder.
void ShowFormatted(ui::Label* label, std::wstring_view format_id, std::wstring_view argument);
void ShowValue(ui::Progress* progress, double percent);
void Enable(ui::Control* control, bool enabled);
// Gives the button another look, but keeps its size.
void ChangeButtonClass(ui::Control* button, std::wstring_view name);

std::wstring LanguageText(std::wstring_view id);
// A box with the one button "confirm", over `owner` or else the main window.
void ShowNotice(const std::wstring& text_id, HWND owner = nullptr);
