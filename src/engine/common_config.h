// The titles, links and replacement texts that the resource archive carries for the main window.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct LinkRecord {
  std::string normalImage;
  std::string hotImage;
  std::string tooltip;
  std::string key;  // Into CommonConfig::urlMap.

  bool operator==(const LinkRecord&) const = default;
};

struct CarouselEntry {
  std::string image;
  std::string key;
};

struct NewsTab {
  std::string name;
  std::vector<std::array<std::string, 4>> items;
};

struct CommonConfig {
  std::map<std::string, std::wstring> titles;  // "title_main" and "title_sub".
  std::map<std::string, std::string> urlMap;
  std::vector<LinkRecord> links;                                     // In display order.
  std::vector<std::pair<std::wstring, std::wstring>> textOverrides;  // Text id and text.

  // The main window can show these, but no file supplies them: news come from the web page.
  std::vector<CarouselEntry> carousel;
  std::vector<NewsTab> newsTabs;
};

// Takes the entries of `language`, or the English ones where it has none. Members of an
// unexpected kind contribute nothing; only a text that is not JSON is refused.
std::optional<CommonConfig> ParseCommonConfig(std::string_view text, const std::string& language);
