// Every text that the user sees, by its id.
#include "ui/resources/language_table.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/string_util.h"
#include "ui/resources/resource_file.h"

namespace ui {
namespace {

using namespace std::string_view_literals;

std::wstring Trimmed(std::wstring_view text) {
  constexpr wchar_t kFirstKeptControlCode = 30;
  const auto is_kept = [](wchar_t code) { return code != L' ' && code >= kFirstKeptControlCode; };
  std::wstring trimmed(std::ranges::find_if(text, is_kept), text.end());
  base::TrimRightW(trimmed);
  return trimmed;
}

}  // namespace

LanguageTable& LanguageTable::GetInstance() {
  static LanguageTable instance;
  return instance;
}

bool LanguageTable::LoadFromFile(const std::wstring& path) {
  std::string contents;
  const bool read = ReadResourceFile(path, contents) == ResourceFileResult::kOk;
  LoadFromMemory(read ? contents : std::string_view());
  return read;
}

void LanguageTable::LoadFromMemory(std::string_view contents) {
  const std::wstring file = base::Utf8ToWide(contents);
  Texts strings;
  for (const std::wstring& line : base::SplitStringToList(SkipByteOrderMark(file), L"\n\0"sv)) {
    const std::vector<std::wstring> pieces = base::SplitStringToList(Trimmed(line), L"=");
    if (pieces.size() != 2) continue;
    const bool is_comment = pieces[0].find(L';') != std::wstring::npos;
    if (!is_comment) strings.insert_or_assign(Trimmed(pieces[0]), Trimmed(pieces[1]));
  }

  const std::scoped_lock guard(lock_);
  strings_ = std::move(strings);
  overrides_.clear();
}

std::wstring LanguageTable::GetString(std::wstring_view id) const {
  const std::scoped_lock guard(lock_);
  const auto original = strings_.find(id);
  if (id.empty() || original == strings_.end()) return {};

  const auto replacement = overrides_.find(id);
  std::wstring text = (replacement == overrides_.end() ? original : replacement)->second;
  base::ReplaceAllW(L"\\r", L"\r", text);
  base::ReplaceAllW(L"\\n", L"\n", text);
  return text;
}

std::string LanguageTable::GetStringUtf8(std::string_view id) const {
  return base::WideToUtf8(GetString(base::Utf8ToWide(id)));
}

void LanguageTable::SetOverride(std::wstring_view id, std::wstring_view text) {
  const std::scoped_lock guard(lock_);
  overrides_.insert_or_assign(std::wstring(id), text);
}

void LanguageTable::Clear() { LoadFromMemory({}); }

}  // namespace ui
