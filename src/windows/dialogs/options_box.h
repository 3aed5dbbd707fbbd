// The box that asks the user to pick one of a few choices.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "windows/dialogs/modal_form.h"

// Answers the index of the selected choice, also when the system closes it. Esc closes it without an answer.
class OptionsBox : public ModalForm {
 public:
  // False when no box appeared.
  static bool Open(const OptionsBoxRequest& request);

  OptionsBox(DialogText content, std::wstring group_name, std::vector<DialogText> options, int selected_index,
             DialogText ok_text);

  std::wstring GetWindowClassName() const override { return L"OptionsBox"; }

 private:
  std::wstring GetSkinFolder() const override { return L"optionsbox"; }
  void InitWindow() override;
  void OnClick(const std::wstring& name) override;
  bool OnKey(WPARAM key, LPARAM lparam) override;
  void OnSystemClose() override { OnOK(); }

  void AddOption(ui::Box& list, int index);
  void OnOK() { Answer(selectedIndex_); }

  const DialogText contentText_;
  const std::wstring groupName_;
  const std::vector<DialogText> optionTexts_;
  int selectedIndex_;
  const DialogText okText_;
};
