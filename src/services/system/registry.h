// Reading and writing values below HKEY_LOCAL_MACHINE.
#pragma once

#include <cstdint>
#include <string>

// The value as UTF-8; empty when it is missing or longer than 259 characters.
std::string RegReadStringHKLM(const std::wstring& subkey, const std::string& name);

// The value in decimal; "0" when it cannot be read.
std::string RegReadDwordTextHKLM(const std::wstring& subkey, const std::string& name);

inline constexpr int32_t kRegValueFailed = -1;
inline constexpr int32_t kRegValueUnchanged = 0;
inline constexpr int32_t kRegValueWritten = 1;

// Writes a text value unless it already holds `data`, and returns one of the three results above. `fallback`, if not
// empty, is the key to use when `subkey` does not open. No key is created.
int32_t RegSetStringIfChanged(const std::wstring& subkey, const std::wstring& fallback, const std::wstring& name,
                              const std::wstring& data);

// Deletes a value, with `fallback` as above. False when no value was deleted.
bool RegDeleteValueHKLM(const std::wstring& subkey, const std::wstring& fallback, const std::wstring& name);
