// The environment of the programs that the launcher starts: its own, with PATH and ComSpec as it was given them.
#include "services/system/child_environment.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "base/scoped_handle.h"

namespace {

using ScopedEnvironmentStrings = base::Scoped<wchar_t*, &::FreeEnvironmentStringsW>;

// What KeepStartingVariables found; nothing until it has run.
std::optional<EnvironmentEntries>& KeptVariables() {
  static std::optional<EnvironmentEntries> kept;
  return kept;
}

// The name ends at the first "=" after its first character: Windows keeps each drive's folder as "=C:=C:\folder".
std::wstring_view NameOf(std::wstring_view entry) { return entry.substr(0, entry.find(L'=', 1)); }

// Windows orders a block by name, ignoring case.
int CompareNames(std::wstring_view a, std::wstring_view b) {
  return ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE);
}

bool IsStartingVariable(std::wstring_view entry) {
  return std::ranges::any_of(kStartingVariables,
                             [&](const wchar_t* name) { return CompareNames(NameOf(entry), name) == CSTR_EQUAL; });
}

EnvironmentEntries ReadOwnEnvironment() {
  const ScopedEnvironmentStrings block(::GetEnvironmentStringsW());
  return block ? SplitEnvironmentBlock(block.get()) : EnvironmentEntries();
}

}  // namespace

void KeepStartingVariables() {
  EnvironmentEntries entries = ReadOwnEnvironment();
  std::erase_if(entries, [](const std::wstring& entry) { return !IsStartingVariable(entry); });
  KeptVariables() = std::move(entries);
}

std::wstring BuildChildEnvironmentBlock() {
  const std::optional<EnvironmentEntries>& kept = KeptVariables();
  if (!kept) return {};
  return JoinEnvironmentBlock(WithStartingVariables(ReadOwnEnvironment(), *kept));
}

EnvironmentEntries WithStartingVariables(EnvironmentEntries current, const EnvironmentEntries& starting) {
  std::erase_if(current, IsStartingVariable);
  for (const std::wstring& entry : starting) {
    if (!IsStartingVariable(entry)) continue;
    const auto after = std::ranges::find_if(current, [&](const std::wstring& other) {
      return CompareNames(NameOf(entry), NameOf(other)) == CSTR_LESS_THAN;
    });
    current.insert(after, entry);
  }
  return current;
}

EnvironmentEntries SplitEnvironmentBlock(const wchar_t* block) {
  EnvironmentEntries entries;
  for (const wchar_t* entry = block; *entry; entry += entries.back().size() + 1) entries.emplace_back(entry);
  return entries;
}

std::wstring JoinEnvironmentBlock(const EnvironmentEntries& entries) {
  std::wstring block;
  for (const std::wstring& entry : entries) block += entry + L'\0';
  // Even a block without entries ends with two NULs.
  block += entries.empty() ? std::wstring(2, L'\0') : std::wstring(1, L'\0');
  return block;
}
