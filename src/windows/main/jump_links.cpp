// The row of buttons that lead to the community's sites.
#include "windows/main/jump_links.h"

#include <memory>
#include <string>
#include <string_view>

#include "base/string_util.h"
#include "engine/launcher_controller.h"
#include "ui/controls/button.h"
#include "windows/skin_parts.h"

namespace MainComponents {
namespace {

// Fills a row with one button for each link record. A button carries its record's key as its data
// id, which lets a single click handler serve them all: it reads the key from the sender, opens
// the link and reports the click.
constexpr std::string_view kForumPrefix = "Forum_";

bool OnJumpLinkClick(ui::EventArgs* event) {
  LauncherController& controller = LauncherController::GetInstance();
  const std::string key = event->sender->GetDataIdUtf8();
  controller.OpenLink(key, /*lookup=*/true);
  // The link is looked up by the full key, but reported without the prefix: "Forum_abc" becomes
  // "abc", while "abc" stays whole because it is cut at 0.
  controller.ReportUiClick("community", key.substr(key.starts_with(kForumPrefix) ? kForumPrefix.size() : 0));
  return true;
}

std::unique_ptr<ui::Button> MakeLinkButton(const LinkRecord& link) {
  auto button = std::make_unique<ui::Button>();
  button->SetFixedWidth(ui::kAuto);
  button->SetFixedHeight(ui::kAuto);
  button->SetHorAlign(ui::HorAlign::kCenter);
  button->SetVerAlign(ui::VerAlign::kCenter);
  button->SetBkImage(base::Utf8ToWide(link.normalImage));
  button->SetStateImage(ui::ControlStateType::kHot, base::Utf8ToWide(link.hotImage));
  button->SetDataIdUtf8(link.key);
  button->AddHandler(ui::EventType::Click, OnJumpLinkClick);
  // The text is looked up once, while the button is made, so a change shows only after the row is
  // built again.
  if (!link.tooltip.empty()) button->SetToolTipText(LanguageText(base::Utf8ToWide(link.tooltip)));
  return button;
}

}  // namespace

void BuildJumpLinks(ui::Window& window, std::span<const LinkRecord> links) {
  auto* const row = window.FindControl<ui::HBox>(L"jump_links");
  if (!row) return;
  // ReloadConfig calls this again, and without the removal the links would pile up behind the old
  // ones.
  row->RemoveAll();
  for (const LinkRecord& link : links) row->Add(MakeLinkButton(link));
}

}  // namespace MainComponents
