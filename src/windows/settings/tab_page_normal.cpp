// The general settings: starting, closing, automatic updates and the speed limits.
#include "windows/settings/tab_page_normal.h"

#include <algorithm>
#include <cstdlib>

#include "ui/controls/rich_edit.h"
#include "windows/settings/setting_form.h"
#include "windows/skin_parts.h"

namespace SettingComponents {
namespace {

// In KB/s.
constexpr int32_t kMinSpeed = 100;
// 10 MB/s, at 1024 KB to the MB. The limit itself is still allowed.
constexpr int32_t kMaxSpeed = 10240;

// strtoll saturates, so a number of any length counts as too high.
int32_t ReadSpeed(const ui::RichEdit& field, int32_t lowest) {
  // Text without a leading number reads as 0 and is raised to `lowest`. The narrowing comes after
  // the clamp, so the result fits: "50000" gives 10240.
  return static_cast<int32_t>(
      std::clamp<long long>(std::strtoll(field.GetText().c_str(), nullptr, 10), lowest, kMaxSpeed));
}

// Writing raises the change event anew, and moves the caret.
void ShowSpeed(ui::RichEdit& field, int32_t speed) {
  // Comparing texts, not numbers, also tidies "0500" into "500". The change event of that write
  // finds equal text and ends there.
  if (const std::string text = std::to_string(speed); text != field.GetText()) field.SetUTF8Text(text);
}

}  // namespace

void TabPageNormal::Init(std::wstring_view name, SettingForm* form) {
  TabPage::Init(name, form);
  // This channel has one language.
  if (auto* languages = FindPart<ui::Box>(*this, L"vbox_set_language")) languages->SetFadeVisible(false);

  // A reference into the window's copy: the handlers bound below write straight into its fields,
  // so the copy has to stay where it is while they can run.
  LauncherSettings& settings = form->editSettings();
  BindCheckBox(L"checkbox_start", settings.automaticStart);
  BindOptions(L"option_trayicon", L"option_exit", settings.closeToHide);
  BindOptions(L"option_on", L"option_off", settings.autoUpdate);
  BindSpeedLimit({}, settings.downloadLimit, settings.downloadSpeed);
  BindSpeedLimit(L"predlc_", settings.predlcLimit, settings.predlcSpeed);
  SetTip(L"speed_tip", L"STRING_DOWNLOAD_LIMIT_TIP");
  SetTip(L"predlc_speed_tip", L"STRING_PREDLC_LIMIT_TIP");
}

void TabPageNormal::CloseDropDowns() {
  if (ui::Control* combo = FindPart(*this, L"combo_set_language")) combo->Deactivate();
}

void TabPageNormal::BindCheckBox(std::wstring_view name, bool& setting) {
  auto* const check_box = FindPart<ui::CheckBox>(*this, name);
  if (!check_box) return;
  // Set before the handlers are attached, so showing the value does not write it back.
  check_box->Selected(setting);
  On(check_box, ui::EventType::Select, [&setting] { setting = true; });
  On(check_box, ui::EventType::Unselect, [&setting] { setting = false; });
}

bool TabPageNormal::BindOptions(const std::wstring& true_name, const std::wstring& false_name, bool& setting,
                                const std::function<void()>& on_change) {
  auto* const true_option = FindPart<ui::Option>(*this, true_name);
  auto* const false_option = FindPart<ui::Option>(*this, false_name);
  // Both are looked up before either is bound, so half a pair leaves the setting alone.
  if (!true_option || !false_option) return false;
  for (const bool value : {true, false}) {
    ui::Option* const option = value ? true_option : false_option;
    option->Selected(setting == value);
    // Handling Select is enough, as each option writes its own value. `on_change` is captured by
    // copy because the caller's function may be gone when the event comes.
    On(option, ui::EventType::Select, [&setting, value, on_change] {
      setting = value;
      // Called after the write, because follow_options reads the setting to see what was chosen.
      if (on_change) on_change();
    });
  }
  return true;
}

void TabPageNormal::BindSpeedLimit(const std::wstring& prefix, bool& limited, int32_t& speed) {
  auto* const field = FindPart<ui::RichEdit>(*this, prefix + L"text_speed");
  // Not called until the field has been found. It holds the setting by reference and so sees its
  // current value.
  const auto follow_options = [field, &limited] { field->SetEnabled(limited); };
  if (!field ||
      !BindOptions(prefix + L"option_limit_speed", prefix + L"option_nolimit_speed", limited, follow_options)) {
    return;
  }
  ShowSpeed(*field, speed);
  // BindOptions calls it just for later choices, so the initial state is applied here.
  follow_options();

  // No lower limit yet: every number begins small.
  On(field, ui::EventType::TextChange, [field] {
    // An emptied field is left alone, or it would turn into "0" and could not be cleared for
    // typing. Typing 20000 becomes 10240 at once, while a 5 stays until the commit.
    if (!field->GetText().empty()) ShowSpeed(*field, ReadSpeed(*field, 0));
  });
  const auto commit = [field, &speed] {
    // The setting is written here and not while typing, so a half-typed number stays out of it. A
    // 5 becomes 100, and so does an empty field.
    speed = ReadSpeed(*field, kMinSpeed);
    ShowSpeed(*field, speed);
  };
  On(field, ui::EventType::KillFocus, commit);
  On(field, ui::EventType::Return, commit);
}

}  // namespace SettingComponents
