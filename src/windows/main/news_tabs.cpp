// The news: a row of category tabs over a short list of lines for each.
#include "windows/main/news_tabs.h"

#include <memory>
#include <utility>

#include "ui/core/layout/stack_layout.h"
#include "windows/skin_parts.h"

namespace MainComponents {
namespace {

constexpr int kMaxNewsLines = 4;

}  // namespace

void TabLabel::Bind(const std::string& name) {
  nameLabel_ = FindPart<ui::Label>(*this, L"tab_name");
  lineControl_ = FindPart(*this, L"tab_line");
  if (nameLabel_) nameLabel_->SetUTF8Text(name);

  // The name lights up wherever on the tab the mouse is.
  for (const auto& [event, state] : {std::pair(ui::EventType::MouseEnter, ui::ControlStateType::kHot),
                                     std::pair(ui::EventType::MouseLeave, ui::ControlStateType::kNormal)}) {
    AddHandler(event, [this, state = state](ui::EventArgs*) {
      ShowNameAs(state);
      return false;
    });
  }
}

void TabLabel::SetCurrent(bool current) {
  // The skin gives the disabled name the colour of the selection.
  Enable(nameLabel_, !current);
  if (lineControl_) lineControl_->SetFadeVisible(current);
}

void TabLabel::ShowNameAs(ui::ControlStateType state) {
  if (nameLabel_ && !IsSelected()) nameLabel_->SetState(state);
}

void TabPage::NewsItem::Bind(const std::string& text, const std::string& date, const std::string& tooltip,
                             const std::string& link_key) {
  if (auto* content = FindPart<ui::Label>(*this, L"news_content")) {
    content->SetUTF8Text(text);
    content->SetToolTipTextUtf8(tooltip);
    OpenLinkOnPress(*content, link_key);
  }
  if (auto* date_label = FindPart<ui::Label>(*this, L"news_date")) date_label->SetUTF8Text(date);
}

TabPage::TabPage() : ListBox(std::make_unique<ui::VLayout>()) {}

void TabPage::AddNews(const std::string& text, const std::string& date, const std::string& tooltip,
                      const std::string& link_key) {
  AddPart<NewsItem>(*this, L"main/news_item.xml").Bind(text, date, tooltip, link_key);
  if (GetCount() > kMaxNewsLines) RemoveAt(0);
}

NewsTabs::NewsTabs(ui::Window& window)
    : newsTabList_(window.FindControl<ui::ListBox>(L"tab_labels")),
      newsPages_(newsTabList_ ? window.FindControl<ui::TabBox>(L"tab_pages") : nullptr) {
  if (!newsPages_) return;
  newsTabList_->AddHandler(ui::EventType::Select, ToWeakCallback([this](ui::EventArgs*) {
                             SelectNewsTab(newsTabList_->GetCurSel());
                             return false;
                           }));
}

void NewsTabs::BuildNewsTabs(std::span<const NewsTab> tabs) {
  if (!newsPages_) return;
  newsTabList_->RemoveAll();
  newsPages_->RemoveAll();
  for (const NewsTab& tab : tabs) AddTab(tab);
  SelectNewsTab(0);
}

void NewsTabs::AddTab(const NewsTab& tab) {
  TabLabel& label = AddPart<TabLabel>(*newsTabList_, L"main/tab_label.xml");
  label.Bind(tab.name);
  label.AddHandler(ui::EventType::ButtonDown, ToWeakCallback([this, &label](ui::EventArgs*) {
                     SelectNewsTab(label.GetIndex());
                     return false;
                   }));

  TabPage& page = AddPart<TabPage>(*newsPages_, L"main/tab_page.xml");
  for (const auto& [text, date, tooltip, link_key] : tab.items) page.AddNews(text, date, tooltip, link_key);
}

void NewsTabs::SelectNewsTab(int index) {
  if (index < 0 || index >= newsPages_->GetCount()) return;
  newsTabList_->SelectItem(index, /*take_focus=*/false, /*trigger=*/false);
  ForEachPart<TabLabel>(*newsTabList_, [=](TabLabel& label) { label.SetCurrent(label.GetIndex() == index); });
  newsPages_->SelectItem(index);
}

}  // namespace MainComponents
