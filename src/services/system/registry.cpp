// Reading and writing values below HKEY_LOCAL_MACHINE.
#include "services/system/registry.h"

#include <windows.h>

#include "base/scoped_handle.h"
#include "base/string_util.h"

namespace {

base::ScopedRegKey OpenKey(const std::wstring& subkey, const std::wstring& fallback, REGSAM access) {
  base::ScopedRegKey key;
  if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, subkey.c_str(), 0, access, key.put()) == ERROR_SUCCESS) return key;
  return fallback.empty() ? base::ScopedRegKey() : OpenKey(fallback, {}, access);
}

// Reads a value of any type that fits into `size` bytes.
bool ReadValue(const std::wstring& subkey, const std::string& name, void* data, DWORD size) {
  const base::ScopedRegKey key = OpenKey(subkey, {}, KEY_READ | KEY_WOW64_64KEY);
  return key && ::RegQueryValueExW(key.get(), base::Utf8ToWide(name).c_str(), nullptr, nullptr,
                                   static_cast<BYTE*>(data), &size) == ERROR_SUCCESS;
}

bool HoldsText(const base::ScopedRegKey& key, const std::wstring& name, const std::wstring& text) {
  wchar_t stored[MAX_PATH] = {};
  DWORD size = sizeof stored;
  return key &&
         ::RegGetValueW(key.get(), nullptr, name.c_str(), RRF_RT_REG_SZ, nullptr, stored, &size) == ERROR_SUCCESS &&
         text == stored;
}

}  // namespace

std::string RegReadStringHKLM(const std::wstring& subkey, const std::string& name) {
  // A stored text need not be terminated, so the last character is never offered.
  wchar_t text[MAX_PATH + 1] = {};
  return ReadValue(subkey, name, text, MAX_PATH * sizeof(wchar_t)) ? base::WideToUtf8(text) : std::string();
}

std::string RegReadDwordTextHKLM(const std::wstring& subkey, const std::string& name) {
  DWORD number = 0;
  return std::to_string(ReadValue(subkey, name, &number, sizeof number) ? number : 0);
}

int32_t RegSetStringIfChanged(const std::wstring& subkey, const std::wstring& fallback, const std::wstring& name,
                              const std::wstring& data) {
  if (HoldsText(OpenKey(subkey, fallback, KEY_READ), name, data)) return kRegValueUnchanged;
  const base::ScopedRegKey key = OpenKey(subkey, fallback, KEY_SET_VALUE);
  const auto* bytes = reinterpret_cast<const BYTE*>(data.c_str());
  const auto size = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
  const bool written = key && ::RegSetValueExW(key.get(), name.c_str(), 0, REG_SZ, bytes, size) == ERROR_SUCCESS;
  return written ? kRegValueWritten : kRegValueFailed;
}

bool RegDeleteValueHKLM(const std::wstring& subkey, const std::wstring& fallback, const std::wstring& name) {
  const base::ScopedRegKey key = OpenKey(subkey, fallback, KEY_SET_VALUE);
  return key && ::RegDeleteValueW(key.get(), name.c_str()) == ERROR_SUCCESS;
}
