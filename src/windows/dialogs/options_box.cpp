// The box that asks the user to pick one of a few choices.
#include "windows/dialogs/options_box.h"

#include <memory>
#include <utility>

#include "ui/controls/option.h"

namespace {

// Shows one radio button for each choice and keeps the index of the selected one. Open turns the
// request's ids into language texts, InitWindow creates the options, and their Select handlers
// write selectedIndex_, which the ok button or a system close passes to Answer. The close button
// goes straight to Close, so it posts no answer.
constexpr wchar_t kOkButton[] = L"btn_ok";

}  // namespace

bool OptionsBox::Open(const OptionsBoxRequest& request) {
  const auto by_id = [](const std::wstring& id) { return DialogText{.isTextId = true, .text = id}; };
  std::vector<DialogText> options;
  for (const std::wstring& id : request.optionTextIds) options.push_back(by_id(id));
  auto box = std::make_unique<OptionsBox>(by_id(request.textId), request.groupName, std::move(options),
                                          request.selectedIndex, by_id(request.confirmTextId));
  return OpenModal(std::move(box), request.owner, request.callback) != nullptr;
}

OptionsBox::OptionsBox(DialogText content, std::wstring group_name, std::vector<DialogText> options, int selected_index,
                       DialogText ok_text)
    : contentText_(std::move(content)),
      groupName_(std::move(group_name)),
      optionTexts_(std::move(options)),
      selectedIndex_(selected_index),
      okText_(std::move(ok_text)) {}

void OptionsBox::InitWindow() {
  ModalForm::InitWindow();
  contentText_.ShowIn(FindControl<ui::Label>(L"content"));
  if (auto* list = FindControl<ui::VBox>(L"option_vlist")) {
    for (int index = 0; index < std::ssize(optionTexts_); ++index) AddOption(*list, index);
  }
  if (auto* ok_button = FindControl<ui::Button>(kOkButton)) {
    okText_.ShowIn(ok_button);
    ok_button->SetFocus();
  }
}

void OptionsBox::OnClick(const std::wstring& name) {
  if (name == kOkButton) {
    OnOK();
  } else if (name == kCloseButton) {
    Close();
  }
}

bool OptionsBox::OnKey(WPARAM key, LPARAM) {
  // The base class would answer kAnswerNo, an int that the callback could not tell from an index
  // by its type.
  if (key == VK_ESCAPE) Close();
  return false;
}

void OptionsBox::AddOption(ui::Box& list, int index) {
  auto created = std::make_unique<ui::Option>();
  // Taken before the move below empties created; it is used after that only if the list accepted
  // the option.
  ui::Option& option = *created;
  option.SetClass(L"btn_radio");
  option.SetGroup(groupName_);
  option.SetDataId(std::to_wstring(index));
  optionTexts_[index].ShowIn(&option);
  option.AddHandler(ui::EventType::Select, ToWeakCallback([this, index](ui::EventArgs*) {
                      selectedIndex_ = index;
                      return true;
                    }));
  // An index outside the choices selects nothing and is kept: with three choices and -1, no button
  // is on, and ok answers -1 until the user picks one.
  if (list.AddAt(std::move(created), index) && index == selectedIndex_) option.Selected(true);
}
