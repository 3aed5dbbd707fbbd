// The news: a row of category tabs over a short list of lines for each.
#pragma once

#include <span>
#include <string>

#include "base/weak_callback.h"
#include "engine/common_config.h"
#include "ui/controls/list_box.h"
#include "ui/core/tab_box.h"
#include "ui/core/window.h"

namespace MainComponents {

class TabLabel : public ui::ListContainerElement {
 public:
  void Bind(const std::string& name);
  void SetCurrent(bool current);

 private:
  void ShowNameAs(ui::ControlStateType state);

  ui::Label* nameLabel_ = nullptr;
  ui::Control* lineControl_ = nullptr;
};

class TabPage : public ui::ListBox {
 public:
  class NewsItem : public ui::ListContainerElement {
   public:
    // A press on the text opens the link.
    void Bind(const std::string& text, const std::string& date, const std::string& tooltip,
              const std::string& link_key);
  };

  TabPage();

  // Only the last four lines stay.
  void AddNews(const std::string& text, const std::string& date, const std::string& tooltip,
               const std::string& link_key);
};

// Does nothing unless the skin has both the list of tabs and the box of pages.
class NewsTabs : public base::SupportWeakCallback {
 public:
  explicit NewsTabs(ui::Window& window);

  void BuildNewsTabs(std::span<const NewsTab> tabs);

 private:
  void AddTab(const NewsTab& tab);
  void SelectNewsTab(int index);

  ui::ListBox* const newsTabList_;
  ui::TabBox* const newsPages_;  // Null too without the list.
};

}  // namespace MainComponents
