// Every text that the user sees, by its id.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace ui {

// Filled from a UTF-8 file of "KEY = text" lines. Safe to use from any thread.
class LanguageTable {
 public:
  static LanguageTable& GetInstance();

  // Both replace all texts and drop the overrides. A file that cannot be read gives false and
  // leaves the table empty.
  bool LoadFromFile(const std::wstring& path);
  void LoadFromMemory(std::string_view contents);

  // Empty for an id that the language file lacks, even if it has an override. The sequences \r and
  // \n come back as the characters they stand for.
  std::wstring GetString(std::wstring_view id) const;
  std::string GetStringUtf8(std::string_view id) const;

  void SetOverride(std::wstring_view id, std::wstring_view text);
  void Clear();

 private:
  using Texts = std::map<std::wstring, std::wstring, std::less<>>;

  mutable std::mutex lock_;
  Texts strings_;
  Texts overrides_;
};

}  // namespace ui
