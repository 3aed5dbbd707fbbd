// The titles, links and replacement texts that the resource archive carries for the main window.
#include "engine/common_config.h"

#include "base/string_util.h"
#include "services/files/json.h"

namespace {

// Turns the JSON text into a CommonConfig in one pass: each section is looked up from the root,
// narrowed to one language where it is split by language, and copied into the maps and lists. A
// link and its address are stored apart, joined by the key that goes into both LinkRecord and
// urlMap. A section of the wrong kind costs only its own entries.
constexpr char kFallbackLanguage[] = "en";

Json::Value Localised(const Json::Value& section, const std::string& language) {
  // Only a null entry falls back to English. One that exists but lacks some members is used as it
  // stands, with no gaps filled from "en".
  const Json::Value& own = JsonMember(section, language);
  return own.isNull() ? JsonMember(section, kFallbackLanguage) : own;
}

std::string TextOf(const Json::Value& object, std::string_view key) {
  return JsonString(JsonMember(object, key)).value_or("");
}

void AddTextOverrides(const Json::Value& pairs, CommonConfig& config) {
  if (!pairs.isArray()) return;
  for (const Json::Value& pair : pairs) {
    const auto id = JsonString(JsonMember(pair, "key"));
    const auto text = JsonString(JsonMember(pair, "value"));
    if (id && text) config.textOverrides.emplace_back(base::Utf8ToWide(*id), base::Utf8ToWide(*text));
  }
}

// A link without both pictures could not be shown, so it is left out.
void AddLink(const std::string& key, const Json::Value& pictures, const Json::Value& target, CommonConfig& config) {
  LinkRecord link{TextOf(pictures, "NormalImage"), TextOf(pictures, "HotImage"), TextOf(target, "Tooltips"), key};
  if (link.normalImage.empty() || link.hotImage.empty()) return;
  // Comes after the picture check, so that a dropped link leaves no address behind.
  config.urlMap[key] = TextOf(target, "url");
  config.links.push_back(std::move(link));
}

void AddForumLinks(const Json::Value& forums, CommonConfig& config) {
  if (!forums.isArray()) return;
  for (const Json::Value& forum : forums) {
    // The prefix keeps forum keys apart from the fixed ones: a forum named "FAQ" gets "Forum_FAQ".
    if (const std::string name = TextOf(forum, "name"); !name.empty()) AddLink("Forum_" + name, forum, forum, config);
  }
}

}  // namespace

std::optional<CommonConfig> ParseCommonConfig(std::string_view text, const std::string& language) {
  const std::optional<Json::Value> root = ParseJson(text);
  if (!root) return std::nullopt;

  CommonConfig config;
  AddTextOverrides(FindJsonMember(*root, "OverwriteStrings"), config);

  const Json::Value titles = Localised(FindJsonMember(*root, "Titles"), language);
  for (const char* key : {"title_main", "title_sub"}) {
    if (const auto title = JsonString(JsonMember(titles, key))) config.titles[key] = base::Utf8ToWide(*title);
  }
  for (const char* key : {"Privacy", "Service"}) {
    if (const auto url = JsonString(Localised(FindJsonMember(*root, key), language))) config.urlMap[key] = *url;
  }

  AddForumLinks(Localised(FindJsonMember(*root, "Forum"), language), config);
  const Json::Value faq = FindJsonMember(*root, "FAQ");
  // The pictures sit in the section itself and serve every language; tooltip and address come from
  // the language's entry.
  AddLink("FAQ", faq, Localised(faq, language), config);
  return config;
}
