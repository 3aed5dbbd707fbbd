// The settings window: three tab labels beside one scrolling list of their pages.
#include "windows/settings/setting_form.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/launcher_controller.h"
#include "ui/controls/list_box.h"
#include "ui/core/global_manager.h"
#include "windows/settings/tab_label.h"
#include "windows/settings/tab_page_normal.h"
#include "windows/settings/tab_page_resource.h"
#include "windows/settings/tab_page_version.h"
#include "windows/skin_parts.h"

namespace {

using SettingComponents::TabLabel;
using SettingComponents::TabPage;

// Runs the settings dialog on a copy of the launcher's settings. InitWindow takes the copy and
// builds a label and a page for each row of kTabs; the pages edit the copy through editSettings(),
// and OnConfirm hands it to the controller. Labels and pages are tied by index. Choosing a label
// goes through SelectTab, which highlights it and scrolls to its page, while scrolling the pages
// goes through OnPagesScroll, which highlights the label of the page at the top. HighlightTab
// itself scrolls nothing, so the two directions do not drive each other.
template <typename Page>
std::unique_ptr<TabPage> MakePage() {
  return std::make_unique<Page>();
}

// The order of the rows is the order of the tabs and gives the index that SelectTab takes. A new
// row is enough for a new tab, as kTabCount follows the table. Each row holds a function because a
// page is created afresh for every window.
constexpr struct {
  const wchar_t* textId;
  const wchar_t* skin;
  std::unique_ptr<TabPage> (*makePage)();
} kTabs[] = {
    {L"STRING_TAB_NORMAL", L"setting/tab_page0.xml", &MakePage<SettingComponents::TabPageNormal>},
    {L"STRING_TAB_RESOURCE", L"setting/tab_page1.xml", &MakePage<SettingComponents::TabPageResource>},
    {L"STRING_TAB_VERSION", L"setting/tab_page2.xml", &MakePage<SettingComponents::TabPageVersion>},
};
constexpr int kTabCount = std::ssize(kTabs);

}  // namespace

bool SettingForm::Open(HWND owner, DialogCallback callback) {
  return OpenModal(std::make_unique<SettingForm>(), owner, std::move(callback)) != nullptr;
}

SettingForm* SettingForm::Find() {
  for (ui::Window* window : ui::GlobalManager::GetWindows()) {
    if (auto* form = dynamic_cast<SettingForm*>(window); form && !form->IsClosing()) return form;
  }
  return nullptr;
}

void SettingForm::RefreshPages() {
  // The list is null before InitWindow has run, or when the skin lacks it.
  if (settingPageList_) ForEachPart<TabPage>(*settingPageList_, [](TabPage& page) { page.Refresh(); });
}

void SettingForm::SelectTab(int index) {
  // This also takes in the list's current selection, where a negative index would mean that
  // nothing is selected.
  if (index < 0 || index >= kTabCount || !tabLabelList_ || !settingPageList_) return;
  HighlightTab(index);

  ui::ListBox& pages = *settingPageList_;
  // A step would add to the one that is under way.
  pages.StopScroll();
  const std::vector<int>& offsets = pages.GetChildOffsets();
  // The last pages may start lower than the list can scroll. With offsets 0, 400 and 700 and a
  // range of 500, tab 2 goes to 500 instead of 700. A page that has no offset yet counts as 0.
  const int target = std::min<int>(index < std::ssize(offsets) ? offsets[index] : 0, pages.GetScrollRange().cy);
  const int distance = target - pages.GetScrollPos().y;
  if (distance == 0) return;
  // Or the highlight would wander over the pages on the way.
  pages.SuppressScrollChange();
  // Both calls take a positive distance: from 400 to 500 is LineDown(100), from 400 to 0 is
  // LineUp(400).
  distance > 0 ? pages.LineDown(distance) : pages.LineUp(-distance);
}

void SettingForm::InitWindow() {
  ModalForm::InitWindow();
  // Must come before AddTab: the pages show these values in their Init and keep references into
  // the copy.
  editSettings_ = LauncherController::GetInstance().settings();
  tabLabelList_ = FindControl<ui::ListBox>(L"setting_btns");
  settingPageList_ = FindControl<ui::ListBox>(L"setting_pages");
  if (!tabLabelList_ || !settingPageList_) return;

  tabLabelList_->AddHandler(ui::EventType::Select, ToWeakCallback([this](ui::EventArgs*) {
                              SelectTab(tabLabelList_->GetCurSel());
                              return false;
                            }));
  settingPageList_->SetKeyboardEnabled(false);
  settingPageList_->AddHandler(ui::EventType::ScrollChange, ToWeakCallback([this](ui::EventArgs*) {
                                 OnPagesScroll();
                                 return false;
                               }));

  for (int index = 0; index < kTabCount; ++index) AddTab(index);
  // OnPagesScroll finds the page whose drop-downs it closes by the list's selection, so there has
  // to be one from the start.
  settingPageList_->SelectItem(0, /*take_focus=*/false, /*trigger=*/false);
  SelectTab(0);
}

void SettingForm::OnClick(const std::wstring& name) {
  if (name == L"btn_confirm") {
    OnConfirm();
  } else if (name == L"btn_cancel" || name == kCloseButton) {
    FormCloseWithCancel();
  }
}

bool SettingForm::OnKey(WPARAM key, LPARAM) {
  if (key != VK_ESCAPE && key != VK_RETURN) return false;
  // Read before the focus is dropped, as it could not be told afterwards. In that field either key
  // just ends the entry, and the window stays open.
  const bool in_speed_field = GetFocusControl() && GetFocusControl()->GetName() == L"text_speed";
  // A field commits its value when it loses the focus.
  SetFocusControl(nullptr);
  SetKeyControl(nullptr);
  // By now the field that lost the focus has written its value into the copy, so OnConfirm applies
  // it too.
  if (!in_speed_field) key == VK_RETURN ? OnConfirm() : FormCloseWithCancel();
  return true;
}

void SettingForm::AddTab(int index) {
  const auto& tab = kTabs[index];
  const std::wstring name = std::to_wstring(index);
  AddPart<TabLabel>(*tabLabelList_, L"setting/tab_label.xml").Init(name, LanguageText(tab.textId));
  AddPart(*settingPageList_, tab.skin, tab.makePage()).Init(name, this);
}

void SettingForm::HighlightTab(int index) {
  currentTab_ = index;
  // Goes over all labels, so the one highlighted before is cleared in the same pass.
  ForEachPart<TabLabel>(*tabLabelList_, [=](TabLabel& label) { label.SetHighlighted(label.GetIndex() == index); });
}

void SettingForm::OnPagesScroll() {
  if (auto* page = dynamic_cast<TabPage*>(settingPageList_->GetItemAt(settingPageList_->GetCurSel()))) {
    page->CloseDropDowns();
  }
  const std::vector<int>& offsets = settingPageList_->GetChildOffsets();
  // Counts the pages that start at or above the scroll position; the last of them is at the top.
  // With offsets 0, 400 and 700, position 399 counts 1 and gives page 0, while 400 counts 2 and
  // gives page 1. The max turns the -1 of an empty list into 0.
  const auto begun = std::ranges::upper_bound(offsets, settingPageList_->GetScrollPos().y) - offsets.begin();
  const int top_page = std::max(static_cast<int>(begun) - 1, 0);
  if (top_page != currentTab_) HighlightTab(top_page);
}

void SettingForm::OnConfirm() {
  LauncherController::GetInstance().ApplySettings(editSettings_);
  Answer(kAnswerYes);
}
