// Has Windows start the launcher when a user signs in.
#include "engine/automatic_start.h"

#include "services/system/registry.h"

namespace {

constexpr wchar_t kRunKey[] = L"SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kFallbackRunKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kRunValue[] = L"QVNLauncher";

}  // namespace

bool SetAutomaticStart(bool enabled, const std::wstring& program) {
  if (!enabled) {
    RegDeleteValueHKLM(kRunKey, kFallbackRunKey, kRunValue);
    return false;
  }
  // Unquoted, "C:\Program Files\..." would first be tried as "C:\Program.exe".
  const std::wstring command = program.find(L' ') == std::wstring::npos ? program : L'"' + program + L'"';
  return RegSetStringIfChanged(kRunKey, kFallbackRunKey, kRunValue, command) != kRegValueFailed;
}
