// The settings window: three tab labels beside one scrolling list of their pages.
#pragma once

#include <windows.h>

#include <string>

#include "engine/settings.h"
#include "windows/dialogs/modal_form.h"

namespace ui {
class ListBox;
}

// The pages edit a copy of the settings. A confirm applies it and answers kAnswerYes; all else answers kAnswerNo.
class SettingForm : public ModalForm {
 public:
  // False when no window appeared.
  static bool Open(HWND owner, DialogCallback callback);
  // This program's settings window; null when there is none or it is closing.
  static SettingForm* Find();

  // Has the pages follow the state of the update flow.
  void RefreshPages();
  // Highlights a tab and scrolls to its page. Other indexes are ignored.
  void SelectTab(int index);
  LauncherSettings& editSettings() { return editSettings_; }

  std::wstring GetWindowClassName() const override { return L"SettingForm"; }

 private:
  std::wstring GetSkinFolder() const override { return L"setting"; }
  void InitWindow() override;
  void OnClick(const std::wstring& name) override;
  bool OnKey(WPARAM key, LPARAM lparam) override;

  void AddTab(int index);
  void HighlightTab(int index);
  void OnPagesScroll();
  void OnConfirm();

  ui::ListBox* tabLabelList_ = nullptr;
  ui::ListBox* settingPageList_ = nullptr;
  int currentTab_ = -1;
  LauncherSettings editSettings_;
};
